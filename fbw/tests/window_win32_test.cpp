// The Win32 window side as a program sees it: one window, placed and sized exactly, its
// caption, its pixels on the screen (presented and repainted) and its messages. The tests
// share the process's one window, so they run in the order written.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "window_checks.h"

namespace {

const int32_t width = windowWidth;
const int32_t height = windowHeight;

// The window side's window: the one of its class that belongs to this process. Looked for
// in a list of the top-level windows taken at once: a walk from one window to the next
// (FindWindowEx) ends early when the window it stands on goes, as another program's window of
// this class does when that program's window cannot be made.
BOOL CALLBACK KeepOurs(HWND candidate, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(candidate, &process);
    char className[32] = "";
    GetClassNameA(candidate, className, sizeof className);
    if (process != GetCurrentProcessId() || std::strcmp(className, "FBW Window") != 0) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = candidate;
    return FALSE;
}

HWND TheWindow() {
    HWND found = nullptr;
    EnumWindows(KeepOurs, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool WindowExists() {
    return TheWindow() != nullptr;
}

std::string Caption() {
    char text[20000] = "";
    GetWindowTextA(TheWindow(), text, sizeof text);
    return text;
}

struct Mark {
    int32_t x;
    int32_t y;
    FbwColour colour;
};

COLORREF Shown(FbwColour c) {
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// What a wrong pixel's failure reports besides the colours: the part of the window a DC may
// paint and the window on top at the pixel (another program's window over this one keeps a
// present from reaching the pixels under it).
std::string PaintState(HWND window, HDC dc, int32_t x, int32_t y) {
    RECT paintable = {0, 0, 0, 0};
    const int kind = GetClipBox(dc, &paintable);
    POINT at = {x, y};
    ClientToScreen(window, &at);
    HWND top = WindowFromPoint(at);
    char title[64] = "";
    char className[64] = "";
    DWORD process = 0;
    if (top != nullptr) {
        GetWindowTextA(top, title, sizeof title);
        GetClassNameA(top, className, sizeof className);
        GetWindowThreadProcessId(top, &process);
    }
    char text[400];
    std::snprintf(text, sizeof text,
                  "; the DC may paint (%ld, %ld)-(%ld, %ld) (region kind %d); on top at screen "
                  "(%ld, %ld): %s window \"%s\" of class \"%s\", process %lu (this one %lu)",
                  paintable.left, paintable.top, paintable.right, paintable.bottom, kind, at.x,
                  at.y, top == window ? "this" : "another", title, className, process,
                  GetCurrentProcessId());
    return text;
}

// The window's pixels at the marks, against the colours put there (0x00RRGGBB read as red,
// green, blue), and the clear grey at (1, 1). The window thread paints on its own time: the
// pixels get a few seconds to arrive.
void ExpectShown(const std::vector<Mark>& marks, const char* when) {
    HWND window = TheWindow();
    HDC dc = GetDC(window);
    for (int attempt = 0; attempt < 100; ++attempt) {
        bool all = true;
        for (const Mark& mark : marks) {
            all = all && GetPixel(dc, mark.x, mark.y) == Shown(mark.colour);
        }
        if (all) {
            break;
        }
        Sleep(50);
    }
    for (const Mark& mark : marks) {
        EXPECT_EQ(Shown(mark.colour), GetPixel(dc, mark.x, mark.y))
            << when << " at (" << mark.x << ", " << mark.y << ")"
            << PaintState(window, dc, mark.x, mark.y);
    }
    EXPECT_EQ(RGB(150, 150, 150), GetPixel(dc, 1, 1)) << when << PaintState(window, dc, 1, 1);
    ReleaseDC(window, dc);
}

// A size the window side cannot make a DIB section for is refused: FbwOpen returns 0 at once
// instead of waiting for a window that never comes, and hands out no pixels.
TEST(FbwWindowWin32, RefusesSizesWithoutPixelMemory) {
    ExpectRefused({{0, 0}, {0, 700}, {-1, 10}, {10, -1}, {10, INT32_MIN}, {100000, 100000}},
                  WindowExists);
}

// A refusal says why: the size, or the DIB section it could not make with the system's reason
// (Wine gives none: "the system gave no reason").
TEST(FbwWindowWin32, RefusalsSayWhy) {
    EXPECT_EQ(0, FbwOpen("Refused", 0, 700, 150));
    EXPECT_STREQ("no window can be 0 x 700 pixels", FbwOpenFailure());
    EXPECT_EQ(0, FbwOpen("Refused", 100000, 100000, 150));
    const std::string reason = FbwOpenFailure();
    const std::string what = "cannot make the DIB section of 100000 x 100000 pixels: ";
    EXPECT_EQ(0u, reason.rfind(what, 0)) << reason;
    EXPECT_GT(reason.size(), what.size()) << reason;
    EXPECT_EQ(std::string::npos, reason.find_first_of("\r\n")) << reason;
}

TEST(FbwWindowWin32, OpensTheWindowWithAClientAreaOfExactlyTheFramebuffer) {
    FbwSetMessageHook(RecordMessage);
    ASSERT_EQ(1, FbwOpen("Probe", width, height, 150));
    HWND hwnd = TheWindow();
    ASSERT_NE(nullptr, hwnd);
    // The DIB section's memory, installed in the core; that it is top-down with 32-bit words
    // shows in the pixels the present test finds at the corners.
    EXPECT_EQ(width, FbwWidth());
    EXPECT_EQ(height, FbwHeight());
    ASSERT_NE(nullptr, FbwPixels());

    RECT client;
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    EXPECT_EQ(width, client.right - client.left);
    EXPECT_EQ(height, client.bottom - client.top);
    POINT origin = {0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(10, origin.x);
    EXPECT_EQ(30, origin.y);

    char className[64] = "";
    GetClassNameA(hwnd, className, sizeof className);
    EXPECT_STREQ("FBW Window", className);
    EXPECT_EQ("Probe", Caption());
    EXPECT_TRUE(IsWindowVisible(hwnd));
    EXPECT_NE(GetCurrentThreadId(), GetWindowThreadProcessId(hwnd, nullptr));
}

// The hook sees the messages of the window's creation, on the window's thread (not the test's),
// but not the two of these the window side handles itself. (WM_DESTROY is the death test
// below.)
TEST(FbwWindowWin32, HookSeesEveryMessageButCreateAndErase) {
    EXPECT_TRUE(Hooked(WM_NCCREATE));
    EXPECT_TRUE(Hooked(WM_SHOWWINDOW));
    EXPECT_FALSE(Hooked(WM_CREATE));
    EXPECT_FALSE(Hooked(WM_ERASEBKGND));
    EXPECT_NE(std::this_thread::get_id(), HookThread());
}

// Closing the window destroys it, which ends the process with status 0 from the destroy
// handler; the hook sees the close on its way but never the destroy. Runs in a process of its
// own, with a window of its own: a hook that saw WM_DESTROY would end that process with
// status 3, and a process still running a minute after the close reports that it did not end.
void HookAndClose() {
    FbwSetMessageHook([](FbwHandle, FbwMessage message, FbwWParam, FbwLParam) {
        if (message == WM_CLOSE) {
            std::fputs("hook saw WM_CLOSE\n", stderr);
            std::fflush(stderr);
        }
        if (message == WM_DESTROY) {
            std::fputs("hook saw WM_DESTROY\n", stderr);
            std::fflush(stderr);
            std::_Exit(3);
        }
    });
    if (FbwOpen("Closed", width, height, 150) != 1) {
        return;
    }
    PostMessageA(TheWindow(), WM_CLOSE, 0, 0);
    Sleep(60000);
}

TEST(FbwWindowWin32DeathTest, DestroyEndsTheProcessWithStatus0AndNeverReachesTheHook) {
    EXPECT_EXIT(HookAndClose(), testing::ExitedWithCode(0), "hook saw WM_CLOSE");
}

TEST(FbwWindowWin32, SecondOpenKeepsTheWindowAndTheCaptionUntilTheNextSuffix) {
    FbwSetMessageHook(nullptr);
    ExpectSecondOpenKeepsTheWindow(Caption, WindowExists);
}

TEST(FbwWindowWin32, OverlongTitleAndSuffixAreCut) {
    ExpectOverlongTitleAndSuffixCut(Caption);
}

// What FbwPresent copies is what the window shows, unscaled at the client's top-left corner.
TEST(FbwWindowWin32, PresentShowsTheFramebufferInTheClientArea) {
    const std::vector<Mark> marks = {{0, 0, 0xFF0000},
                                     {width - 1, 0, 0x00FF00},
                                     {0, height - 1, 0x0000FF},
                                     {width - 1, height - 1, 0x123456},
                                     {350, 20, 0xFFFF00}};
    FbwClear();
    for (const Mark& mark : marks) {
        FbwPutPixel(mark.x, mark.y, mark.colour);
    }
    FbwPresent();
    ExpectShown(marks, "after present");
}

// A repaint draws the framebuffer as it is now, without FbwPresent: the erase-background
// handler copies it into the window.
TEST(FbwWindowWin32, RepaintShowsTheFramebufferWithoutPresent) {
    const std::vector<Mark> marks = {{2, 2, 0x00FFFF},
                                     {width - 2, 3, 0xFF00FF},
                                     {4, height - 2, 0x808000},
                                     {width - 1, height - 1, 0x0A0B0C}};
    for (const Mark& mark : marks) {
        FbwPutPixel(mark.x, mark.y, mark.colour);
    }
    ASSERT_TRUE(
        RedrawWindow(TheWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
    ExpectShown(marks, "after a repaint");
}

TEST(FbwWindowWin32, CursorIsReportedInClientCoordinates) {
    const POINT places[] = {{110, 230}, {10, 30}, {5, 20}, {900, 800}};
    for (const POINT& place : places) {
        // Under Wine the window's thread may still apply a pointer event from before the move,
        // which puts the cursor back: place it until the system reports it there.
        POINT screen = {-1, -1};
        for (int attempt = 0; attempt < 30; ++attempt) {
            SetCursorPos(place.x, place.y);
            Sleep(100);
            GetCursorPos(&screen);
            if (screen.x == place.x && screen.y == place.y) {
                break;
            }
        }
        ASSERT_EQ(place.x, screen.x);
        ASSERT_EQ(place.y, screen.y);
        POINT point = {-1, -1};
        FbwGetCursor(&point);
        EXPECT_EQ(place.x - 10, point.x);
        EXPECT_EQ(place.y - 30, point.y);
    }
}

} // namespace
