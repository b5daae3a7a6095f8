#include "services/word_class.h"

#include <unicode/uchar.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace vantaroks;

namespace {

// The class from its property names, as ICU's regular expressions build \w:
// a second derivation, apart from the generator's own reading of the
// properties.
icu::UnicodeSet word_set()
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeSet set(UNICODE_STRING_SIMPLE("[\\p{Alphabetic}\\p{M}\\p{Nd}\\p{Pc}\\u200c\\u200d]"), status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    return set;
}

std::string hex(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

TEST(WordClass, AgreesWithIcuOnEveryCodePoint)
{
    icu::UnicodeSet const set = word_set();
    int disagreements = 0;
    // One past the last code point, and a value far beyond: no code point,
    // no word character.
    for (char32_t c = 0; c <= 0x110000; ++c) {
        bool const expected = c <= 0x10FFFF && set.contains(static_cast<UChar32>(c));
        if (is_word_character(c) != expected && ++disagreements <= 20)
            ADD_FAILURE() << hex(c) << ": the table says " << !expected << ", ICU " << expected;
    }
    EXPECT_FALSE(is_word_character(0xFFFFFFFF));
    EXPECT_EQ(disagreements, 0);
}

TEST(WordClass, HoldsTheUnicodeVersionOfTheIcuItWasGeneratedFrom)
{
    UVersionInfo version {};
    u_getUnicodeVersion(version);
    EXPECT_EQ(word_class_unicode_version(), std::to_string(version[0]) + "." + std::to_string(version[1]));
}

} // namespace
