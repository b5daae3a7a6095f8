#pragma once

// The window icon's pixels, decoded from icons/32x32.png when the program is
// built (host/tools/embed_icon.cpp), so the program never reads or decodes an
// image at run time.

#include <cstdint>
#include <span>

namespace vantaroks {

// 32 × 32 pixels of 8-bit R, G, B, A: 32 rows of 128 bytes, top row first.
[[nodiscard]] std::span<std::uint8_t const> window_icon_pixels();

} // namespace vantaroks
