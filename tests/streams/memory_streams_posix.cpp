#include "memory_streams.h"

#include <cstdlib>

namespace {

// Where open_memstream keeps the sink's bytes: valid after each flush and at the close.
char* sinkBytes;
size_t sinkSize;

} // namespace

std::FILE* OpenBytes(const uint8_t* data, size_t size) {
    // fmemopen takes no null buffer, which is what an empty input may come as.
    static uint8_t none;
    // A read-only stream never writes through the pointer.
    return fmemopen(const_cast<uint8_t*>(size != 0 ? data : &none), size, "rb");
}

std::FILE* OpenSink() {
    return open_memstream(&sinkBytes, &sinkSize);
}

std::string CloseSink(std::FILE* sink) {
    std::fclose(sink);
    std::string held(sinkBytes, sinkSize);
    std::free(sinkBytes);
    sinkBytes = nullptr;
    sinkSize = 0;
    return held;
}
