// The block copy against the character loop, on any bytes and any block size: the first
// input byte picks how many bytes each read asks for (1 to 255, or 0 for the program's own
// block), the rest is the input. Both copies must write the same bytes, 7 for each input byte,
// and read to the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "echo_twice.h"
#include "memory_streams.h"

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

size_t blockSize;

void ByBlocks(std::FILE* in, std::FILE* out) {
    EchoTwiceInBlocksOf(in, out, blockSize);
}

std::string Copy(void (*copy)(std::FILE*, std::FILE*), const uint8_t* data, size_t size) {
    std::FILE* in = OpenBytes(data, size);
    std::FILE* out = OpenSink();
    Check(in != nullptr && out != nullptr);
    copy(in, out);
    Check(std::feof(in) && !std::ferror(in) && !std::ferror(out));
    std::fclose(in);
    return CloseSink(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    blockSize = data[0] == 0 ? echoTwiceBlock : data[0];
    const std::string byBlocks = Copy(ByBlocks, data + 1, size - 1);
    const std::string byCharacter = Copy(EchoTwiceByCharacter, data + 1, size - 1);
    Check(byBlocks.size() == 7 * (size - 1));
    Check(byBlocks == byCharacter);
    return 0;
}
