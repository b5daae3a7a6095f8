/*
 * Walks a stylesheet's text for font-family declarations and either collects the names in them or
 * rewrites their lists. Both public functions share one walker, which steps over strings, comments
 * and @font-face blocks and hands a callback the range of each value; the value is then split into
 * families that remember how they were written. Ranges are offsets into the original text, so a
 * rewrite can copy the stretches between them verbatim. A value that cannot be split is passed
 * over: its names are not listed and its text stays.
 */
#include "font_family_lists.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace vantaroks {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equal_ignoring_ascii_case(text.substr(0, prefix.size()), prefix);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

// Bytes from 0x80 up count as name characters, so names in UTF-8 pass through whole without being
// decoded.
bool is_name_character(char c)
{
    auto const byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
        || byte >= 0x80;
}

// Keywords the web engine resolves itself rather than asking for a family of
// that name: its generic families (through its own settings) and the
// CSS-wide keywords. `system-ui` and the `ui-` names are not among them: the
// Linux engine asks the font matcher for them by name like any family.
bool is_keyword(std::string_view word)
{
    static constexpr std::array keywords { "serif", "sans-serif", "cursive", "fantasy", "monospace", "inherit",
        "initial", "unset", "revert", "revert-layer", "default" };
    // Whatever follows the -webkit- prefix, the word counts as a keyword, so it is neither listed
    // nor dropped.
    return starts_with_ignoring_ascii_case(word, "-webkit-")
        || std::any_of(keywords.begin(), keywords.end(), [&](char const* k) { return equal_ignoring_ascii_case(word, k); });
}

// `written` is a view into the stylesheet, so a Family must not outlive that text; `name` is a
// copy of its own.
struct Family {
    std::string_view written; // as in the stylesheet, without the spaces around it
    std::string name;         // empty for a keyword
};

// Reads one trimmed list item. Nothing means the item is not understood, and the caller then gives
// up on the whole value: an empty item (as in `a,,b`), an empty or unclosed quoted name, or an
// unquoted character that is not a name character.
std::optional<Family> family_of(std::string_view item)
{
    if (item.empty())
        return std::nullopt;
    if (item.front() == '"' || item.front() == '\'') {
        if (item.size() < 2 || item.back() != item.front())
            return std::nullopt;
        auto const inner = item.substr(1, item.size() - 2);
        if (inner.find_first_of("\"'") != std::string_view::npos || inner.empty())
            return std::nullopt;
        return Family { item, std::string(inner) };
    }
    std::string name;
    std::size_t words = 0;
    for (std::size_t i = 0; i < item.size();) {
        if (is_space(item[i])) {
            ++i;
            continue;
        }
        auto const start = i;
        while (i < item.size() && !is_space(item[i])) {
            if (!is_name_character(item[i]))
                return std::nullopt;
            ++i;
        }
        // Runs of white space collapse to one space: `Noto   Sans` gets the name "Noto Sans",
        // while `written` keeps the spacing of the stylesheet.
        if (!name.empty())
            name += ' ';
        name += item.substr(start, i - start);
        ++words;
    }
    // A keyword counts only when it stands alone and unquoted: a quoted "serif" has already
    // returned above as a name, and `serif pro` is a name of two words.
    if (words == 1 && is_keyword(name))
        return Family { item, {} };
    return Family { item, std::move(name) };
}

// The families of one declaration's value; nothing when the value holds what
// this reading does not take apart.
std::optional<std::vector<Family>> families_of(std::string_view value)
{
    std::vector<Family> families;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        // One step past the end a comma is supplied, so the last item is closed by the same branch
        // as the others. If a quote is still open at that step, the value is given up instead.
        char const c = i < value.size() ? value[i] : ',';
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else if (c == '\\' || i == value.size())
                return std::nullopt;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ',') {
            auto family = family_of(trimmed(value.substr(start, i - start)));
            if (!family)
                return std::nullopt;
            families.push_back(std::move(*family));
            start = i + 1;
        } else if (c == '\\' || c == '(' || c == ')' || c == '!' || c == '/' || c == '{' || c == '}') {
            // Outside quotes, `/` may open a comment, `(` belongs to a function such as var(), and
            // `!` to !important; splitting at commas would misread these.
            return std::nullopt;
        }
    }
    return families;
}

// Past the string or block that starts at `at`; the end of the text when it
// is not closed.
std::size_t past_string(std::string_view css, std::size_t at)
{
    char const quote = css[at];
    for (std::size_t i = at + 1; i < css.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote does not end the string.
        if (css[i] == '\\')
            ++i;
        else if (css[i] == quote)
            return i + 1;
    }
    return css.size();
}

std::size_t past_comment(std::string_view css, std::size_t at)
{
    auto const end = css.find("*/", at + 2);
    return end == std::string_view::npos ? css.size() : end + 2;
}

// Counts braces outside strings and comments, so a nested block or a quoted `}` does not end the
// block early. `open` must be the index of a `{`, which brings the depth to 1 before any `}` is
// counted.
std::size_t past_block(std::string_view css, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < css.size();) {
        char const c = css[i];
        if (c == '"' || c == '\'') {
            i = past_string(css, i);
            continue;
        }
        if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            i = past_comment(css, i);
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return i + 1;
        ++i;
    }
    return css.size();
}

// The value of the declaration whose name ends at `name_end`, when the name
// is a property's (after `{` or `;`, before `:`): from after the colon to the
// `;` or `}` that ends it.
struct Span {
    std::size_t begin;
    std::size_t end;
};

std::optional<Span> declaration_value(std::string_view css, std::size_t name_begin, std::size_t name_end)
{
    auto before = name_begin;
    while (before > 0 && is_space(css[before - 1]))
        --before;
    // The start of the text counts as well, as in a bare list of declarations. After anything
    // else, such as the end of a comment, the name is not read as a property.
    if (before > 0 && css[before - 1] != '{' && css[before - 1] != ';')
        return std::nullopt;
    auto colon = name_end;
    while (colon < css.size() && is_space(css[colon]))
        ++colon;
    if (colon >= css.size() || css[colon] != ':')
        return std::nullopt;
    auto end = colon + 1;
    while (end < css.size() && css[end] != ';' && css[end] != '}') {
        // Strings are passed whole, so a `;` or `}` inside quotes does not end the value.
        if (css[end] == '"' || css[end] == '\'')
            end = past_string(css, end);
        else
            ++end;
    }
    return Span { colon + 1, std::min(end, css.size()) };
}

// Calls `visit` with the value of every font-family declaration outside
// @font-face rules, in order.
template<typename Visit>
void for_each_font_family_value(std::string_view css, Visit&& visit)
{
    constexpr std::string_view property = "font-family";
    for (std::size_t i = 0; i < css.size();) {
        char const c = css[i];
        if (c == '"' || c == '\'') {
            i = past_string(css, i);
        } else if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
            i = past_comment(css, i);
        } else if (c == '@' && starts_with_ignoring_ascii_case(css.substr(i + 1), "font-face")) {
            // Inside @font-face the property defines a family's name rather than asking for a
            // font, so the whole block is passed over.
            auto const open = css.find('{', i);
            i = open == std::string_view::npos ? css.size() : past_block(css, open);
        } else if (starts_with_ignoring_ascii_case(css.substr(i), property) && (i == 0 || !is_name_character(css[i - 1]))
            && (i + property.size() == css.size() || !is_name_character(css[i + property.size()]))) {
            // The name characters on either side were ruled out above, so `--font-family` and
            // `font-family-x` do not get here.
            auto const value = declaration_value(css, i, i + property.size());
            if (!value) {
                i += property.size();
                continue;
            }
            visit(*value);
            // Going on from the value's end keeps the ranges in rising order and free of overlap,
            // which the rewriting below relies on when it copies the text between them.
            i = value->end;
        } else {
            ++i;
        }
    }
}

} // namespace

std::vector<std::string> named_font_families(std::string_view css)
{
    std::vector<std::string> names;
    for_each_font_family_value(css, [&](Span value) {
        auto const families = families_of(css.substr(value.begin, value.end - value.begin));
        if (!families)
            return;
        // Names are compared exactly, so `Arial` and `arial` are listed as two.
        for (auto const& family : *families)
            if (!family.name.empty() && std::find(names.begin(), names.end(), family.name) == names.end())
                names.push_back(family.name);
    });
    return names;
}

std::string without_absent_font_families(
    std::string_view css, std::function<bool(std::string_view family)> const& is_absent)
{
    std::string narrowed;
    narrowed.reserve(css.size());
    // Source text before this offset has been dealt with, either copied or replaced; the remainder
    // is appended after the walk.
    std::size_t copied = 0;
    for_each_font_family_value(css, [&](Span value) {
        auto const written = css.substr(value.begin, value.end - value.begin);
        auto const families = families_of(written);
        if (!families)
            return;
        std::vector<std::string_view> kept;
        // An empty name marks a keyword, which is kept without asking `is_absent`.
        for (auto const& family : *families)
            if (family.name.empty() || !is_absent(family.name))
                kept.push_back(family.written);
        // With Foo absent, `Foo, serif` narrows to `serif`, but `Foo, monospace` stays as written.
        // A quoted "monospace" still has its quotes here and does not match.
        if (kept.size() == families->size() || kept.empty()
            || (kept.size() == 1 && equal_ignoring_ascii_case(kept.front(), "monospace")))
            return;
        auto const inner = trimmed(written);
        // Both views point into the same text, so the pointer difference is the number of leading
        // spaces trimmed off. Those spaces, and the trailing ones, stay in the output.
        auto const inner_begin = value.begin + static_cast<std::size_t>(inner.data() - written.data());
        narrowed.append(css.substr(copied, inner_begin - copied));
        // Kept items are joined by a bare comma: with B absent, `A, B, C` becomes `A,C`.
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if (k > 0)
                narrowed += ',';
            narrowed.append(kept[k]);
        }
        copied = inner_begin + inner.size();
    });
    narrowed.append(css.substr(copied));
    return narrowed;
}

} // namespace vantaroks
