#include "host/desktop/X11SharedPixels.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <optional>

#include <sys/ipc.h>
#include <sys/shm.h>

// Xlib's headers define words such as None and Bool as macros, so they come last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace duzeva::host {

namespace {

/// Set by `noteError` while a request whose failure the server reports as an error is tried.
bool errorSeen = false;

int noteError(Display* /*display*/, XErrorEvent* /*error*/) {
    errorSeen = true;
    return 0;
}

/// The order of the bytes of a pixel of 32 bits in memory, for a visual whose channels are whole bytes of it.
std::optional<PixelOrder> orderOf(const Visual& visual) {
    if (visual.red_mask == 0xFF0000 && visual.green_mask == 0xFF00 && visual.blue_mask == 0xFF) {
        return PixelOrder::Bgra;
    }
    if (visual.red_mask == 0xFF && visual.green_mask == 0xFF00 && visual.blue_mask == 0xFF0000) {
        return PixelOrder::Rgba;
    }
    return std::nullopt;
}

/// The part of `rect` that lies inside an image of `width` by `height` pixels; of no width or height where none does.
ScreenRect partInside(const ScreenRect& rect, int width, int height) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, width);
    const int bottom = std::min(rect.y + rect.height, height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

} // namespace

struct X11SharedPixels::Connection {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    PixelOrder order = PixelOrder::Bgra;
    GC gc = nullptr;
    /// The type of the event by which the server says that it has copied an image.
    int shownEvent = 0;
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    /// Whether the server was asked to copy an image and has not yet been seen to say that it did.
    bool showing = false;

    ~Connection() {
        if (gc) {
            XFreeGC(display, gc);
        }
        if (display) {
            XCloseDisplay(display);
        }
    }
};

std::unique_ptr<X11SharedPixels> X11SharedPixels::open(SDL_Window* window, int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    // A connection of its own, so that the server's word on each copy comes to these pixels and not to SDL's events,
    // which would drop it.
    auto x = std::make_unique<Connection>();
    x->display = XOpenDisplay(DisplayString(info.info.x11.display));
    if (!x->display || !XShmQueryExtension(x->display)) {
        return nullptr;
    }
    x->window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x->display, x->window, &attributes) || !attributes.visual) {
        return nullptr;
    }
    const std::optional<PixelOrder> order = orderOf(*attributes.visual);
    if (!order) {
        return nullptr;
    }
    x->visual = attributes.visual;
    x->depth = attributes.depth;
    x->order = *order;
    x->shownEvent = XShmGetEventBase(x->display) + ShmCompletion;
    x->gc = XCreateGC(x->display, x->window, 0, nullptr);
    if (!x->gc) {
        return nullptr;
    }
    std::unique_ptr<X11SharedPixels> pixels(new X11SharedPixels(std::move(x)));
    if (!pixels->makePixels(width, height)) {
        return nullptr;
    }
    return pixels;
}

X11SharedPixels::X11SharedPixels(std::unique_ptr<Connection> connection) : _x(std::move(connection)) {}

X11SharedPixels::~X11SharedPixels() {
    letGoOfPixels();
}

PixelSurface X11SharedPixels::surface() const {
    const XImage& image = *_x->image;
    return PixelSurface{.pixels = image.data,
                        .width = image.width,
                        .height = image.height,
                        .pitch = image.bytes_per_line,
                        .order = _x->order};
}

int X11SharedPixels::width() const {
    return _x->image ? _x->image->width : 0;
}

int X11SharedPixels::height() const {
    return _x->image ? _x->image->height : 0;
}

bool X11SharedPixels::resize(int width, int height) {
    letGoOfPixels();
    return makePixels(width, height);
}

bool X11SharedPixels::makePixels(int width, int height) {
    Connection& x = *_x;
    x.image = XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, nullptr, &x.segment,
                              static_cast<unsigned>(std::max(width, 1)), static_cast<unsigned>(std::max(height, 1)));
    if (!x.image) {
        return false;
    }
    const auto fail = [&] {
        letGoOfPixels();
        return false;
    };
    if (x.image->bits_per_pixel != 32 || x.image->bytes_per_line < 4 * x.image->width) {
        return fail();
    }
    // Readable and writable by this user alone: the server, run by this user or by the system, is let in by the
    // attachment below.
    const auto bytes = static_cast<std::size_t>(x.image->bytes_per_line) * static_cast<std::size_t>(x.image->height);
    x.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (x.segment.shmid < 0) {
        return fail();
    }
    void* const memory = shmat(x.segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(x.segment.shmid, IPC_RMID, nullptr);
        x.segment.shmid = -1;
        return fail();
    }
    x.segment.shmaddr = static_cast<char*>(memory);
    x.image->data = x.segment.shmaddr;
    x.segment.readOnly = False;
    // A server that cannot reach the memory, as one on another machine, says so only as an error, which the
    // round trip brings back here before the handler is given back.
    errorSeen = false;
    XErrorHandler const before = XSetErrorHandler(noteError);
    const bool attached = XShmAttach(x.display, &x.segment) && (XSync(x.display, False), !errorSeen);
    XSetErrorHandler(before);
    // Once both are attached the memory lives until both let go of it, even when the program ends abruptly.
    shmctl(x.segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        x.segment.shmid = -1;
        return fail();
    }
    return true;
}

void X11SharedPixels::letGoOfPixels() {
    Connection& x = *_x;
    if (!x.image) {
        return;
    }
    if (x.segment.shmaddr) {
        awaitShown();
        if (x.segment.shmid >= 0) {
            XShmDetach(x.display, &x.segment);
            XSync(x.display, False);
        }
        shmdt(x.segment.shmaddr);
    }
    // The image would free its pixels as if they were the heap's.
    x.image->data = nullptr;
    XDestroyImage(x.image);
    x.image = nullptr;
    x.segment = {};
}

void X11SharedPixels::show(std::span<const ScreenRect> rects) {
    Connection& x = *_x;
    if (!x.image) {
        return;
    }
    awaitShown();
    const auto inside = [&x](const ScreenRect& rect) { return partInside(rect, x.image->width, x.image->height); };
    std::size_t last = rects.size();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (const ScreenRect part = inside(rects[i]); part.width > 0 && part.height > 0) {
            last = i;
        }
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const ScreenRect part = inside(rects[i]);
        if (part.width <= 0 || part.height <= 0) {
            continue;
        }
        // The server handles one client's requests in order, so its word on the last copy covers all of them.
        XShmPutImage(x.display, x.window, x.gc, x.image, part.x, part.y, part.x, part.y,
                     static_cast<unsigned>(part.width), static_cast<unsigned>(part.height), i == last ? True : False);
    }
    if (last < rects.size()) {
        x.showing = true;
        XFlush(x.display);
    }
}

void X11SharedPixels::awaitShown() {
    Connection& x = *_x;
    if (!x.showing) {
        return;
    }
    XEvent event;
    // Reads what the server sent without waiting; only where its word has not come yet does a round trip wait for
    // it, after which it has come, or never will, as where the window had gone.
    if (!XCheckTypedEvent(x.display, x.shownEvent, &event)) {
        XSync(x.display, False);
        XCheckTypedEvent(x.display, x.shownEvent, &event);
    }
    x.showing = false;
    // Nothing else is asked for here, but every client is told of changes to the keyboard's mapping.
    while (QLength(x.display) > 0) {
        XNextEvent(x.display, &event);
    }
}

} // namespace duzeva::host
