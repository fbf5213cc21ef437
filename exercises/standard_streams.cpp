#include "standard_streams.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// A runtime that flags a stream without setting errno still gets a reason.
int Reason() {
    return errno != 0 ? errno : EIO;
}

void Report(const char* program, const char* what, int error) {
    std::fprintf(stderr, "%s: %s: %s\n", program, what, std::strerror(error));
}

} // namespace

int PrintOut(const char* format, ...) {
    // Room for any line the exercises print; a longer text goes through printf itself.
    char text[256];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length < 0 || static_cast<size_t>(length) >= sizeof text) {
        va_start(args, format);
        const int printed = std::vprintf(format, args);
        va_end(args);
        return printed;
    }
    return std::fwrite(text, 1, static_cast<size_t>(length), stdout) == static_cast<size_t>(length)
               ? length
               : -1;
}

StreamErrors NoteStreamErrors() {
    StreamErrors errors = {0, 0, false};
    const int reason = Reason();
    if (std::ferror(stdin)) {
        errors.read = reason;
    }
    if (std::ferror(stdout)) {
        errors.write = reason;
        errors.readerGone = ReaderWentAway();
    }
    return errors;
}

int EndRun(const char* program, StreamErrors errors) {
    // Buffered output meets its device only here; a stream flagged since the note (the end
    // line written straight through) has just failed too, so errno is still its reason.
    if (errors.write == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        errors.write = Reason();
        errors.readerGone = ReaderWentAway();
    }
    if (errors.read != 0) {
        Report(program, "read error", errors.read);
    }
    if (errors.write != 0 && !errors.readerGone) {
        Report(program, "write error", errors.write);
    }
    return errors.read != 0 || errors.write != 0 ? 1 : 0;
}
