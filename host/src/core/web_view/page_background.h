#pragma once

// The page's own background colour (the dashboard's). The window and its web
// view are painted with it before the page's first frame, so that starting
// shows no other colour.

#include <cstdint>

namespace vantaroks {

struct RgbColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

inline constexpr RgbColour page_background { 0x0F, 0x17, 0x2A };

} // namespace vantaroks
