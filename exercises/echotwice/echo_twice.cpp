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
        const size_t got = std::fread(input, 1, block, in);
        unsigned char* o = output;
        for (size_t i = 0; i < got; i++) {
            std::memcpy(o, "....\n", 5);
            o[5] = input[i];
            o[6] = input[i];
            o += perByte;
        }
        std::fwrite(output, 1, static_cast<size_t>(o - output), out);
        // fread comes back short only at the end of input or on a read error; either ends
        // the copy, as the end-of-file indication of a single-character read would.
        if (got < block) {
            return;
        }
    }
}
