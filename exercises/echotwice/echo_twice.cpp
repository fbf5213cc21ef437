#include "echo_twice.h"

#include <cstring>

namespace {

// "....", its line feed and the byte twice.
const size_t perByte = 7;

} // namespace

void EchoTwiceByCharacter(std::FILE* in, std::FILE* out) {
    while (!std::ferror(out)) {
        const int c = std::getc(in);
        if (c == EOF) {
            return;
        }
        std::fputs("....\n", out);
        std::putc(c, out);
        std::putc(c, out);
    }
}

void EchoTwiceByBlock(std::FILE* in, std::FILE* out) {
    EchoTwiceInBlocksOf(in, out, echoTwiceBlock);
}

void EchoTwiceInBlocksOf(std::FILE* in, std::FILE* out, size_t block) {
    // Static: 512 KiB would crowd a small thread stack, and the program is single-threaded.
    static unsigned char input[echoTwiceBlock];
    static unsigned char output[echoTwiceBlock * perByte];
    if (block == 0 || block > echoTwiceBlock) {
        block = echoTwiceBlock;
    }
    while (!std::ferror(out)) {
        // Only the first byte is waited for; whatever the same read of the input brought
        // along is taken from the stream's buffer without another read. A filter passes on
        // what has arrived instead of waiting for a full block behind a slow writer.
        const int first = std::getc(in);
        if (first == EOF) {
            return;
        }
        input[0] = static_cast<unsigned char>(first);
        const size_t buffered = BufferedInput(in);
        const size_t got =
            1 + std::fread(input + 1, 1, buffered < block ? buffered : block - 1, in);
        unsigned char* o = output;
        for (size_t i = 0; i < got; i++) {
            std::memcpy(o, "....\n", 5);
            o[5] = input[i];
            o[6] = input[i];
            o += perByte;
        }
        std::fwrite(output, 1, static_cast<size_t>(o - output), out);
        // Out before the next wait for input, as cat does: a reader sees each block as soon as
        // it is copied, not when a later one fills the stream's buffer.
        std::fflush(out);
    }
}
