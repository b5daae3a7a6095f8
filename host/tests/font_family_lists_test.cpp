/*
 * Checks two readers of font-family declarations in CSS text: one removes families a predicate
 * calls absent, the other lists the families a stylesheet names. The predicate here answers from a
 * fixed set, so results don't depend on the fonts installed. Expected stylesheets are compared
 * whole, which means text around a changed list has to come back byte for byte.
 */
#include "font_family_lists.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace vantaroks;

namespace {

// "Gone", "Gone Too", "ui-sans-serif" and "system-ui" are the absent families
// of these cases.
bool absent(std::string_view family)
{
    // std::less<> lets contains() take a string_view without building a string. The match is
    // exact, so `Gone  Too` with two spaces is found only if the code under test has already
    // joined the words with a single space.
    static std::set<std::string, std::less<>> const gone { "Gone", "Gone Too", "ui-sans-serif", "system-ui" };
    return gone.contains(family);
}

struct NarrowCase {
    char const* name;
    char const* css;
    char const* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(NarrowCase const& c, std::ostream* out) { *out << c.name; }

class Narrowing : public testing::TestWithParam<NarrowCase> { };

TEST_P(Narrowing, LeavesOutAbsentFamiliesOnly)
{
    EXPECT_EQ(without_absent_font_families(GetParam().css, absent), GetParam().expected);
}

// A list is narrowed only if what stays is usable: `Gone,Here,monospace` loses its first entry,
// but `Gone,monospace` and a list of absent families alone come back whole. So does a list holding
// !important, a backslash or var(). White space at a list's two ends survives, as in
// SpacedAndLastInBlock. No name generator is given, so tests are numbered by position and a row
// put in the middle shifts the numbers after it.
INSTANTIATE_TEST_SUITE_P(Stylesheets, Narrowing,
    testing::Values(
        NarrowCase { "MinifiedStack",
            "html{line-height:1.5;font-family:ui-sans-serif,system-ui,\"Gone\",Here,sans-serif,\"Noto Color "
            "Emoji\";tab-size:4}",
            "html{line-height:1.5;font-family:Here,sans-serif,\"Noto Color Emoji\";tab-size:4}" },
        NarrowCase { "SpacedAndLastInBlock", "a { font-family : 'Gone' , Gone  Too, serif }",
            "a { font-family : serif }" },
        NarrowCase { "UnquotedWordsJoined", "a{font-family:Gone\n Too,x}", "a{font-family:x}" },
        NarrowCase { "CaseOfPropertyName", "a{FONT-FAMILY:Gone,x}", "a{FONT-FAMILY:x}" },
        NarrowCase { "SeveralDeclarations", "a{font-family:Gone,x}b{font-family:y,Gone}",
            "a{font-family:x}b{font-family:y}" },
        NarrowCase { "NothingAbsent", "a{font-family:Here,\"There\",monospace}",
            "a{font-family:Here,\"There\",monospace}" },
        NarrowCase { "NothingWouldBeLeft", "a{font-family:Gone,\"Gone Too\"}", "a{font-family:Gone,\"Gone Too\"}" },
        NarrowCase { "LoneMonospaceWouldBeSizedApart", "code{font-family:Gone,monospace}",
            "code{font-family:Gone,monospace}" },
        NarrowCase { "MonospaceWithAnother", "code{font-family:Gone,Here,monospace}",
            "code{font-family:Here,monospace}" },
        NarrowCase { "ImportantKeptAsWritten", "a{font-family:Gone,x!important}", "a{font-family:Gone,x!important}" },
        NarrowCase { "EscapeKeptAsWritten", "a{font-family:\"Gon\\65\",x}", "a{font-family:\"Gon\\65\",x}" },
        NarrowCase { "VariableKeptAsWritten", "a{font-family:var(--f),Gone}", "a{font-family:var(--f),Gone}" },
        NarrowCase { "CustomPropertyUntouched", "a{--font-family:Gone,x;--tw-font-family:Gone,x}",
            "a{--font-family:Gone,x;--tw-font-family:Gone,x}" },
        NarrowCase { "InsideStringUntouched", "a{content:\"font-family:Gone,x\"}", "a{content:\"font-family:Gone,x\"}" },
        NarrowCase { "InsideCommentUntouched", "/*{font-family:Gone,x}*/a{font-family:Gone,x}",
            "/*{font-family:Gone,x}*/a{font-family:x}" },
        NarrowCase { "FontFaceUntouched", "@font-face{font-family:Gone;src:url(g.woff)}a{font-family:Gone,x}",
            "@font-face{font-family:Gone;src:url(g.woff)}a{font-family:x}" },
        NarrowCase { "InsideMediaRule", "@media (min-width:1px){a{font-family:Gone,x}}",
            "@media (min-width:1px){a{font-family:x}}" },
        NarrowCase { "UnclosedValue", "a{font-family:Gone,x", "a{font-family:x" },
        NarrowCase { "Empty", "", "" }));

TEST(NamedFontFamilies, EachNameOnceWithoutKeywordsOrFontFaces)
{
    // Segoe UI stands in two rules and counts once, and the two spaces in `Helvetica  Neue` shrink
    // to one. MONOSPACE is a keyword in any case, while Inherit-Like merely begins like one and
    // stays. A list with var() gives nothing, not even its plain name Hidden.
    auto const* const css = "@font-face{font-family:Webfont}"
                            "html{font-family:ui-sans-serif,\"Segoe UI\",Helvetica  Neue,sans-serif,'Noto Color Emoji'}"
                            "code{font-family:\"Segoe UI\",Inherit-Like,-webkit-body,MONOSPACE,inherit}"
                            "p{font-family:var(--x),Hidden}";
    // The vector also fixes the order, which is that of first appearance. ui-sans-serif is
    // expected although sans-serif is not: it counts as a name to look up.
    EXPECT_EQ(named_font_families(css),
        (std::vector<std::string> { "ui-sans-serif", "Segoe UI", "Helvetica Neue", "Noto Color Emoji", "Inherit-Like" }));
}

} // namespace
