#pragma once

// \w of the link scope's expression: alphabetic characters, marks, decimal
// digits, connector punctuation and the two zero-width joiners (U+200C,
// U+200D), the class a Unicode regular-expression engine gives \w.
//
// The class is a table of code-point ranges generated at build time by
// tools/word_class_table.cpp from the build machine's ICU, so the program
// itself carries no ICU and answers the same on every system it runs on.
// Every build generates it afresh: a newer ICU on the build machine brings
// its newer Unicode version with it, and the tests compare the table with
// that same ICU for every code point.

#include <span>
#include <string_view>

namespace vantaroks {

struct CodePointRange {
    char32_t first;
    char32_t last; // included
};

// Sorted, disjoint and not adjacent: each range is as long as it can be.
[[nodiscard]] std::span<CodePointRange const> word_class_ranges();

// The Unicode version the table holds ("15.0" from Debian 12's ICU 72).
[[nodiscard]] std::string_view word_class_unicode_version();

// Whether the code point is in the class; false for any value that is no
// code point.
[[nodiscard]] bool is_word_character(char32_t c);

} // namespace vantaroks
