#include "delete_watch.h"

#include <atomic>
#include <cstddef>
#include <new>

static std::atomic<const void*> watched{nullptr};
static std::atomic<bool> deleted{false};

void WatchDelete(const void* p) {
    deleted.store(false);
    watched.store(p);
}

bool WatchedDeleted() {
    return deleted.load();
}

// Array new and delete forward to the plain ones, so that the pairs still match for the
// sanitizers, which replace the plain ones with their own.
void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void operator delete[](void* p) noexcept {
    if (p && p == watched.load())
        deleted.store(true);
    ::operator delete(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    operator delete[](p);
}
