// echotwice: copies standard input to standard output, every character twice, each pair
// preceded by a line of four dots, between a begin line and an end line. The standard streams
// are text streams: where the platform translates line ends, the program still sees and writes
// only line feeds. A failed read or write ends the run with a line on standard error and
// status 1.
#include <cstdio>

#include "echo_twice.h"
#include "standard_streams.h"

int main() {
    std::puts("echotwice : begin");
    if (IsInteractive(stdin)) {
        EchoTwiceByCharacter(stdin, stdout);
    } else {
        std::setvbuf(stdin, nullptr, _IOFBF, echoTwiceBlock);
        EchoTwiceByBlock(stdin, stdout);
    }
    const StreamErrors errors = NoteStreamErrors();
    std::puts("echotwice : end");
    return EndRun("echotwice", errors);
}
