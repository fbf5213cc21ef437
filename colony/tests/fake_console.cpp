#include "fake_console.h"

#include <cstdio>
#include <cstdlib>

#include "threads.h"
#include "writer.h"

static std::vector<KeyEvent> script;
static size_t next = 0;

void ScriptKeys(const std::vector<KeyEvent>& events) {
    script = events;
    next = 0;
}

void OpenConsole() {}
void ClearConsole() {}

static thread_local void (*selectHook)() = nullptr;

void InNextSelect(void (*hook)()) {
    selectHook = hook;
}

void Select(int x, int y, int attr) {
    std::fprintf(colony::out, "\x01%d,%d,%d\x02", x, y, attr);
    if (void (*hook)() = selectHook) {
        selectHook = nullptr;
        hook();
    }
}

int ReadKeyEvent(KeyEvent* ev) {
    if (next >= script.size())
        return 0;
    *ev = script[next++];
    return 1;
}

std::vector<Piece> Pieces(const std::string& stream) {
    std::vector<Piece> pieces;
    size_t at = stream.find('\x01');
    while (at != std::string::npos) {
        size_t close = stream.find('\x02', at);
        if (close == std::string::npos)
            break;
        Piece p;
        if (std::sscanf(stream.c_str() + at + 1, "%d,%d,%d", &p.x, &p.y, &p.attr) != 3)
            break;
        at = stream.find('\x01', close);
        p.text =
            stream.substr(close + 1, at == std::string::npos ? std::string::npos : at - close - 1);
        pieces.push_back(p);
    }
    return pieces;
}

// In the working folder, named after the test program: the tests read it back by name.
bool OutputReaderGone() {
    return false;
}

static const char outputPath[] = "colony_writer_test.out";

void CaptureOutput() {
    // Binary, so that the text reads back byte for byte on every platform.
    colony::out = std::fopen(outputPath, "w+b");
    if (!colony::out)
        std::abort();
}

std::string Captured() {
    std::string text;
    EnterSection();
    std::FILE* f = std::fopen(outputPath, "rb");
    if (f) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, got);
        std::fclose(f);
    }
    LeaveSection();
    return text;
}

void ReleaseOutput() {
    std::fclose(colony::out);
    colony::out = nullptr;
    std::remove(outputPath);
}
