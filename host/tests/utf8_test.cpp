/*
 * Checks two text functions by comparing output with expected bytes: to_valid_utf8, which replaces
 * malformed sequences with U+FFFD, and percent_decode, which turns escapes into bytes. Both suites
 * share one case type. percent_decode may return bytes that are not UTF-8; making text valid is
 * left to the other function.
 */
#include "requests/percent_decoding.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

using namespace vantaroks;

namespace {

struct TextCase {
    char const* name;
    std::string input;
    std::string expected;
};

std::string case_name(testing::TestParamInfo<TextCase> const& info) { return info.param.name; }

// A macro, so that it joins neighbouring literals. Keeping it a separate literal also ends the hex
// escape: written as one, "\xBD" followed by "b" would read the b as another hex digit.
#define FFFD "\xEF\xBF\xBD"

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(TextCase const& c, std::ostream* out) { *out << c.name; }

class ValidUtf8 : public testing::TestWithParam<TextCase> { };

TEST_P(ValidUtf8, ReplacesEachMaximalSubpartOnce)
{
    EXPECT_EQ(to_valid_utf8(GetParam().input), GetParam().expected);
}

// One replacement stands for the longest run that could still begin a valid character. F0 9F 98 at
// the end is one such run, hence one mark. After E0 the byte 80 is not allowed, so E0, 80 and AF
// stand alone and give three.
INSTANTIATE_TEST_SUITE_P(Bytes, ValidUtf8,
    testing::Values(
        TextCase { "Empty", "", "" },
        TextCase { "AsciiAndWellFormedSequencesKept", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" },
        TextCase { "NulKept", std::string("a\0b", 3), std::string("a\0b", 3) },
        TextCase { "LoneContinuationBytes", "\x80\xBF", FFFD FFFD },
        TextCase { "OverlongTwoByteIsTwoSubparts", "\xC0\xAF", FFFD FFFD },
        TextCase { "OverlongThreeByteRejectedAtSecondByte", "\xE0\x80\xAF", FFFD FFFD FFFD },
        TextCase { "SurrogateRejectedAtSecondByte", "\xED\xA0\x80", FFFD FFFD FFFD },
        TextCase { "AboveU10FFFFRejectedAtSecondByte", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD },
        TextCase { "InvalidLeadBytes", "\xF5\xFF", FFFD FFFD },
        TextCase { "TruncatedSequenceAtEndIsOneSubpart", "a\xF0\x9F\x98", "a" FFFD },
        TextCase { "TruncatedSequenceBeforeAsciiIsOneSubpart", "\xE2\x82x", FFFD "x" },
        // The worked example of the Unicode standard's replacement practice.
        TextCase { "UnicodeStandardExample", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
            "a" FFFD FFFD FFFD "b" FFFD "c" FFFD FFFD "d" }),
    case_name);

class PercentDecoding : public testing::TestWithParam<TextCase> { };

TEST_P(PercentDecoding, DecodesOnlyWellFormedEscapes)
{
    EXPECT_EQ(percent_decode(GetParam().input), GetParam().expected);
}

// Decoding goes once from left to right: in "%2541" the escape %25 yields '%' and the 41 after it
// stays text. In "%%41" the first '%' has no two hex digits after it and is kept, then %41 gives
// 'A'.
INSTANTIATE_TEST_SUITE_P(Paths, PercentDecoding,
    testing::Values(
        TextCase { "NoEscapes", "/assets/index.js", "/assets/index.js" },
        TextCase { "UpperAndLowerCaseHex", "%2D%2d%41", "--A" },
        TextCase { "EscapedPercent", "100%25", "100%" },
        TextCase { "DecodedPercentNotDecodedAgain", "%2541", "%41" },
        TextCase { "NonHexDigitStaysLiteral", "%G1x", "%G1x" },
        TextCase { "LonePercentAtEnd", "a%", "a%" },
        TextCase { "TruncatedEscapeAtEnd", "a%4", "a%4" },
        TextCase { "PercentBeforeEscape", "%%41", "%A" },
        TextCase { "BytesThatAreNotUtf8", "%FF%C3", "\xFF\xC3" },
        TextCase { "Slash", "a%2Fb", "a/b" }),
    case_name);

} // namespace
