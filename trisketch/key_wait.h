// The wait for one key at the console. One port per platform implements it.
#pragma once

// Waits for one key at the console (not standard input, which holds the list) without echo;
// modifier and lock keys alone do not count. Returns at once when there is no console to read.
void WaitKey();
