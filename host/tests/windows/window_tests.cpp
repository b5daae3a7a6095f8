// The main window as the settings make it: its exact styles, its client
// area at the DPI Wine was set to, its icon and title, shown and focused.

#include "suites.h"

#include "app_settings.h"
#include "check.h"
#include "wide_text.h"
#include "window/dpi_awareness.h"
#include "window/main_window.h"
#include "window/window_style.h"

#include <windows.h>

#include <string>

namespace vantaroks::windows_tests {
namespace {

// The style is compared for equality, so an extra bit fails the test just as a missing one does.
// WS_VISIBLE belongs here because the style is read after the window is shown.
constexpr DWORD expected_style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VISIBLE;
constexpr DWORD expected_extended_style = WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES | WS_EX_APPWINDOW;

std::string window_title(HWND window)
{
    // The buffer starts zeroed, so a failed call gives an empty title. A title over 63 characters
    // would be cut, leaving room for the terminator.
    wchar_t title[64] {};
    GetWindowTextW(window, title, 64);
    return windows_shell::to_utf8(title);
}

// Other settings than the program's, for the rules behind its styles.
void run_style_rules(Checks& checks, WindowSettings const& base)
{
    // Each mask names bits that must be set or clear after the change. A zero mask checks nothing:
    // the first case tests just its absent style bits.
    struct Case {
        char const* name;
        void (*change)(WindowSettings&);
        DWORD style_present;
        DWORD style_absent;
        DWORD extended_present;
        DWORD extended_absent;
    };
    Case const cases[] = {
        { "maximizable without resizable: no maximize box", [](WindowSettings& w) { w.maximizable = true; }, 0,
            WS_MAXIMIZEBOX | WS_SIZEBOX, 0, 0 },
        { "resizable and maximizable: sizing border and maximize box",
            [](WindowSettings& w) { w.resizable = w.maximizable = true; }, WS_SIZEBOX | WS_MAXIMIZEBOX, 0, 0, 0 },
        { "always on top: topmost", [](WindowSettings& w) { w.always_on_top = true; }, 0, 0, WS_EX_TOPMOST, 0 },
        { "skipping the taskbar: no app window", [](WindowSettings& w) { w.skip_taskbar = true; }, 0, 0, 0,
            WS_EX_APPWINDOW },
        { "no file drop: files not accepted", [](WindowSettings& w) { w.file_drop_enabled = false; }, 0, 0, 0,
            WS_EX_ACCEPTFILES },
        { "no decorations: a pop-up without caption", [](WindowSettings& w) { w.decorations = false; }, WS_POPUP,
            WS_CAPTION | WS_SYSMENU, 0, 0 },
    };
    for (auto const& test : cases) {
        // A fresh copy for each case keeps one change from leaking into the next, so every case
        // differs from the base by its own change alone.
        WindowSettings settings = base;
        test.change(settings);
        auto const style = windows_shell::window_style(settings);
        // Present bits are compared with the whole mask, not with zero: a sizing border without a
        // maximize box must fail the second case.
        checks.expect((style.style & test.style_present) == test.style_present && (style.style & test.style_absent) == 0
                && (style.extended & test.extended_present) == test.extended_present
                && (style.extended & test.extended_absent) == 0,
            std::string("style rule: ") + test.name);
    }
}

} // namespace

// DPI awareness has to be set before the first window exists, so it comes first. Later checks need
// the settings and then the window, so a failure of either ends the run early.
int run_window_tests(unsigned expected_dpi)
{
    Checks checks("window at " + std::to_string(expected_dpi) + " DPI");
    // Which call took depends on the Windows (Wine 8 refuses version 2 and
    // takes the per-monitor call); per-monitor awareness is what must result.
    auto const awareness = windows_shell::make_process_dpi_aware();
    checks.expect(awareness != windows_shell::DpiAwareness::unchanged, "a DPI-awareness call is taken");
    checks.expect_equal(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
        DPI_AWARENESS_PER_MONITOR_AWARE, "the process is per-monitor DPI aware");

    auto const settings = build_app_settings();
    if (!settings) {
        checks.expect(false, "the settings build", settings.error().describe());
        return checks.finish();
    }
    run_style_rules(checks, settings->window);

    // Declared before the window so that it outlives it: the callback holds a reference to this
    // flag.
    bool destroyed = false;
    auto window = windows_shell::MainWindow::create(*settings,
        windows_shell::MainWindow::Events { .resized = {}, .focused = {}, .moved = {}, .destroyed = [&] { destroyed = true; } });
    if (!window) {
        checks.expect(false, "the window is created", window.error().describe());
        return checks.finish();
    }
    (*window)->show(true);
    // Kept as a plain handle so that it can still be asked about after the window is gone.
    HWND const handle = (*window)->handle();

    checks.expect_equal(windows_shell::window_dpi(handle), expected_dpi, "the window's DPI");
    checks.expect_equal(static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE)), expected_style,
        "style: caption, system menu, minimize box, clipping, visible; no sizing border, no maximize box");
    checks.expect_equal(static_cast<DWORD>(GetWindowLongW(handle, GWL_EXSTYLE)), expected_extended_style,
        "extended style: window edge, accepts files, app window; not topmost");

    RECT client {};
    GetClientRect(handle, &client);
    auto const width = static_cast<unsigned>(client.right - client.left);
    auto const height = static_cast<unsigned>(client.bottom - client.top);
    // Multiplying before dividing keeps the fraction until the end, where it is dropped: 144 DPI
    // gives 705, and 120 DPI gives 587 from 587.5.
    checks.expect_equal(width, 470 * expected_dpi / 96, "client width: 470 logical pixels");
    checks.expect_equal(height, 730 * expected_dpi / 96, "client height: 730 logical pixels");

    checks.expect_equal(window_title(handle), std::string("vantaroks"), "the title");
    checks.expect(SendMessageW(handle, WM_GETICON, ICON_SMALL, 0) != 0, "the window icon is set");
    checks.expect(IsWindowVisible(handle) != FALSE, "the window is shown");
    // GetFocus sees just the calling thread's windows, so this must run on the thread that created
    // the window.
    checks.expect(GetFocus() == handle, "the window has the focus");

    // Closing it the way the user does destroys it and tells the shell.
    SendMessageW(handle, WM_CLOSE, 0, 0);
    // SendMessageW returns after the window procedure has handled the message, so no message loop
    // is needed. Both the callback and the dead handle are required, as either could happen
    // without the other.
    checks.expect(destroyed && !IsWindow(handle), "closing destroys the window and says so");
    return checks.finish();
}

} // namespace vantaroks::windows_tests
