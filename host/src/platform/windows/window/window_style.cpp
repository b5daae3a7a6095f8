/*
 * Turns window settings into Win32 style bits and a client size in physical pixels. Both functions
 * read only their arguments, so neither needs a window to exist.
 */
#include "window/window_style.h"

#include <windows.h>

#include <cmath>

namespace vantaroks::windows_shell {

WindowStyle window_style(WindowSettings const& settings)
{
    WindowStyle result;
    result.style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // WS_POPUP stands in for the caption: with neither, Win32 takes the window as overlapped and
    // gives it a title bar anyway.
    if (settings.decorations)
        result.style |= WS_CAPTION | WS_SYSMENU;
    else
        result.style |= WS_POPUP;
    if (settings.minimizable)
        result.style |= WS_MINIMIZEBOX;
    if (settings.resizable)
        result.style |= WS_SIZEBOX;
    // A maximize box on a window that cannot be resized would let the user
    // do what the settings forbid.
    if (settings.resizable && settings.maximizable)
        result.style |= WS_MAXIMIZEBOX;

    result.extended = WS_EX_WINDOWEDGE;
    if (settings.file_drop_enabled)
        result.extended |= WS_EX_ACCEPTFILES;
    if (!settings.skip_taskbar)
        result.extended |= WS_EX_APPWINDOW;
    if (settings.always_on_top)
        result.extended |= WS_EX_TOPMOST;
    return result;
}

ClientSize client_size_at(WindowSettings const& settings, unsigned dpi)
{
    // At 144 dpi the scale is 1.5, so an inner width of 470 becomes 705; integer division would
    // give 1.
    double const scale = dpi / static_cast<double>(USER_DEFAULT_SCREEN_DPI);
    return { static_cast<int>(std::lround(settings.inner_width * scale)),
        static_cast<int>(std::lround(settings.inner_height * scale)) };
}

} // namespace vantaroks::windows_shell
