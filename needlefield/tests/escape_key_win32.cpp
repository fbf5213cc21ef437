// Hands the desktop ESC key events as the keyboard driver does (SendInput), whichever window has
// the focus. Under Wine a key event from X reaches the desktop's key state only while a Wine
// window has the X focus: the release of an ESC that ended a program comes after its window is
// gone, so Wine misses it and reports ESC down until a Wine window gets the focus again, a state
// no Windows desktop has. The process test gives Wine that release, and presses ESC where no
// program takes it.
//   needlefield_escape_key ACTION...   each in turn:
//     release   ESC up; fails when the desktop still reports the key down after it
//     press     ESC down and up, left unasked: the next query finds it "pressed since"
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

const char program[] = "needlefield_escape_key";

INPUT EscapeInput(DWORD flags) {
    INPUT input;
    std::memset(&input, 0, sizeof input);
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_ESCAPE;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(VK_ESCAPE, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = flags;
    return input;
}

// The release, after a press when asked for one; both in one call.
bool SendEscape(bool press) {
    INPUT inputs[2];
    UINT count = 0;
    if (press) {
        inputs[count++] = EscapeInput(0);
    }
    inputs[count++] = EscapeInput(KEYEVENTF_KEYUP);
    if (SendInput(count, inputs, sizeof(INPUT)) != count) {
        std::fprintf(stderr, "%s: SendInput: error %lu\n", program, GetLastError());
        return false;
    }
    return true;
}

bool Release() {
    if (!SendEscape(false)) {
        return false;
    }
    // Asking takes the "pressed since" bit too; it is an old press's, already taken by whoever
    // ended on it.
    if (GetAsyncKeyState(VK_ESCAPE) & 0x8000) {
        std::fprintf(stderr, "%s: release: the desktop still reports ESC down\n", program);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s release|press...\n", program);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        bool done;
        if (std::strcmp(argv[i], "release") == 0) {
            done = Release();
        } else if (std::strcmp(argv[i], "press") == 0) {
            done = SendEscape(true);
        } else {
            std::fprintf(stderr, "%s: %s: unknown action (release or press)\n", program, argv[i]);
            return 2;
        }
        if (!done) {
            return 1;
        }
    }
    return 0;
}
