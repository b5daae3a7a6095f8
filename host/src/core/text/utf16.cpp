/*
 * Converts between UTF-16LE bytes, code points and UTF-8, putting U+FFFD where the input holds no
 * valid character. decode_utf16le and encode_utf8 make up one direction, with a string of code
 * points between them. encode_utf16le covers the other alone: it runs to_valid_utf8 before
 * decode_valid_utf8, which derives lengths from lead bytes without checking them.
 */
#include "text/utf16.h"

#include "text/utf8.h"

namespace vantaroks {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool is_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// `text` is valid UTF-8: to_valid_utf8 has already replaced what was not.
std::u32string decode_valid_utf8(std::string_view text)
{
    std::u32string code_points;
    code_points.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        auto const lead = static_cast<std::uint8_t>(text[at]);
        // In valid UTF-8 a lead byte is never a continuation byte (0x80 to 0xBF), so upper bounds
        // alone give the length.
        std::size_t const length = lead < 0x80 ? 1 : lead < 0xE0 ? 2
            : lead < 0xF0                                        ? 3
                                                                 : 4;
        // The lead's length marker is masked off, then each continuation byte adds six bits: E2 82
        // AC gives 0x2, 0x82 and finally 0x20AC.
        char32_t code_point = length == 1 ? lead
            : length == 2                 ? lead & 0x1Fu
            : length == 3                 ? lead & 0x0Fu
                                          : lead & 0x07u;
        for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
            code_point = (code_point << 6) | (static_cast<std::uint8_t>(text[at + i]) & 0x3Fu);
        code_points += code_point;
        at += length;
    }
    return code_points;
}

void append_unit(std::vector<std::uint8_t>& bytes, char32_t unit)
{
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
}

} // namespace

std::u32string decode_utf16le(std::span<std::uint8_t const> bytes)
{
    std::size_t const unit_count = bytes.size() / 2;
    auto unit_at = [&](std::size_t index) {
        return static_cast<char32_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
    };

    std::u32string code_points;
    code_points.reserve(unit_count);
    for (std::size_t i = 0; i < unit_count; ++i) {
        char32_t const unit = unit_at(i);
        if (is_high_surrogate(unit) && i + 1 < unit_count && is_low_surrogate(unit_at(i + 1))) {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra increment skips the low half, which would otherwise be read again as
            // unpaired.
            code_points += static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (unit_at(i + 1) - 0xDC00));
            ++i;
        } else if (is_surrogate(unit)) {
            // Only this unit is consumed, so an ordinary unit after a lone high surrogate is still
            // decoded by itself.
            code_points += replacement_character;
        } else {
            code_points += unit;
        }
    }
    return code_points;
}

std::string encode_utf8(std::u32string_view code_points)
{
    std::string text;
    text.reserve(code_points.size());
    for (char32_t code_point : code_points) {
        // This must precede the choice of length: a surrogate would otherwise take the three-byte
        // branch and produce ill-formed UTF-8.
        if (code_point > 0x10FFFF || is_surrogate(code_point))
            code_point = replacement_character;
        if (code_point < 0x80) {
            text += static_cast<char>(code_point);
        } else if (code_point < 0x800) {
            text += static_cast<char>(0xC0 | (code_point >> 6));
            text += static_cast<char>(0x80 | (code_point & 0x3F));
        } else if (code_point < 0x10000) {
            text += static_cast<char>(0xE0 | (code_point >> 12));
            text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code_point & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code_point >> 18));
            text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code_point & 0x3F));
        }
    }
    return text;
}

std::vector<std::uint8_t> encode_utf16le(std::string_view utf8)
{
    std::vector<std::uint8_t> bytes;
    // An upper bound: sequences of one to three bytes become one two-byte unit, and four bytes
    // become two units.
    bytes.reserve(utf8.size() * 2);
    for (char32_t const code_point : decode_valid_utf8(to_valid_utf8(utf8))) {
        if (code_point < 0x10000) {
            append_unit(bytes, code_point);
        } else {
            // The offset fits in 20 bits, ten for each surrogate: 0x1F600 leaves 0xF600, which
            // splits into 0x3D and 0x200 and gives D83D DE00.
            char32_t const offset = code_point - 0x10000;
            append_unit(bytes, 0xD800 + (offset >> 10));
            append_unit(bytes, 0xDC00 + (offset & 0x3FF));
        }
    }
    return bytes;
}

} // namespace vantaroks
