// The link scope against two references: the rule written out plainly (any
// input), and the expression itself run by ICU's regular-expression engine
// (inputs short enough for its backtracking stack). Some inputs are blown up
// into very long runs, where the engine gives up and the rule must not.

#include "invariant.h"
#include "link_scope_reference.h"
#include "services/link_scope.h"

#include <unicode/regex.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using namespace vantaroks;
using namespace vantaroks::fuzzing;

namespace {

constexpr std::size_t regex_input_limit = 2048;
constexpr std::size_t long_run_bytes = 150'000;
constexpr std::array<std::string_view, 4> prefixes { "mailto:", "tel:", "http://", "https://" };

std::unique_ptr<icu::RegexPattern> const& expression()
{
    static std::unique_ptr<icu::RegexPattern> const pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        UParseError parse_error {};
        std::string_view const source = link_scope_expression;
        std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
            icu::UnicodeString::fromUTF8(icu::StringPiece(source.data(), static_cast<std::int32_t>(source.size()))),
            UREGEX_UNIX_LINES, parse_error, status));
        require(U_SUCCESS(status) && compiled, "the expression compiles");
        return compiled;
    }();
    return pattern;
}

bool regex_admits(std::string_view address)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString const text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(address.data(), static_cast<std::int32_t>(address.size())));
    std::unique_ptr<icu::RegexMatcher> matcher(expression()->matcher(text, status));
    require(U_SUCCESS(status) && matcher, "the regular-expression reference starts");
    bool const found = matcher->find(status);
    require(U_SUCCESS(status), "the regular-expression reference answers");
    return found;
}

// The first byte says how the rest becomes an address: as it stands, behind
// one of the prefixes, or (one time in four) behind a prefix with its middle
// repeated into a run of some hundred thousand bytes.
void address_from(std::uint8_t const* data, std::size_t size, std::string& address)
{
    address.clear();
    if (size == 0)
        return;
    std::uint8_t const shape = data[0];
    std::string_view const rest(reinterpret_cast<char const*>(data + 1), size - 1);
    std::string_view const prefix = prefixes[(shape >> 2) % prefixes.size()];
    if ((shape & 3) == 0) {
        address += rest;
        return;
    }
    address += prefix;
    if ((shape & 3) != 3) {
        address += rest;
        return;
    }
    std::size_t const cut = rest.size() / 3;
    std::string_view const run = rest.substr(cut, std::max<std::size_t>(1, rest.size() / 3));
    address += rest.substr(0, cut);
    if (run.empty())
        return;
    while (address.size() < long_run_bytes)
        address += run;
    address += rest.substr(std::min(rest.size(), cut + run.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    // Kept from run to run, for the same reason as the reference's buffer.
    static std::string address;
    address_from(data, size, address);
    bool const admitted = LinkScope {}.admits(address);
    require(admitted == reference_admits(address), "the link scope agrees with the plain rule");
    if (address.size() <= regex_input_limit)
        require(admitted == regex_admits(address), "the link scope agrees with the expression");
    return 0;
}
