#pragma once

// Which addresses the page may hand to the system's default handler: web,
// mail and telephone addresses whose prefix is followed by a word character
// and at least one more character.

#include <string_view>

namespace vantaroks {

// The rule as the page's refusals quote it. \w is the Unicode word class and
// "." any character but a line feed.
inline constexpr std::string_view link_scope_expression = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

class LinkScope {
public:
    // Whether the expression finds a match in the address (UTF-8). Decided
    // by the first three characters after the prefix at most, so the answer
    // takes the same time for an address of any length and cannot fail: a
    // backtracking matcher runs out of stack on a long word run, and its
    // error must never pass for a "no". Bytes that are not UTF-8 count as
    // characters that are neither word characters nor line feeds, as
    // U+FFFD would. Safe to call from several threads at once.
    [[nodiscard]] bool admits(std::string_view address) const;

    [[nodiscard]] std::string_view expression() const { return link_scope_expression; }
};

} // namespace vantaroks
