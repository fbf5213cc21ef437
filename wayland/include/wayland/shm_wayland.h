// Shared-memory buffers for a Wayland side's surfaces.
#pragma once

#include <wayland-client.h>

#include <cstdint>

// Makes count buffers of width x height 32-bit pixels of the format (a wl_shm format), row
// stride width, in one shared-memory pool that lives as long as the process; memory[i] is the
// pixels of buffers[i], zero at first. False, with errno saying why, when the memory cannot be
// had.
bool MakeShmBuffers(wl_shm* shm, int32_t width, int32_t height, uint32_t format, int count,
                    wl_buffer** buffers, uint32_t** memory);
