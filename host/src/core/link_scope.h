#pragma once

// Which addresses the page may hand to the system's default handler: web,
// mail and telephone addresses whose prefix is followed by a word character
// and at least one more character.

#include "result.h"

#include <memory>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace vantaroks {

inline constexpr std::string_view link_scope_expression = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

class LinkScope {
public:
    // Compiles the expression once: case-sensitive, "." matching anything
    // but a line feed, \w the Unicode word class.
    [[nodiscard]] static Result<LinkScope> compile(std::string_view expression = link_scope_expression);

    LinkScope(LinkScope&&) noexcept;
    LinkScope& operator=(LinkScope&&) noexcept;
    ~LinkScope();

    // Whether the expression finds a match in the address (UTF-8). Safe to
    // call from several threads at once: each call uses its own matcher.
    [[nodiscard]] bool admits(std::string_view address) const;

    [[nodiscard]] std::string_view expression() const { return m_expression; }

private:
    LinkScope(std::unique_ptr<icu::RegexPattern> pattern, std::string_view expression);

    std::unique_ptr<icu::RegexPattern> m_pattern;
    std::string m_expression;
};

} // namespace vantaroks
