#include "echo_twice.h"

#include <unistd.h>

bool IsInteractive(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}

// The C library's read area: what the last read of the descriptor brought and no call has
// taken yet.
size_t BufferedInput(std::FILE* stream) {
    return static_cast<size_t>(stream->_IO_read_end - stream->_IO_read_ptr);
}
