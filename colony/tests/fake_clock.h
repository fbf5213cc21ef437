// A clock and pauses for the tests, linked in place of the real clock port beside the real
// threads and lock. A thread that runs code through RunPaced reads its clock from a list and
// has its pauses noted instead of taken, and a chosen pause ends that code: so a test can run
// a thread body that never ends by itself, such as a bacterium, for an exact number of steps.
// Every other thread pauses for real and reads a real clock.
#pragma once

#include <vector>

// Runs body(arg) on the calling thread. Its Clock() calls return the readings in turn (the
// last one again once all are used); its pauses are noted, not taken, and pause number
// `pauses` ends body at once. Returns the lengths of the pauses asked for, that last included.
std::vector<int> RunPaced(const std::vector<long>& readings, int pauses, void (*body)(void*),
                          void* arg);
