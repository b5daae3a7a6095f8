#include "link_scope.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>
#include <optional>

namespace vantaroks {

namespace {

constexpr std::array<std::string_view, 4> prefixes { "mailto:", "tel:", "http://", "https://" };

// \w of the expression: alphabetic characters, marks, decimal digits,
// connector punctuation and the two zero-width joiners.
bool is_word_character(UChar32 c)
{
    constexpr std::uint32_t word_categories = U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK;
    if (c < 0)
        return false;
    return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) || (U_GET_GC_MASK(c) & word_categories) != 0 || c == 0x200C
        || c == 0x200D;
}

// The character that starts at `at`, moving `at` past it; a negative value
// for bytes that are not UTF-8. Nothing at the end of the text.
std::optional<UChar32> next_character(std::string_view text, std::size_t& at)
{
    if (at >= text.size())
        return std::nullopt;
    // ICU's lengths are 32-bit; one character never takes more than 4 bytes.
    auto const length = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - at, 16));
    auto const* bytes = reinterpret_cast<std::uint8_t const*>(text.data() + at);
    std::int32_t offset = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, offset, length, c);
    at += static_cast<std::size_t>(offset);
    return c;
}

} // namespace

bool LinkScope::admits(std::string_view address) const
{
    // No prefix is the start of another, so at most one applies.
    for (std::string_view const prefix : prefixes) {
        if (!address.starts_with(prefix))
            continue;
        std::size_t at = prefix.size();
        // \w+ may give back all but its first character to ".+", so one word
        // character followed by anything but a line feed is a match, and
        // nothing else is.
        std::optional<UChar32> const first = next_character(address, at);
        if (!first || !is_word_character(*first))
            return false;
        std::optional<UChar32> const second = next_character(address, at);
        return second && *second != U'\n';
    }
    return false;
}

} // namespace vantaroks
