#include "link_scope.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace vantaroks {

LinkScope::LinkScope(std::unique_ptr<icu::RegexPattern> pattern, std::string_view expression)
    : m_pattern(std::move(pattern)), m_expression(expression)
{
}

LinkScope::LinkScope(LinkScope&&) noexcept = default;
LinkScope& LinkScope::operator=(LinkScope&&) noexcept = default;
LinkScope::~LinkScope() = default;

Result<LinkScope> LinkScope::compile(std::string_view expression)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse_error {};
    icu::UnicodeString const source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(expression.data(), static_cast<std::int32_t>(expression.size())));
    // By default ICU's "." also stops at CR, NEL and the Unicode line and
    // paragraph separators; the link scope's "." stops at a line feed only.
    std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(source, UREGEX_UNIX_LINES, parse_error, status));
    if (U_FAILURE(status) || !pattern)
        return SystemError { static_cast<std::uint32_t>(status),
            "compiling the link scope " + std::string(expression) + ": " + u_errorName(status) };
    return LinkScope(std::move(pattern), expression);
}

bool LinkScope::admits(std::string_view address) const
{
    // ICU indexes text with 32-bit lengths; nothing that long is an address.
    if (address.size() > static_cast<std::size_t>(INT32_MAX / 2))
        return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString const text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(address.data(), static_cast<std::int32_t>(address.size())));
    std::unique_ptr<icu::RegexMatcher> matcher(m_pattern->matcher(text, status));
    if (U_FAILURE(status) || !matcher)
        return false;
    bool const found = matcher->find(status);
    return U_SUCCESS(status) && found;
}

} // namespace vantaroks
