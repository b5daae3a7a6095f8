#include "fonts/page_font_families.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

using namespace vantaroks::linux_shell;

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// A configuration of the test's own: DejaVu's fonts only, and the aliases
// each case needs, the way a user's or a distribution's configuration would
// write them.
std::unique_ptr<FcConfig, ConfigDeleter> configuration()
{
    static constexpr char const* text = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <alias binding="same"><family>Same Alias</family><accept><family>DejaVu Sans</family></accept></alias>
  <alias><family>Weak Default</family><default><family>DejaVu Sans</family></default></alias>
  <alias><family>Weak Preference</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="strong"><family>Helvetica</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias binding="strong"><family>Times</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <match target="pattern">
    <test name="family"><string>Bold Only</string></test>
    <test name="weight" compare="more_eq"><const>bold</const></test>
    <edit name="family" mode="append" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="family"><string>Roman Only</string></test>
    <test name="slant" qual="all"><const>roman</const></test>
    <edit name="family" mode="append" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
</fontconfig>)";
    std::unique_ptr<FcConfig, ConfigDeleter> config { FcConfigCreate() };
    EXPECT_TRUE(FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<FcChar8 const*>(text), FcTrue));
    EXPECT_TRUE(FcConfigBuildFonts(config.get()));
    return config;
}

TEST(AbsentFontFamilies, OnlyWhatNoFontCouldBeAcceptedFor)
{
    auto const config = configuration();
    std::vector<std::string> const names { "DejaVu Sans", "dejavu serif", "No Such Family", "Same Alias",
        "Weak Default", "Weak Preference", "Helvetica", "Arial", "Times New Roman", "Courier", "Bold Only", "Roman Only" };
    // A family bound weakly after the one asked for is what the engine
    // refuses; a strong or "same" alias, a family preferred before it however
    // weakly, the name it tries next (Arial for Helvetica, Times New Roman
    // for Times), and a rule for one style only, are what it may accept.
    EXPECT_EQ(absent_font_families(config.get(), names),
        (std::set<std::string> { "No Such Family", "Weak Default", "Courier" }));
}

TEST(PageFonts, SystemFamiliesStayWhereTheEngineResolvesThem)
{
    auto const config = configuration();
    std::vector<vantaroks::FontStack> const stacks { { "--stack",
        { { "system-ui", "system-ui", vantaroks::FamilyKind::system },
            { "Segoe UI", "\"Segoe UI\"", vantaroks::FamilyKind::named },
            { "DejaVu Sans", "\"DejaVu Sans\"", vantaroks::FamilyKind::named },
            { "sans-serif", "sans-serif", vantaroks::FamilyKind::generic } } } };
    struct Case {
        EngineVersion version;
        char const* stack;
    };
    Case const cases[] = {
        { { 2, 50 }, "\"DejaVu Sans\", sans-serif" },
        { { 2, 52 }, "system-ui, \"DejaVu Sans\", sans-serif" },
        { { 3, 0 }, "system-ui, \"DejaVu Sans\", sans-serif" },
    };
    for (auto const& c : cases) {
        auto const fonts = read_page_fonts(config.get(), stacks, c.version);
        EXPECT_EQ(fonts.sheet, ":root {\n  --stack: " + std::string(c.stack) + ";\n}\n") << c.version.major << "." << c.version.minor;
        EXPECT_EQ(fonts.sans_serif_family, "DejaVu Sans");
    }
}

// System families are CSS keywords, which the engine takes in any case.
TEST(PageFonts, SystemFamiliesResolvedInAnyCase)
{
    for (auto const* family : { "System-UI", "UI-Sans-Serif" })
        EXPECT_TRUE(engine_resolves_system_family(family, { 2, 52 })) << family;
}

// A reading stopped part way (the window closed) calls no family absent that
// it did not look at, and leaves nothing to apply.
TEST(PageFonts, AStoppedReadingGivesNothing)
{
    auto const config = configuration();
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(absent_font_families(config.get(), { "No Such Family" }, stopped.get_token()).empty());

    std::vector<vantaroks::FontStack> const stacks { { "--stack",
        { { "Segoe UI", "\"Segoe UI\"", vantaroks::FamilyKind::named },
            { "sans-serif", "sans-serif", vantaroks::FamilyKind::generic } } } };
    auto const fonts = read_page_fonts(config.get(), stacks, { 2, 50 }, stopped.get_token());
    EXPECT_EQ(fonts.sheet, "");
    EXPECT_EQ(fonts.sans_serif_family, "");
}

} // namespace
