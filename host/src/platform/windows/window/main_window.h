#pragma once

// The application's one top-level window: its styles, its client area of
// the settings' logical size at the window's DPI, its icon and title.

#include "app_settings.h"
#include "result.h"

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>

namespace vantaroks::windows_shell {

class MainWindow {
public:
    struct Events {
        std::function<void(RECT client)> resized;
        std::function<void()> focused;
        std::function<void()> moved;
        std::function<void()> destroyed; // the window is gone: end the loop
    };

    // On the UI thread, after the process's DPI awareness is set. The window
    // is created hidden at the system's default position; show() shows it.
    [[nodiscard]] static Result<std::unique_ptr<MainWindow>> create(AppSettings const& settings, Events events);

    ~MainWindow();
    MainWindow(MainWindow const&) = delete;
    MainWindow& operator=(MainWindow const&) = delete;

    [[nodiscard]] HWND handle() const { return m_window; }
    void show(bool focus);
    [[nodiscard]] RECT client_rect() const;
    // Runs `task` from the message loop, after what is queued now; dropped
    // if the window goes first. On the UI thread.
    void post(std::function<void()> task);

private:
    explicit MainWindow(Events events) : m_events(std::move(events)) { }
    void fit_client_area(WindowSettings const& settings);
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

    Events m_events;
    HWND m_window = nullptr;
    HICON m_icon = nullptr;
    std::deque<std::function<void()>> m_posted;
};

// An icon from 32-bit RGBA pixels, top row first; nothing if the system
// refuses one.
[[nodiscard]] HICON icon_from_rgba(std::span<std::uint8_t const> rgba, int width, int height);

} // namespace vantaroks::windows_shell
