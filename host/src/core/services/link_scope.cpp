#include "services/link_scope.h"

#include "services/word_class.h"
#include "text/utf8.h"

#include <array>

namespace vantaroks {

namespace {

constexpr std::array<std::string_view, 4> prefixes { "mailto:", "tel:", "http://", "https://" };

} // namespace

bool LinkScope::admits(std::string_view address) const
{
    // No prefix is the start of another, so at most one applies.
    for (std::string_view const prefix : prefixes) {
        if (!address.starts_with(prefix))
            continue;
        // \w+ may give back all but its first character to ".+", so one word
        // character followed by anything but a line feed is a match, and
        // nothing else is.
        std::string_view const rest = address.substr(prefix.size());
        if (rest.empty())
            return false;
        Utf8Step const first = decode_utf8_step(rest);
        if (!first.code_point || !is_word_character(*first.code_point))
            return false;
        // The next character is a line feed only if its first byte is one:
        // no longer sequence, well-formed or not, starts with that byte.
        std::string_view const after = rest.substr(first.length);
        return !after.empty() && after.front() != '\n';
    }
    return false;
}

} // namespace vantaroks
