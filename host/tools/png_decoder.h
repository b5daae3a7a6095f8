#pragma once

// A deliberately narrow PNG reader for the build, on libpng: 8-bit RGBA, not
// interlaced. Every other kind of PNG is refused with a message that says
// what the file is, so a re-exported icon in another pixel format stops the
// build instead of embedding garbage.

#include "result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vantaroks {

struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels; // R, G, B, A; rows of width * 4 bytes, top row first
};

[[nodiscard]] Result<RgbaImage> decode_rgba_png(std::span<std::uint8_t const> file);

} // namespace vantaroks
