// Asks an X11 window to close the way a window manager does when the user
// clicks its close button: a WM_DELETE_WINDOW client message, which the
// client answers by closing itself. (Destroying the window from outside, as
// `xdotool windowclose` does, would test something no user can do.)
//
// Usage: close_window <window id>   (decimal or 0x-hexadecimal)

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct DisplayClose {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_window <window id>\n");
        return 2;
    }
    char* end = nullptr;
    auto const window = static_cast<Window>(std::strtoul(argv[1], &end, 0));
    if (end == argv[1] || *end != '\0' || window == 0) {
        std::fprintf(stderr, "close_window: not a window id: %s\n", argv[1]);
        return 2;
    }

    std::unique_ptr<Display, DisplayClose> const display { XOpenDisplay(nullptr) };
    if (!display) {
        std::fprintf(stderr, "close_window: cannot open the display\n");
        return 1;
    }

    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display.get(), window, False, NoEventMask, &event) == 0) {
        std::fprintf(stderr, "close_window: the message could not be sent\n");
        return 1;
    }
    XSync(display.get(), False);
    return 0;
}
