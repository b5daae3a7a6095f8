/*
 * Turns POSIX locale names into language tags by cutting off the suffixes, checking the language
 * and region by shape, and joining them with "-" in canonical case. Only the shape counts: no list
 * of real languages or regions is consulted.
 */
#include "text/language_tag.h"

#include "text/ascii_case.h"

#include <algorithm>
#include <iterator>

namespace vantaroks {
namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_language(std::string_view part)
{
    return part.size() >= 2 && part.size() <= 3 && std::ranges::all_of(part, is_ascii_letter);
}

// A region is two letters or, as in "es_419", three digits.
bool is_region(std::string_view part)
{
    return (part.size() == 2 && std::ranges::all_of(part, is_ascii_letter))
        || (part.size() == 3 && std::ranges::all_of(part, is_ascii_digit));
}

} // namespace

std::optional<std::string> language_tag_from_locale(std::string_view locale_name)
{
    // Codeset and modifier say how text is encoded, not which language it is.
    locale_name = locale_name.substr(0, locale_name.find('@'));
    // "de_DE.UTF-8@euro" is down to "de_DE" after both cuts.
    locale_name = locale_name.substr(0, locale_name.find('.'));

    auto const separator = locale_name.find('_');
    auto const language = locale_name.substr(0, separator);
    // "C" is too short and "POSIX" too long to pass, which is how names without a language drop
    // out.
    if (!is_language(language))
        return std::nullopt;

    std::string tag;
    std::ranges::transform(language, std::back_inserter(tag), ascii_lower);
    if (separator == std::string_view::npos)
        return tag;

    auto const region = locale_name.substr(separator + 1);
    // A separator with nothing valid behind it, as in "de_", rejects the whole name instead of
    // falling back to "de".
    if (!is_region(region))
        return std::nullopt;
    tag += '-';
    // Digits pass through unchanged, so "es_419" becomes "es-419".
    std::ranges::transform(region, std::back_inserter(tag), to_upper);
    return tag;
}

std::optional<std::string> first_language_tag(std::span<std::string_view const> locale_names)
{
    for (auto const name : locale_names)
        if (auto tag = language_tag_from_locale(name))
            return tag;
    return std::nullopt;
}

} // namespace vantaroks
