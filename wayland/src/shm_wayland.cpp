// The pool is an anonymous memory file the compositor maps too; its name never shows in the
// file system.
#include "wayland/shm_wayland.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

bool MakeShmBuffers(wl_shm* shm, int32_t width, int32_t height, uint32_t format, int count,
                    wl_buffer** buffers, uint32_t** memory) {
    const size_t one = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    const size_t bytes = one * static_cast<size_t>(count);
    if (width <= 0 || height <= 0 || count <= 0 || bytes / static_cast<size_t>(count) != one ||
        bytes > 0x7FFFFFFFu) {
        errno = EINVAL;
        return false;
    }
    const int fd = memfd_create("seven-pixels", MFD_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        const int error = errno;
        close(fd);
        errno = error;
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
    for (int i = 0; i < count; ++i) {
        const size_t offset = one * static_cast<size_t>(i);
        buffers[i] = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(offset), width, height,
                                               width * 4, format);
        memory[i] = reinterpret_cast<uint32_t*>(static_cast<char*>(mapped) + offset);
    }
    // The buffers keep the pool's memory; the pool object and the file are no longer needed.
    wl_shm_pool_destroy(pool);
    close(fd);
    return true;
}
