/*
 * Checks the step that turns font stacks into a :root rule of custom properties, and the parser
 * that reads such stacks from JSON. font_stack_sheet gets the stacks and a predicate for
 * availability, and writes a property only where dropping families changes the stack and leaves a
 * usable one. Both halves meet in the FontStack type: the parser's result is compared with the
 * kind of value the sheet tests build by hand.
 */
#include "web_view/font_stacks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace vantaroks;

namespace {

StackFamily family(std::string const& name, FamilyKind kind = FamilyKind::named)
{
    // The name is what the predicate sees, the second text is what reaches the stylesheet: `Segoe
    // UI` is written in double quotes, `Arial` as it is.
    bool const needs_quotes = name.find(' ') != std::string::npos;
    return { name, needs_quotes ? "\"" + name + "\"" : name, kind };
}

constexpr auto generic = FamilyKind::generic;
constexpr auto system_family = FamilyKind::system;
constexpr auto face = FamilyKind::face;

TEST(FontStackSheet, DefinesEachStackWithWhatTheMachineCanShow)
{
    struct Case {
        char const* name;
        std::vector<StackFamily> stack;
        std::set<std::string> available; // system and named families the engine could take
        std::string expected;            // the property's value; empty: left undefined
    };
    // In the first case Segoe UI and Arial are not available, which leaves DejaVu Sans and the
    // generic family in their old order. The cases with an empty expectation cover both reasons
    // for writing nothing: no family was dropped, or too little would be left.
    std::vector<Case> const cases {
        { "absent families left out, the generic family kept",
            { family("Segoe UI"), family("DejaVu Sans"), family("Arial"), family("sans-serif", generic) },
            { "DejaVu Sans" }, "\"DejaVu Sans\", sans-serif" },
        { "a family of the page's own @font-face kept though no installed font carries it",
            { family("Brand Face", face), family("Arial"), family("sans-serif", generic) }, {},
            "\"Brand Face\", sans-serif" },
        { "system-ui kept where the engine resolves it to the desktop's font",
            { family("system-ui", system_family), family("Segoe UI"), family("sans-serif", generic) }, { "system-ui" },
            "system-ui, sans-serif" },
        { "system-ui left out where the engine looks it up as a name and finds nothing",
            { family("ui-sans-serif", system_family), family("system-ui", system_family), family("sans-serif", generic) },
            {}, "sans-serif" },
        { "every family available: left to the stack as written",
            { family("DejaVu Sans"), family("sans-serif", generic) }, { "DejaVu Sans" }, "" },
        { "no family left: left to the stack as written", { family("Segoe UI"), family("Arial") }, {}, "" },
        { "a lone monospace, which engines size apart: left to the stack as written",
            { family("Menlo"), family("Consolas"), family("monospace", generic) }, {}, "" },
        { "a lone monospace in capitals, the same keyword: left to the stack as written",
            { family("Menlo"), family("Consolas"), family("MonoSpace", generic) }, {}, "" },
        { "monospace after a family that stays", { family("DejaVu Sans Mono"), family("Consolas"), family("monospace", generic) },
            { "DejaVu Sans Mono" }, "\"DejaVu Sans Mono\", monospace" },
    };
    for (auto const& c : cases) {
        // The predicate goes by name alone and says no to generic and @font-face families as well,
        // since no case lists them as available. They still stand in the expected values, so their
        // kind has to keep them, whatever the predicate says.
        auto const sheet = font_stack_sheet({ { "--stack-0", c.stack } },
            [&](StackFamily const& f) { return c.available.contains(f.name); });
        // With nothing to define, the whole sheet must be empty, not a :root rule without
        // declarations.
        EXPECT_EQ(sheet, c.expected.empty() ? "" : ":root {\n  --stack-0: " + c.expected + ";\n}\n") << c.name;
    }
}

TEST(FontStackSheet, OneRuleForEveryStackThatChanges)
{
    std::vector<FontStack> const stacks {
        { "--stack-0", { family("Arial"), family("sans-serif", generic) } },
        { "--stack-1", { family("DejaVu Sans Mono"), family("monospace", generic) } },
        { "--stack-2", { family("Courier New"), family("DejaVu Sans Mono"), family("monospace", generic) } },
    };
    // --stack-1 keeps both its families and is therefore not written. --stack-0 shrinks to
    // sans-serif alone, which is allowed because only a lone monospace is held back. --stack-2
    // loses Courier New.
    EXPECT_EQ(font_stack_sheet(stacks, [](StackFamily const& f) { return f.name == "DejaVu Sans Mono"; }),
        ":root {\n  --stack-0: sans-serif;\n  --stack-2: \"DejaVu Sans Mono\", monospace;\n}\n");
}

TEST(FontStacks, ReadsTheBuildsManifestAndNamesWhatIsWrong)
{
    // Inside the raw string, \" is JSON's own escape, so the parsed css text of Segoe UI includes
    // its quotes while the name does not.
    auto const stacks = parse_font_stacks(R"({"stacks": [{"property": "--vantaroks-font-0", "families": [
        {"name": "Segoe UI", "css": "\"Segoe UI\"", "kind": "named"},
        {"name": "sans-serif", "css": "sans-serif", "kind": "generic"}]}]})");
    // ASSERT rather than EXPECT: the next line dereferences the result, which needs a value.
    ASSERT_TRUE(stacks) << stacks.error().describe();
    EXPECT_EQ(*stacks, (std::vector<FontStack> { { "--vantaroks-font-0", { { "Segoe UI", "\"Segoe UI\"", FamilyKind::named }, { "sans-serif", "sans-serif", generic } } } }));

    struct Case {
        char const* manifest;
        char const* error;
    };
    // The rows go from the outside in: syntax, the list of stacks, one stack, its families, one
    // family. Some manifests are wrong twice, which fixes the order of the checks: `color: red;
    // --x` also has no families, yet the property is what gets reported. Such a property would put
    // a second declaration into the rule if it were written out as a name.
    Case const cases[] = {
        { "{", "the font stacks are not JSON" },
        { R"({"stack": []})", "the font stacks list no stacks" },
        { R"({"stacks": [{"families": []}]})", "a font stack without its property or families" },
        { R"({"stacks": [{"property": "color: red; --x", "families": []}]})",
            "a font stack's property is not a custom property: color: red; --x" },
        { R"({"stacks": [{"property": "--x", "families": []}]})", "the font stack --x has no family" },
        { R"({"stacks": [{"property": "--x", "families": [{"name": "a", "css": "a"}]}]})",
            "a family of --x without its name, text or kind" },
        { R"({"stacks": [{"property": "--x", "families": [{"name": "a", "css": "a", "kind": "web"}]}]})",
            "a family of --x of an unknown kind" },
    };
    for (auto const& c : cases) {
        auto const result = parse_font_stacks(c.manifest);
        // A manifest that parses has no error to describe, so the test stops here and names it.
        ASSERT_FALSE(result) << c.manifest;
        EXPECT_EQ(result.error().describe(), c.error) << c.manifest;
    }
}

} // namespace
