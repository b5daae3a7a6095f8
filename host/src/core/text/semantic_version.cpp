#include "text/semantic_version.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace vantaroks {
namespace {

SystemError invalid(std::string_view text, std::string_view why)
{
    return SystemError { 0, "\"" + std::string(text) + "\" is not a semantic version: " + std::string(why) };
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_identifier_char(char c)
{
    return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

bool all_digits(std::string_view part) { return std::ranges::all_of(part, is_digit); }

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        auto const at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// A version number: "0", or digits without a leading zero, small enough to hold.
bool parse_number(std::string_view part, unsigned& number)
{
    if (part.empty() || !all_digits(part) || (part.size() > 1 && part.front() == '0'))
        return false;
    unsigned long long value = 0;
    for (char c : part) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > std::numeric_limits<unsigned>::max())
            return false;
    }
    number = static_cast<unsigned>(value);
    return true;
}

// Pre-release identifiers that are numeric compare as numbers, so they may not
// carry leading zeros; build identifiers are opaque and may.
bool valid_identifiers(std::string_view dotted, bool numeric_without_leading_zero)
{
    for (auto const identifier : split(dotted, '.')) {
        if (identifier.empty())
            return false;
        for (char c : identifier) {
            if (!is_identifier_char(c))
                return false;
        }
        if (numeric_without_leading_zero && identifier.size() > 1 && identifier.front() == '0'
            && all_digits(identifier))
            return false;
    }
    return true;
}

// Removes the first `separator` and all after it from `rest`, and returns
// what came after it; nothing when `rest` has no `separator`.
std::optional<std::string_view> cut_off_after(std::string_view& rest, char separator)
{
    auto const at = rest.find(separator);
    if (at == std::string_view::npos)
        return std::nullopt;
    auto const after = rest.substr(at + 1);
    rest = rest.substr(0, at);
    return after;
}

} // namespace

Result<SemanticVersion> parse_semantic_version(std::string_view text)
{
    SemanticVersion version;
    std::string_view rest = text;

    // "+" cannot occur before the build part, and "-" cannot occur in the
    // numbers, so the first of each marks where its part starts.
    if (auto const build = cut_off_after(rest, '+')) {
        if (!valid_identifiers(*build, false))
            return invalid(text, "bad build metadata");
        version.build = std::string(*build);
    }
    if (auto const pre_release = cut_off_after(rest, '-')) {
        if (!valid_identifiers(*pre_release, true))
            return invalid(text, "bad pre-release");
        version.pre_release = std::string(*pre_release);
    }

    auto const numbers = split(rest, '.');
    if (numbers.size() != 3)
        return invalid(text, "expected MAJOR.MINOR.PATCH");
    if (!parse_number(numbers[0], version.major) || !parse_number(numbers[1], version.minor)
        || !parse_number(numbers[2], version.patch))
        return invalid(text, "each of MAJOR, MINOR and PATCH must be a number without leading zeros");
    return version;
}

} // namespace vantaroks
