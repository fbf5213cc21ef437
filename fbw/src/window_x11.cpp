// The window side on X11. Each thread has a connection of its own, so neither waits for the
// other's lock: the window thread owns one and blocks in XNextEvent on it; the caller's thread
// presents and asks for the cursor on the other. The pixel memory is an image on the caller's
// connection (shared memory where the server offers MIT-SHM, a plain client-side image
// otherwise); a present puts it into a server-side copy and that onto the window. Where the
// screen's pixels are not 0x00RRGGBB words (a 16-bit screen, say) the pixel memory is plain
// memory and a present first converts it into the image, in the server's layout. The window
// thread repaints from the server-side copy, so it never reads the pixels the caller is writing,
// and a repaint shows the last presented frame whole.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "fbw_window.h"
#include "window_sides.h"
#include "x11_events.h"
#include "x11_image.h"
#include "x11_pixels.h"

namespace {

// Where the window's client area goes on the screen, as on Win32.
const int windowLeft = 10;
const int windowTop = 30;

// One thread's connection; only the caller's has the image.
struct Connection {
    Display* display;
    GC gc;
    XImage* image;
    XShmSegmentInfo shm;
    bool shared;
};

// The visual the window shows its pixels with, and their layout in its images.
struct Picked {
    Visual* visual;
    int depth;
    FbwXPixelLayout layout;
};

Connection caller; // the caller's thread only (FbwOpen waits while the window thread fills it)
Connection events; // the window thread only
Window xwindow;    // written before start-up is signalled, read-only afterwards
Pixmap copy;       // the last presented frame, on the server
// Set while the image is in the server's layout rather than the pixel memory itself.
bool converting;
FbwXPixelLayout imageLayout;
Atom wmProtocols;
Atom wmDeleteWindow;
Atom netWmName;
Atom utf8String;
// The window, as the hook is handed it: null until the window is mapped.
std::atomic<FbwHandle> window{nullptr};

// Start-up hand-shake between FbwOpen and the window thread: 0 pending, 1 open, -1 failed.
std::mutex startupLock;
std::condition_variable startupEvent;
int startupState;

// Catches the errors of one request on one connection instead of ending the process.
Display* trapDisplay;
bool trapped;
int (*previousErrorHandler)(Display*, XErrorEvent*);

int TrapError(Display* display, XErrorEvent* error) {
    if (display == trapDisplay) {
        trapped = true;
        return 0;
    }
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

bool HostIsLsbFirst() {
    const uint32_t one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

int BitsPerPixel(Display* display, int depth) {
    int formatCount = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &formatCount);
    int bits = 0;
    for (int i = 0; i < formatCount; ++i) {
        if (formats[i].depth == depth) {
            bits = formats[i].bits_per_pixel;
        }
    }
    if (formats) {
        XFree(formats);
    }
    return bits;
}

FbwXPixelLayout LayoutOf(const Visual* visual, int bitsPerPixel) {
    FbwXPixelLayout layout;
    layout.redMask = static_cast<uint32_t>(visual->red_mask);
    layout.greenMask = static_cast<uint32_t>(visual->green_mask);
    layout.blueMask = static_cast<uint32_t>(visual->blue_mask);
    layout.bitsPerPixel = bitsPerPixel;
    layout.msbFirst = !HostIsLsbFirst();
    return layout;
}

// The screen's default visual when it is TrueColor of a layout colour words convert to;
// otherwise a 24-bit visual of 0x00RRGGBB words elsewhere on the screen. Without either, the
// reason names the default visual.
bool PickVisual(Display* display, Picked* picked) {
    const int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    const int bits = BitsPerPixel(display, depth);
    const FbwXPixelLayout layout = LayoutOf(visual, bits);
    if (visual->c_class == TrueColor && FbwXLayoutShowable(layout)) {
        *picked = {visual, depth, layout};
        return true;
    }
    XVisualInfo want;
    std::memset(&want, 0, sizeof want);
    want.screen = screen;
    want.depth = 24;
    want.c_class = TrueColor;
    want.red_mask = 0xFF0000;
    want.green_mask = 0x00FF00;
    want.blue_mask = 0x0000FF;
    int count = 0;
    XVisualInfo* found =
        XGetVisualInfo(display,
                       VisualScreenMask | VisualDepthMask | VisualClassMask | VisualRedMaskMask |
                           VisualGreenMaskMask | VisualBlueMaskMask,
                       &want, &count);
    if (found && count > 0 && BitsPerPixel(display, 24) == 32) {
        *picked = {found[0].visual, 24, LayoutOf(found[0].visual, 32)};
        XFree(found);
        return true;
    }
    if (found) {
        XFree(found);
    }
    FbwRefuseOpen("the screen's visual is %s, depth %d, %d bits per pixel; TrueColor of 16, 24 "
                  "or 32 bits per pixel is needed",
                  FbwXVisualClassName(visual->c_class), depth, bits);
    return false;
}

// The image's rows as the pixel memory itself has them (words, rows of exactly width words)
// or, when converting, rows of the layout's pixels.
bool ImageFits(const XImage* image, int32_t width) {
    if (!image) {
        return false;
    }
    if (converting) {
        return FbwXRowFits(imageLayout, image->bits_per_pixel, image->bytes_per_line, width);
    }
    return FbwXImageFits(image->bits_per_pixel, image->bytes_per_line, width);
}

void DropImage() {
    if (caller.image) {
        caller.image->data = nullptr;
        XDestroyImage(caller.image);
        caller.image = nullptr;
    }
}

// A shared-memory image; returns its memory. The segment is marked for removal as soon as the
// server has attached it, so it goes with the process however that ends.
char* MakeSharedImage(const Picked& picked, int32_t width, int32_t height) {
    // Words go as they are only where the server reads them in the host's byte order;
    // converted pixels are written in the server's.
    if (!XShmQueryExtension(caller.display) ||
        (!converting &&
         ImageByteOrder(caller.display) != (HostIsLsbFirst() ? LSBFirst : MSBFirst))) {
        return nullptr;
    }
    caller.image = XShmCreateImage(
        caller.display, picked.visual, static_cast<unsigned>(picked.depth), ZPixmap, nullptr,
        &caller.shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!ImageFits(caller.image, width)) {
        DropImage();
        return nullptr;
    }
    const size_t bytes =
        static_cast<size_t>(caller.image->bytes_per_line) * static_cast<size_t>(height);
    int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        DropImage();
        return nullptr;
    }
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        DropImage();
        return nullptr;
    }
    caller.shm.shmid = id;
    caller.shm.shmaddr = static_cast<char*>(address);
    caller.shm.readOnly = True;
    caller.image->data = caller.shm.shmaddr;
    // A server on another machine refuses the attach with an error, not a result.
    previousErrorHandler = XSetErrorHandler(TrapError);
    trapDisplay = caller.display;
    trapped = false;
    caller.shared = XShmAttach(caller.display, &caller.shm) != 0;
    XSync(caller.display, False);
    caller.shared = caller.shared && !trapped;
    trapDisplay = nullptr;
    XSetErrorHandler(previousErrorHandler);
    shmctl(id, IPC_RMID, nullptr);
    if (caller.shared) {
        return caller.shm.shmaddr;
    }
    DropImage();
    shmdt(address);
    return nullptr;
}

// A client-side image over plain memory: XPutImage sends the pixels with each request.
char* MakePlainImage(const Picked& picked, int32_t width, int32_t height) {
    caller.image =
        XCreateImage(caller.display, picked.visual, static_cast<unsigned>(picked.depth), ZPixmap, 0,
                     nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!ImageFits(caller.image, width)) {
        DropImage();
        return nullptr;
    }
    char* memory = static_cast<char*>(std::calloc(
        static_cast<size_t>(caller.image->bytes_per_line) * static_cast<size_t>(height), 1));
    if (!memory) {
        DropImage();
        return nullptr;
    }
    caller.image->data = memory;
    if (!converting) {
        // The words are in the host's order; Xlib swaps them if the server wants the other.
        caller.image->byte_order = HostIsLsbFirst() ? LSBFirst : MSBFirst;
    }
    return memory;
}

// The pixel memory into the server-side copy, on the caller's connection.
void PutImage(int32_t width, int32_t height) {
    if (caller.shared) {
        XShmPutImage(caller.display, copy, caller.gc, caller.image, 0, 0, 0, 0,
                     static_cast<unsigned>(width), static_cast<unsigned>(height), False);
    } else {
        XPutImage(caller.display, copy, caller.gc, caller.image, 0, 0, 0, 0,
                  static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
}

// Copies need no GraphicsExpose or NoExpose events: the caller's connection never reads its
// events and would only pile them up.
GC MakeGc(Display* display) {
    XGCValues values;
    std::memset(&values, 0, sizeof values);
    values.graphics_exposures = False;
    return XCreateGC(display, xwindow, GCGraphicsExposures, &values);
}

void SetCaption(Display* display, const char* text) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    int length = static_cast<int>(std::strlen(text));
    XChangeProperty(display, xwindow, XA_WM_NAME, XA_STRING, 8, PropModeReplace, bytes, length);
    XChangeProperty(display, xwindow, netWmName, utf8String, 8, PropModeReplace, bytes, length);
}

Window CreateWindow(Visual* visual, int depth, int32_t width, int32_t height) {
    Display* display = events.display;
    int screen = DefaultScreen(display);
    Window root = RootWindow(display, screen);
    XSetWindowAttributes attributes;
    std::memset(&attributes, 0, sizeof attributes);
    // No background: the server leaves exposed areas alone and the Expose handler fills them,
    // so a repaint never flashes.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.colormap = visual == DefaultVisual(display, screen)
                              ? DefaultColormap(display, screen)
                              : XCreateColormap(display, root, visual, AllocNone);
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | PointerMotionMask |
                            ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    Window created =
        XCreateWindow(display, root, windowLeft, windowTop, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, depth, InputOutput, visual,
                      CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask, &attributes);
    // A fixed size at a fixed place, like the Win32 window, which cannot be resized.
    XSizeHints* size = XAllocSizeHints();
    if (size) {
        size->flags = USPosition | PPosition | PMinSize | PMaxSize;
        size->x = windowLeft;
        size->y = windowTop;
        size->min_width = size->max_width = width;
        size->min_height = size->max_height = height;
        XSetWMNormalHints(display, created, size);
        XFree(size);
    }
    XWMHints* hints = XAllocWMHints();
    if (hints) {
        hints->flags = InputHint | StateHint;
        hints->input = True;
        hints->initial_state = NormalState;
        XSetWMHints(display, created, hints);
        XFree(hints);
    }
    char className[] = "FBW Window";
    char instanceName[] = "fbw";
    XClassHint classHint = {instanceName, className};
    XSetClassHint(display, created, &classHint);
    XSetWMProtocols(display, created, &wmDeleteWindow, 1);
    // Lets a window manager (or xdotool) tell which process the window belongs to.
    long pid = static_cast<long>(getpid());
    XChangeProperty(display, created, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
    return created;
}

// The pixel memory: the image itself where the visual's pixels are the colour words, plain
// memory beside an image of the server's layout where a present converts them. Null, with the
// reason recorded, when there is no memory for it.
FbwColour* MakePixels(const Picked& picked, int32_t width, int32_t height) {
    converting = !(picked.depth == 24 && FbwXLayoutIsWords(picked.layout, !HostIsLsbFirst()));
    imageLayout = picked.layout;
    FbwColour* memory = nullptr;
    if (converting) {
        memory = static_cast<FbwColour*>(std::calloc(
            static_cast<size_t>(width) * static_cast<size_t>(height), sizeof(FbwColour)));
    }
    char* image = nullptr;
    if (memory || !converting) {
        image = MakeSharedImage(picked, width, height);
        if (!image) {
            image = MakePlainImage(picked, width, height);
        }
    }
    if (!image) {
        std::free(memory);
        FbwRefuseOpen("no memory for a %d x %d framebuffer", static_cast<int>(width),
                      static_cast<int>(height));
        return nullptr;
    }
    if (!converting) {
        return reinterpret_cast<FbwColour*>(image);
    }
    imageLayout.msbFirst = caller.image->byte_order == MSBFirst;
    return memory;
}

// Opens the window thread's connection, the pixel memory and the window; on failure undoes
// what it made on the window thread's connection, records why and reports false.
bool MakeWindow(int32_t width, int32_t height) {
    events.display = XOpenDisplay(DisplayString(caller.display));
    if (!events.display) {
        FbwRefuseOpen("cannot open display \"%s\" a second time", DisplayString(caller.display));
        return false;
    }
    Picked picked;
    FbwColour* pixels = nullptr;
    if (PickVisual(events.display, &picked)) {
        pixels = MakePixels(picked, width, height);
    }
    if (!pixels) {
        XCloseDisplay(events.display);
        events.display = nullptr;
        return false;
    }
    wmProtocols = XInternAtom(events.display, "WM_PROTOCOLS", False);
    wmDeleteWindow = XInternAtom(events.display, "WM_DELETE_WINDOW", False);
    netWmName = XInternAtom(events.display, "_NET_WM_NAME", False);
    utf8String = XInternAtom(events.display, "UTF8_STRING", False);
    xwindow = CreateWindow(picked.visual, picked.depth, width, height);
    SetCaption(events.display, FbwBaseTitle());
    events.gc = MakeGc(events.display);
    copy = XCreatePixmap(events.display, xwindow, static_cast<unsigned>(width),
                         static_cast<unsigned>(height), static_cast<unsigned>(picked.depth));
    // The caller's connection names the window and the copy only once the server knows them.
    XSync(events.display, False);
    caller.gc = MakeGc(caller.display);
    // The copy starts as the pixel memory does (zero, black), not as whatever the server had.
    PutImage(width, height);
    XSync(caller.display, False);
    FbwAttachPixels(pixels, width, height);
    return true;
}

// The window is closed: the process ends with status 0, whatever the caller's thread is doing.
// Nothing is released first, so a caller still writing pixels writes into valid memory until
// the process is gone; the caller's connection is never touched from here.
[[noreturn]] void EndProcess() {
    std::exit(0);
}

// The fields of an X event the translation reads.
FbwXEvent Describe(XEvent* event) {
    FbwXEvent described = {};
    described.type = event->type;
    switch (event->type) {
    case Expose:
        described.count = event->xexpose.count;
        break;
    case KeyPress:
    case KeyRelease:
        described.keysym = static_cast<uint32_t>(XLookupKeysym(&event->xkey, 0));
        described.keycode = event->xkey.keycode;
        described.state = event->xkey.state;
        break;
    case MotionNotify:
        described.state = event->xmotion.state;
        described.x = event->xmotion.x;
        described.y = event->xmotion.y;
        break;
    case ButtonPress:
    case ButtonRelease:
        described.state = event->xbutton.state;
        described.button = event->xbutton.button;
        described.x = event->xbutton.x;
        described.y = event->xbutton.y;
        break;
    case ClientMessage:
        described.messageType = event->xclient.message_type;
        described.format = event->xclient.format;
        described.data0 = static_cast<Atom>(event->xclient.data.l[0]);
        break;
    case DestroyNotify:
        described.window = event->xdestroywindow.window;
        break;
    default:
        break;
    }
    return described;
}

void HandleEvent(XEvent* event) {
    if (event->type == Expose) {
        XExposeEvent& expose = event->xexpose;
        XCopyArea(events.display, copy, xwindow, events.gc, expose.x, expose.y,
                  static_cast<unsigned>(expose.width), static_cast<unsigned>(expose.height),
                  expose.x, expose.y);
    }
    const FbwXWindowIds ids = {xwindow, wmProtocols, wmDeleteWindow};
    const FbwXOutcome outcome = FbwTranslateXEvent(Describe(event), ids);
    if (outcome.hasMessage) {
        FbwDispatchHook(reinterpret_cast<FbwHandle>(static_cast<uintptr_t>(xwindow)),
                        outcome.message, outcome.wParam, outcome.lParam);
    }
    if (outcome.endProcess) {
        EndProcess();
    }
}

void SignalStartup(int state) {
    std::lock_guard<std::mutex> hold(startupLock);
    startupState = state;
    startupEvent.notify_all();
}

void FbwWindowThread(const FbwCreateParams* params) {
    // The parameters live in FbwOpen's frame: read them before signalling.
    int32_t width = params->width;
    int32_t height = params->height;
    if (!MakeWindow(width, height)) {
        SignalStartup(-1);
        return;
    }
    // Shown before FbwOpen returns: wait for the server (or the window manager) to map it.
    XMapWindow(events.display, xwindow);
    XEvent event;
    do {
        XNextEvent(events.display, &event);
        HandleEvent(&event);
    } while (event.type != MapNotify);
    window.store(reinterpret_cast<FbwHandle>(static_cast<uintptr_t>(xwindow)));
    SignalStartup(1);
    // Blocks in the connection's read until an event comes: no polling.
    for (;;) {
        XNextEvent(events.display, &event);
        HandleEvent(&event);
    }
}

} // namespace

namespace OnX11 {

int FbwOpen(const char* title, int32_t width, int32_t height, int32_t clear) {
    FbwKeepOpenSettings(title, clear);
    if (window.load() != nullptr || caller.display) {
        FbwRefuseOpen("a window is already open");
        return 0;
    }
    if (!FbwXSizeFits(width, height)) {
        FbwRefuseOpen("no window can be %d x %d pixels", static_cast<int>(width),
                      static_cast<int>(height));
        return 0;
    }
    XInitThreads();
    caller.display = XOpenDisplay(nullptr);
    if (!caller.display) {
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            FbwRefuseOpen("DISPLAY is not set");
        } else {
            FbwRefuseOpen("cannot open display \"%s\"", XDisplayName(nullptr));
        }
        return 0;
    }
    FbwCreateParams params = {width, height};
    startupState = 0;
    try {
        std::thread(FbwWindowThread, &params).detach();
    } catch (const std::system_error& error) {
        FbwRefuseOpen("cannot start the window thread: %s", error.what());
        startupState = -1;
    }
    int state;
    {
        std::unique_lock<std::mutex> hold(startupLock);
        startupEvent.wait(hold, [] { return startupState != 0; });
        state = startupState;
    }
    if (state < 0) {
        XCloseDisplay(caller.display);
        caller.display = nullptr;
        return 0;
    }
    return 1;
}

void FbwPresent() {
    if (window.load() == nullptr) {
        return;
    }
    if (converting) {
        FbwXConvertPixels(FbwPixels(), FbwWidth(), FbwHeight(), imageLayout,
                          reinterpret_cast<unsigned char*>(caller.image->data),
                          static_cast<size_t>(caller.image->bytes_per_line));
    }
    PutImage(FbwWidth(), FbwHeight());
    XCopyArea(caller.display, copy, xwindow, caller.gc, 0, 0, static_cast<unsigned>(FbwWidth()),
              static_cast<unsigned>(FbwHeight()), 0, 0);
    // Returns once the server has copied the frame, as a blit would: the caller may clear the
    // pixels for the next frame at once.
    XSync(caller.display, False);
}

void FbwSetTitleSuffix(const char* suffix) {
    const char* caption = FbwComposeTitle(suffix);
    if (window.load() == nullptr) {
        return;
    }
    SetCaption(caller.display, caption);
    // Changed on return, as SetWindowText's is: anyone who reads the caption next sees it.
    XSync(caller.display, False);
}

void FbwGetCursor(FbwPoint* point) {
    if (window.load() == nullptr) {
        return;
    }
    Window root;
    Window child;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int mask = 0;
    XQueryPointer(caller.display, xwindow, &root, &child, &rootX, &rootY, &x, &y, &mask);
    point->x = x;
    point->y = y;
}

} // namespace OnX11
