#pragma once

// The user's UI language as the web view wants it: a BCP 47 tag, so the
// page's number formatting follows the user's language.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantaroks {

// A POSIX locale name, language[_territory][.codeset][@modifier], as a BCP 47
// tag: "de_DE.UTF-8" → "de-DE", "fr" → "fr". Nothing for the names that
// carry no language ("C", "POSIX", "C.UTF-8") or that are malformed.
[[nodiscard]] std::optional<std::string> language_tag_from_locale(std::string_view locale_name);

// The tag of the first name that has one, in the order of preference given.
[[nodiscard]] std::optional<std::string> first_language_tag(std::span<std::string_view const> locale_names);

} // namespace vantaroks
