#include "services/word_class.h"

#include <algorithm>

namespace vantaroks {

bool is_word_character(char32_t c)
{
    std::span<CodePointRange const> const ranges = word_class_ranges();
    // The first range that starts after c; the one before it is the only
    // one that can hold c.
    auto const after = std::upper_bound(ranges.begin(), ranges.end(), c,
        [](char32_t value, CodePointRange const& range) { return value < range.first; });
    return after != ranges.begin() && c <= std::prev(after)->last;
}

} // namespace vantaroks
