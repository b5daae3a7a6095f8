#pragma once

// The page's own background colour (the dashboard's #0F172A), shown by the
// window and the web view before the page paints, so the window never
// flashes white while it starts.

#include <cstdint>

namespace vantaroks::windows_shell {

struct PageBackground {
    static constexpr std::uint8_t red = 0x0F;
    static constexpr std::uint8_t green = 0x17;
    static constexpr std::uint8_t blue = 0x2A;
};

} // namespace vantaroks::windows_shell
