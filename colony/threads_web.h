// What the web page's threads offer beyond the threads port: a thread may wait for the page
// instead of the clock (the keyboard thread for the bytes of a key).
#pragma once

// Pauses the calling thread until the page calls Module.wakeThreads() (web: the page's
// terminal does so for every key it delivers). A wake-up may come early or for another
// waiter: the caller looks again and waits again.
void WaitForPage();

// For the benchmark page, in milliseconds since the program started: how long the page's turns
// took.
double PageTurnsMs();
