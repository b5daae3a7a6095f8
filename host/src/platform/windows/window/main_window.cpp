#include "window/main_window.h"

#include "web_view/page_background.h"
#include "wide_text.h"
#include "window/dpi_awareness.h"
#include "window/window_style.h"

#include <dwmapi.h>
#include <shellapi.h>

#include <cstring>
#include <cwchar>

namespace vantaroks::windows_shell {
namespace {

constexpr wchar_t window_class_name[] = L"vantaroks.main";
// The executable's icon group (see vantaroks.rc), for the class: Explorer
// and the task switcher show it before the window sets its own.
constexpr WORD application_icon_id = 32512;
// Announces one task of MainWindow::post.
constexpr UINT posted_task_message = WM_APP + 1;

using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// The frame's thickness depends on the DPI; the call that knows exists only
// on Windows 10 1607 and later.
RECT window_rect_for_client(RECT client, WindowStyle const& style, unsigned dpi)
{
    auto const adjust_for_dpi = reinterpret_cast<AdjustWindowRectExForDpiFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (!adjust_for_dpi || !adjust_for_dpi(&client, style.style, FALSE, style.extended, dpi))
        AdjustWindowRectEx(&client, style.style, FALSE, style.extended);
    return client;
}

// The caption follows the system's app theme ("dark" in Settings >
// Personalisation > Colours); a missing value means light, as on systems
// that predate the choice.
bool system_prefers_dark_apps()
{
    DWORD light = 1;
    DWORD size = sizeof light;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size)
        != ERROR_SUCCESS)
        return false;
    return light == 0;
}

void follow_system_theme(HWND window)
{
    // The attribute's number before Windows 10 20H1 was 19; systems older
    // than either refuse both and keep the light caption.
    constexpr DWORD immersive_dark_mode = 20;
    constexpr DWORD immersive_dark_mode_before_20h1 = 19;
    BOOL const dark = system_prefers_dark_apps() ? TRUE : FALSE;
    if (FAILED(DwmSetWindowAttribute(window, immersive_dark_mode, &dark, sizeof dark)))
        DwmSetWindowAttribute(window, immersive_dark_mode_before_20h1, &dark, sizeof dark);
}

// What the window shows before the web view paints: the page's background.
// One brush for the class, for the life of the process.
HBRUSH page_background_brush()
{
    static HBRUSH const brush
        = CreateSolidBrush(RGB(page_background.red, page_background.green, page_background.blue));
    return brush;
}

} // namespace

HICON icon_from_rgba(std::span<std::uint8_t const> rgba, int width, int height)
{
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return nullptr;
    BITMAPV5HEADER header {};
    header.bV5Size = sizeof header;
    header.bV5Width = width;
    header.bV5Height = -height; // top row first
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;

    void* bits = nullptr;
    HDC const screen = GetDC(nullptr);
    HBITMAP const color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO const*>(&header), DIB_RGB_COLORS,
        &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color)
        return nullptr;
    auto* bgra = static_cast<std::uint8_t*>(bits);
    for (std::size_t at = 0; at < rgba.size(); at += 4) {
        bgra[at] = rgba[at + 2];
        bgra[at + 1] = rgba[at + 1];
        bgra[at + 2] = rgba[at];
        bgra[at + 3] = rgba[at + 3];
    }
    // The alpha channel decides; the mask is there because an icon needs one.
    HBITMAP const mask = CreateBitmap(width, height, 1, 1, nullptr);
    ICONINFO info {};
    info.fIcon = TRUE;
    info.hbmColor = color;
    info.hbmMask = mask;
    HICON const icon = mask ? CreateIconIndirect(&info) : nullptr;
    if (mask)
        DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

Result<std::unique_ptr<MainWindow>> MainWindow::create(AppSettings const& settings, Events events)
{
    HINSTANCE const instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class {};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(application_icon_id));
    window_class.hbrBackground = page_background_brush();
    window_class.lpszClassName = window_class_name;
    if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return SystemError { static_cast<std::uint32_t>(GetLastError()), "registering the window class" };

    std::unique_ptr<MainWindow> window(new MainWindow(std::move(events)));
    auto const style = window_style(settings.window);
    auto const title = to_wide(settings.window.title);
    HWND const created = CreateWindowExW(style.extended, window_class_name, title.c_str(), style.style,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, window.get());
    if (!created)
        return SystemError { static_cast<std::uint32_t>(GetLastError()), "creating the window" };

    follow_system_theme(created);
    window->fit_client_area(settings.window);
    window->m_icon = icon_from_rgba(settings.window_icon.rgba, WindowIcon::width, WindowIcon::height);
    if (window->m_icon) {
        SendMessageW(created, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(window->m_icon));
        SendMessageW(created, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(window->m_icon));
    }
    return window;
}

MainWindow::~MainWindow()
{
    if (m_window) {
        // Destroyed by its owner rather than by the user: no one is told.
        m_events = {};
        DestroyWindow(m_window);
    }
    if (m_icon)
        DestroyIcon(m_icon);
}

void MainWindow::fit_client_area(WindowSettings const& settings)
{
    unsigned const dpi = window_dpi(m_window);
    auto const size = client_size_at(settings, dpi);
    auto const style = WindowStyle { static_cast<std::uint32_t>(GetWindowLongW(m_window, GWL_STYLE)),
        static_cast<std::uint32_t>(GetWindowLongW(m_window, GWL_EXSTYLE)) };
    RECT const frame = window_rect_for_client(RECT { 0, 0, size.width, size.height }, style, dpi);
    SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::show(bool focus)
{
    ShowWindow(m_window, focus ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (focus) {
        SetForegroundWindow(m_window);
        SetFocus(m_window);
    }
    UpdateWindow(m_window);
}

RECT MainWindow::client_rect() const
{
    RECT client {};
    GetClientRect(m_window, &client);
    return client;
}

void MainWindow::post(std::function<void()> task)
{
    m_posted.push_back(std::move(task));
    PostMessageW(m_window, posted_task_message, 0, 0);
}

LRESULT CALLBACK MainWindow::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW const*>(lparam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->handle_message(message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT MainWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case posted_task_message:
        if (!m_posted.empty()) {
            auto task = std::move(m_posted.front());
            m_posted.pop_front();
            task();
        }
        return 0;
    case WM_SIZE:
        if (m_events.resized && wparam != SIZE_MINIMIZED)
            m_events.resized(client_rect());
        break;
    case WM_SETFOCUS:
        if (m_events.focused)
            m_events.focused();
        break;
    case WM_MOVE:
        if (m_events.moved)
            m_events.moved();
        break;
    case WM_SETTINGCHANGE:
        if (lparam && std::wcscmp(reinterpret_cast<wchar_t const*>(lparam), L"ImmersiveColorSet") == 0)
            follow_system_theme(m_window);
        break;
    case WM_DROPFILES:
        // The frame accepts files, as the settings say, and the page has no
        // use for them: the drop is taken and has no effect.
        DragFinish(reinterpret_cast<HDROP>(wparam));
        return 0;
    case WM_DPICHANGED: {
        // Moved to a monitor of another scale: the system suggests the frame
        // that keeps the client area's logical size.
        auto const* suggested = reinterpret_cast<RECT const*>(lparam);
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY: {
        auto destroyed = std::move(m_events.destroyed);
        m_events = {};
        if (destroyed)
            destroyed();
        return 0;
    }
    case WM_NCDESTROY: {
        HWND const window = m_window;
        m_window = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        return DefWindowProcW(window, message, wparam, lparam);
    }
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wparam, lparam);
}

} // namespace vantaroks::windows_shell
