/*
 * Turns percent escapes into raw bytes in one left-to-right pass, so a decoded byte is never read
 * again as the start of another escape.
 */
#include "requests/percent_decoding.h"

#include <optional>

namespace vantaroks {

namespace {

std::optional<int> hex_digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

} // namespace

std::string percent_decode(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 2 < text.size()) {
            auto const high = hex_digit_value(text[at + 1]);
            auto const low = hex_digit_value(text[at + 2]);
            if (high && low) {
                // "%2F" gives 2 * 16 + 15 = 47, the byte "/"; this skip of two and the loop's own
                // step pass the whole escape.
                bytes += static_cast<char>(*high * 16 + *low);
                at += 2;
                continue;
            }
        }
        bytes += text[at];
    }
    return bytes;
}

} // namespace vantaroks
