#pragma once

// The font-family lists of a stylesheet, read and narrowed as text.
//
// A web engine walks a list in order and takes, for each character, the first
// family that is installed and has it. A family the machine does not have at
// all is only a cost: the engine asks the system's font matcher about it again
// for every text size and weight in use. Leaving such families out of the
// stylesheet the web view is served keeps every chosen font and drops the
// asking; which families are absent is for the caller to say, from the
// machine's own fonts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks {

// The families the stylesheet's font-family declarations name, each once, in
// the order first met: quoted names unquoted, unquoted names with their words
// joined by one space. Generic families (sans-serif, monospace...) are not
// names and are not listed; neither are the families of @font-face rules.
[[nodiscard]] std::vector<std::string> named_font_families(std::string_view css);

// The stylesheet with every named family for which `is_absent` holds left out
// of each font-family declaration, and nothing else changed. A declaration is
// kept as written when it holds what this reading does not take apart
// (escapes, functions, comments), when nothing of it would be left, and when
// only a lone `monospace` would be: engines size a lone `monospace` apart.
[[nodiscard]] std::string without_absent_font_families(
    std::string_view css, std::function<bool(std::string_view family)> const& is_absent);

} // namespace vantaroks
