#pragma once

// The Win32 styles that the window settings give. Kept apart from window
// creation so the mapping can be checked on its own.

#include "app_settings.h"

#include <cstdint>

namespace vantaroks::windows_shell {

struct WindowStyle {
    std::uint32_t style = 0;
    std::uint32_t extended = 0;
};

// The styles to create the window with; WS_VISIBLE comes when it is shown.
[[nodiscard]] WindowStyle window_style(WindowSettings const& settings);

// The client area's size in physical pixels at `dpi` (96 is 100 %).
struct ClientSize {
    int width = 0;
    int height = 0;
};
[[nodiscard]] ClientSize client_size_at(WindowSettings const& settings, unsigned dpi);

} // namespace vantaroks::windows_shell
