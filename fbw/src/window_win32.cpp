// The window side on Win32: a thread of its own creates the window, whose DIB section is the
// framebuffer's pixel memory, and pumps its messages; presenting runs on the caller's thread.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fbw_window.h"

// The drawing surface: the DIB section is the framebuffer's pixel memory.
struct FbwSurface {
    HBITMAP bitmap;          // the DIB section
    FbwColour* pixels;       // its first word, the top-left pixel; row stride is the width
    HDC memoryDc;            // memory DC that bitmap is selected into
    BITMAPINFOHEADER header; // 32 bits, top-down (negative height), BI_RGB
};

static FbwSurface surface;
// Null before the window thread has created the window and again after its loop ends.
static std::atomic<HWND> window{nullptr};
// Only used while FbwOpen waits for the window thread.
static HANDLE startupEvent;

static const char windowClassName[] = "FBW Window";

// Records why FbwOpen refuses: what could not be made and the system's words for the last error
// (cleared before the call that failed, so that an older one is not taken for its reason).
static void FbwRefuseWithLastError(const char* what) {
    const DWORD error = GetLastError();
    if (error == 0) {
        FbwRefuseOpen("cannot make the %s: the system gave no reason", what);
        return;
    }
    char message[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, message, sizeof message, nullptr);
    // The system's text ends with a line end (and often a full stop): one line is wanted.
    if (FbwTrimReason(message, length) == 0) {
        FbwRefuseOpen("cannot make the %s: error %lu", what, static_cast<unsigned long>(error));
        return;
    }
    FbwRefuseOpen("cannot make the %s: %s", what, message);
}

// Releases what FbwOnCreate made; safe on a partly made surface.
static void FbwReleaseSurface() {
    FbwDetachPixels();
    if (surface.memoryDc != nullptr) {
        DeleteDC(surface.memoryDc);
    }
    if (surface.bitmap != nullptr) {
        DeleteObject(surface.bitmap);
    }
    std::memset(&surface, 0, sizeof surface);
}

static int FbwOnCreate(HWND hwnd, const CREATESTRUCTA* cs) {
    const FbwCreateParams* params = static_cast<const FbwCreateParams*>(cs->lpCreateParams);
    int32_t width = params->width;
    int32_t height = params->height;

    std::memset(&surface, 0, sizeof surface);
    // A zero or negative size has no pixel memory (and the smallest height could not even be
    // negated for the header): the window is refused so that FbwOpen reports it instead of
    // handing out null pixels. So is a size too big for memory, below.
    if (width <= 0 || height <= 0) {
        FbwRefuseOpen("no window can be %d x %d pixels", static_cast<int>(width),
                      static_cast<int>(height));
        return 0;
    }

    HDC screenDc = GetDC(nullptr);
    SetLastError(0);
    surface.memoryDc = CreateCompatibleDC(screenDc);
    if (surface.memoryDc == nullptr) {
        FbwRefuseWithLastError("memory device context");
    }
    ReleaseDC(nullptr, screenDc);

    surface.header.biSize = sizeof(BITMAPINFOHEADER);
    surface.header.biWidth = width;
    // Negative: the first row in memory is the top row, as the framebuffer is laid out.
    surface.header.biHeight = -height;
    surface.header.biPlanes = 1;
    surface.header.biBitCount = 32;
    surface.header.biCompression = BI_RGB;

    void* bits = nullptr;
    if (surface.memoryDc != nullptr) {
        SetLastError(0);
        surface.bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&surface.header),
                                          DIB_RGB_COLORS, &bits, nullptr, 0);
        if (surface.bitmap == nullptr || bits == nullptr) {
            char what[80];
            std::snprintf(what, sizeof what, "DIB section of %d x %d pixels",
                          static_cast<int>(width), static_cast<int>(height));
            FbwRefuseWithLastError(what);
        }
    }
    if (surface.bitmap == nullptr || bits == nullptr) {
        FbwReleaseSurface();
        return 0;
    }
    SelectObject(surface.memoryDc, surface.bitmap);
    surface.pixels = static_cast<FbwColour*>(bits);
    FbwAttachPixels(surface.pixels, width, height);

    // The system gives an overlapped window a caption and a border whatever style it was
    // created with, so the frame is measured with the style the window really has; with the
    // creation style alone the client area comes out smaller than the framebuffer.
    RECT frame;
    frame.left = cs->x;
    frame.top = cs->y;
    frame.right = cs->x + FbwWidth();
    frame.bottom = cs->y + FbwHeight();
    AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)), FALSE);
    MoveWindow(hwnd, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
    return 1;
}

static LRESULT FbwOnEraseBackground(HWND, HDC dc) {
    BitBlt(dc, 0, 0, FbwWidth(), FbwHeight(), surface.memoryDc, 0, 0, SRCCOPY);
    return 1;
}

// Closing the window ends the program, whatever the caller's thread is doing. The memory DC
// and the DIB section are left to the end of the process: the caller's thread may be writing
// into the pixels or presenting from the memory DC at this very moment, until exit stops it.
[[noreturn]] static void FbwOnDestroy(HWND) {
    PostQuitMessage(0);
    std::exit(0);
}

static LRESULT CALLBACK FbwWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return FbwOnCreate(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lParam)) ? 0 : -1;
    case WM_DESTROY:
        // A window whose creation was refused is destroyed before it ever had pixels; that
        // must not end the program.
        if (surface.bitmap == nullptr) {
            return 0;
        }
        FbwOnDestroy(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return FbwOnEraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    default:
        FbwDispatchHook(hwnd, message, wParam, lParam);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

static DWORD WINAPI FbwWindowThread(LPVOID params) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    SetLastError(0);
    HWND hwnd = CreateWindowExA(0, windowClassName, FbwBaseTitle(), WS_OVERLAPPED, 10, 30,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, params);
    if (hwnd == nullptr) {
        // FbwOpen sees window still null and reports the failure; a refusal of the creation
        // handler has said why already.
        if (FbwOpenFailure()[0] == '\0') {
            FbwRefuseWithLastError("window");
        }
        SetEvent(startupEvent);
        return 1;
    }
    window = hwnd;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    SetEvent(startupEvent);

    // Polls without ever waiting: the loop keeps one processor busy while the window exists.
    MSG message;
    for (;;) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            continue;
        }
        if (message.message == WM_QUIT) {
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    window = nullptr;
    return static_cast<DWORD>(message.wParam);
}

int FbwOpen(const char* title, int32_t width, int32_t height, int32_t clear) {
    FbwCreateParams params;
    params.width = width;
    params.height = height;
    FbwKeepOpenSettings(title, clear);
    if (window != nullptr) {
        FbwRefuseOpen("a window is already open");
        return 0;
    }

    SetLastError(0);
    startupEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (startupEvent == nullptr) {
        FbwRefuseWithLastError("start-up event");
        return 0;
    }

    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = FbwWindowProc;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 4;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = windowClassName;
    // Fails harmlessly when an earlier, refused FbwOpen registered the class already.
    SetLastError(0);
    if (RegisterClassExA(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        FbwRefuseWithLastError("window class");
        CloseHandle(startupEvent);
        startupEvent = nullptr;
        return 0;
    }

    DWORD threadId;
    SetLastError(0);
    HANDLE thread = CreateThread(nullptr, 0, FbwWindowThread, &params, 0, &threadId);
    if (thread != nullptr) {
        // The thread's end counts as its answer too, so a thread that dies before it signals
        // cannot leave FbwOpen waiting for ever.
        HANDLE waitFor[2] = {startupEvent, thread};
        WaitForMultipleObjects(2, waitFor, FALSE, INFINITE);
        CloseHandle(thread);
    } else {
        FbwRefuseWithLastError("window thread");
    }
    CloseHandle(startupEvent);
    startupEvent = nullptr;
    if (window == nullptr && FbwOpenFailure()[0] == '\0') {
        FbwRefuseOpen("the window thread ended before the window was made");
    }
    return window != nullptr ? 1 : 0;
}

void FbwPresent() {
    HWND hwnd = window;
    if (hwnd == nullptr) {
        return; // no window: GetDC would hand out the whole screen
    }
    HDC dc = GetDC(hwnd);
    BitBlt(dc, 0, 0, FbwWidth(), FbwHeight(), surface.memoryDc, 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
}

void FbwSetTitleSuffix(const char* suffix) {
    SetWindowTextA(window, FbwComposeTitle(suffix));
}

void FbwGetCursor(FbwPoint* point) {
    GetCursorPos(point);
    ScreenToClient(window, point);
}
