#include "echo_twice.h"

#include <io.h>

bool IsInteractive(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

// The runtime's count of buffered characters, already through the text-mode translation.
size_t BufferedInput(std::FILE* stream) {
    return stream->_cnt > 0 ? static_cast<size_t>(stream->_cnt) : 0;
}
