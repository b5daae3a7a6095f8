/*
 * Makes one pass over the text after its UTF-8 has been repaired, copying all but the unpaired
 * surrogate escapes. Outside an escape it moves by one byte, otherwise by a whole escape or
 * surrogate pair, so it never starts reading in the middle of one.
 */
#include "bridge/json_text_repair.h"

#include "text/utf8.h"

#include <optional>

namespace vantaroks {

namespace {

constexpr std::string_view escaped_replacement = "\\ufffd";

// The code unit of a "\uXXXX" escape starting at `at`, if one stands there.
std::optional<unsigned> unicode_escape_at(std::string_view text, std::size_t at)
{
    // The length test comes first, so a position at or near the end of the text is never indexed.
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        return std::nullopt;
    unsigned unit = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        char const c = text[i];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool is_high_surrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

std::string repair_json_text(std::string_view json_text)
{
    std::string const valid = to_valid_utf8(json_text);
    std::string_view const text = valid;

    std::string repaired;
    // A replacement is six characters, as long as the escape it stands for, so the result never
    // outgrows this.
    repaired.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '\\') {
            repaired += text[at++];
            continue;
        }
        std::optional<unsigned> const unit = unicode_escape_at(text, at);
        if (!unit) {
            // Any other escape is two characters; copying both keeps an
            // escaped backslash from being read as the start of an escape.
            repaired += text.substr(at, 2);
            // After a lone backslash at the very end, substr yields one character and the position
            // passes the end, which stops the loop.
            at += 2;
            continue;
        }
        if (is_high_surrogate(*unit)) {
            std::optional<unsigned> const next = unicode_escape_at(text, at + 6);
            if (next && is_low_surrogate(*next)) {
                repaired += text.substr(at, 12);
                at += 12;
                continue;
            }
        }
        if (is_high_surrogate(*unit) || is_low_surrogate(*unit))
            repaired += escaped_replacement;
        else
            repaired += text.substr(at, 6);
        at += 6;
    }
    return repaired;
}

} // namespace vantaroks
