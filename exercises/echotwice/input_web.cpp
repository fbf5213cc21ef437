#include "echo_twice.h"

#include <stdio_ext.h>
#include <unistd.h>

// The page hands the program its whole input at once, never a terminal: this stays false there,
// and the block copy runs as for a file.
bool IsInteractive(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}

// The C library's own count of what the last read brought and no call has taken yet.
size_t BufferedInput(std::FILE* stream) {
    return __freadahead(stream);
}
