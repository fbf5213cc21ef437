// Sees whether one array is freed: the test program's array new and delete go through a hook
// that notes a delete[] of the watched pointer. A record that a thread should free stays
// reachable from that thread's stack, so a leak checker can't tell whether it was freed.
#pragma once

// Watches p from now on: WatchedDeleted() turns true once delete[] is called on it.
void WatchDelete(const void* p);
bool WatchedDeleted();
