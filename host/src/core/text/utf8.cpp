#include "text/utf8.h"

namespace vantaroks {

namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";

struct SequenceShape {
    std::size_t length = 0; // 0: the byte cannot start a sequence
    // The second byte's range is narrower than the ordinary continuation
    // range for some lead bytes: that is what rules out overlong forms,
    // surrogates and code points above U+10FFFF.
    std::uint8_t second_low = 0x80;
    std::uint8_t second_high = 0xBF;
};

SequenceShape shape_of(std::uint8_t lead)
{
    if (lead < 0x80)
        return { 1 };
    if (lead >= 0xC2 && lead <= 0xDF)
        return { 2 };
    if (lead == 0xE0)
        return { 3, 0xA0, 0xBF };
    if (lead == 0xED)
        return { 3, 0x80, 0x9F };
    if (lead >= 0xE1 && lead <= 0xEF)
        return { 3 };
    if (lead == 0xF0)
        return { 4, 0x90, 0xBF };
    if (lead >= 0xF1 && lead <= 0xF3)
        return { 4 };
    if (lead == 0xF4)
        return { 4, 0x80, 0x8F };
    return {};
}

Utf8Step decode_utf8_step(std::span<std::uint8_t const> bytes)
{
    SequenceShape const shape = shape_of(bytes[0]);
    if (shape.length == 0)
        return { std::nullopt, 1 };
    // Take continuation bytes while they fit; the first one that does not
    // fit ends the ill-formed subpart and starts the next sequence.
    std::size_t taken = 1;
    while (taken < shape.length && taken < bytes.size()) {
        std::uint8_t const byte = bytes[taken];
        std::uint8_t const low = taken == 1 ? shape.second_low : 0x80;
        std::uint8_t const high = taken == 1 ? shape.second_high : 0xBF;
        if (byte < low || byte > high)
            break;
        ++taken;
    }
    if (taken != shape.length)
        return { std::nullopt, taken };
    // The lead byte keeps 7, 5, 4 or 3 bits of the code point.
    constexpr std::uint8_t lead_bits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    char32_t code_point = bytes[0] & lead_bits[shape.length];
    for (std::size_t i = 1; i < shape.length; ++i)
        code_point = (code_point << 6) | (bytes[i] & 0x3F);
    return { code_point, taken };
}

std::span<std::uint8_t const> byte_view(std::string_view text)
{
    return { reinterpret_cast<std::uint8_t const*>(text.data()), text.size() };
}

} // namespace

Utf8Step decode_utf8_step(std::string_view bytes) { return decode_utf8_step(byte_view(bytes)); }

std::string to_valid_utf8(std::span<std::uint8_t const> bytes)
{
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        Utf8Step const step = decode_utf8_step(bytes.subspan(at));
        if (step.code_point)
            text.append(reinterpret_cast<char const*>(bytes.data() + at), step.length);
        else
            text += replacement_character;
        at += step.length;
    }
    return text;
}

std::string to_valid_utf8(std::string_view bytes)
{
    return to_valid_utf8(byte_view(bytes));
}

} // namespace vantaroks
