#include "memory_streams.h"

// The Windows C library has no streams over memory: temporary files (binary, removed at the
// close) hold the bytes instead.

std::FILE* OpenBytes(const uint8_t* data, size_t size) {
    std::FILE* f = std::tmpfile();
    if (f != nullptr) {
        std::fwrite(data, 1, size, f);
        std::rewind(f);
    }
    return f;
}

std::FILE* OpenSink() {
    return std::tmpfile();
}

std::string CloseSink(std::FILE* sink) {
    std::rewind(sink);
    std::string held;
    char block[4096];
    for (size_t got; (got = std::fread(block, 1, sizeof block, sink)) > 0;) {
        held.append(block, got);
    }
    std::fclose(sink);
    return held;
}
