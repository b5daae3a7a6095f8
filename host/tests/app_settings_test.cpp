/*
 * Checks the version and URL parsers against tables of inputs, then the built application settings
 * value by value. A table row holds either the expected result or none, and expect_outcome turns
 * that into a check for the exact value or for a refusal. The loops go on after a failing row, so
 * one run reports every row that fails.
 */
#include "app_settings.h"
#include "window/window_icon_pixels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace vantaroks;

namespace {

// A case with an expected value must parse to exactly that; one without must
// be refused.
template<typename T>
void expect_outcome(Result<T> const& parsed, std::optional<T> const& expected)
{
    // ASSERT_TRUE returns from this helper alone: a refused value is not dereferenced, and the
    // calling loop still moves on to its next row.
    if (expected) {
        ASSERT_TRUE(parsed.has_value()) << parsed.error().describe();
        EXPECT_EQ(*parsed, *expected);
    } else {
        EXPECT_FALSE(parsed.has_value());
    }
}

// The last two strings of an expected version are the pre-release and build parts, without their
// leading '-' and '+'.
struct VersionCase {
    std::string_view name;
    std::string_view text;
    std::optional<SemanticVersion> expected; // none: must be refused
};

// Valid rows come first, then refused ones. Each number must fit 32 unsigned bits: 4294967295
// passes, and 4294967296 must be refused rather than wrap to 0. Leading zeros are refused in the
// three numbers and in an all-digit pre-release identifier (01), but allowed in an alphanumeric
// one (0a) and in the build part (001). Hyphens after the '+' belong to the build, so
// "1.0.0+21AF26D3----117B344092BD" has no pre-release.
VersionCase const version_cases[] = {
    { "plain", "1.0.0", SemanticVersion { 1, 0, 0, "", "" } },
    { "all zero", "0.0.0", SemanticVersion { 0, 0, 0, "", "" } },
    { "several digits", "10.20.30", SemanticVersion { 10, 20, 30, "", "" } },
    { "largest number", "4294967295.0.0", SemanticVersion { 4294967295u, 0, 0, "", "" } },
    { "pre-release", "1.0.0-alpha.1", SemanticVersion { 1, 0, 0, "alpha.1", "" } },
    { "numeric pre-release", "1.0.0-0.3.7", SemanticVersion { 1, 0, 0, "0.3.7", "" } },
    { "hyphens inside pre-release", "1.0.0-x-y-z.--", SemanticVersion { 1, 0, 0, "x-y-z.--", "" } },
    { "alphanumeric with leading zero", "1.0.0-0a", SemanticVersion { 1, 0, 0, "0a", "" } },
    { "build", "1.0.0+20130313144700", SemanticVersion { 1, 0, 0, "", "20130313144700" } },
    { "build with leading zeros", "1.0.0+001", SemanticVersion { 1, 0, 0, "", "001" } },
    { "pre-release and build", "1.0.0-beta+exp.sha.5114f85", SemanticVersion { 1, 0, 0, "beta", "exp.sha.5114f85" } },
    { "hyphen in build", "1.0.0+21AF26D3----117B344092BD", SemanticVersion { 1, 0, 0, "", "21AF26D3----117B344092BD" } },

    { "empty", "", std::nullopt },
    { "major only", "1", std::nullopt },
    { "no patch", "1.2", std::nullopt },
    { "four numbers", "1.2.3.4", std::nullopt },
    { "empty number", "1..3", std::nullopt },
    { "leading zero in major", "01.0.0", std::nullopt },
    { "leading zero in minor", "1.00.0", std::nullopt },
    { "leading zero in patch", "1.0.01", std::nullopt },
    { "v prefix", "v1.0.0", std::nullopt },
    { "leading blank", " 1.0.0", std::nullopt },
    { "trailing blank", "1.0.0 ", std::nullopt },
    { "negative", "-1.0.0", std::nullopt },
    { "sign in a number", "1.+0.0", std::nullopt },
    { "number too large", "4294967296.0.0", std::nullopt },
    { "empty pre-release", "1.0.0-", std::nullopt },
    { "empty build", "1.0.0+", std::nullopt },
    { "empty pre-release identifier", "1.0.0-alpha..1", std::nullopt },
    { "numeric pre-release with leading zero", "1.0.0-01", std::nullopt },
    { "underscore in pre-release", "1.0.0-alpha_beta", std::nullopt },
    { "second plus", "1.0.0+build+more", std::nullopt },
    { "non-ASCII", "1.0.0-\xc3\xa9", std::nullopt },
};

TEST(SemanticVersion, ParsesValidAndRefusesInvalidVersions)
{
    // The trace lasts for one iteration, so a failure inside the helper is reported with its own
    // row's name.
    for (auto const& c : version_cases) {
        SCOPED_TRACE(c.name);
        expect_outcome(parse_semantic_version(c.text), c.expected);
    }
}

// An expected port of none means the text gave no port number; the parser must not fill in the
// scheme's default.
struct UrlCase {
    std::string_view name;
    std::string_view text;
    std::optional<Url> expected; // none: must be refused
};

// Scheme and host are folded to lower case while the path keeps its case, and a missing path
// becomes "/". An IPv6 host keeps its brackets, which separate its own colons from the one before
// the port. A port with no digits counts as absent, 65535 is accepted and 65536 refused.
UrlCase const url_cases[] = {
    { "development server", "http://localhost:1420/", Url { "http", "localhost", 1420, "/", "", "" } },
    { "no path, no port", "https://example.com", Url { "https", "example.com", std::nullopt, "/", "", "" } },
    { "case folded", "HTTPS://Example.COM/A", Url { "https", "example.com", std::nullopt, "/A", "", "" } },
    { "query and fragment", "http://h/a/b?x=1&y#top", Url { "http", "h", std::nullopt, "/a/b", "x=1&y", "top" } },
    { "IPv6 with port", "http://[::1]:8080/", Url { "http", "[::1]", 8080, "/", "", "" } },
    { "empty port", "http://h:/", Url { "http", "h", std::nullopt, "/", "", "" } },
    { "highest port", "http://h:65535/", Url { "http", "h", 65535, "/", "", "" } },

    { "no scheme", "localhost:1420", std::nullopt },
    { "other scheme", "ftp://h/", std::nullopt },
    { "no host", "http:///", std::nullopt },
    { "port too large", "http://h:65536/", std::nullopt },
    { "port not a number", "http://h:14a0/", std::nullopt },
    { "blank in host", "http://ho st/", std::nullopt },
    { "user information", "http://user@h/", std::nullopt },
    { "unclosed IPv6", "http://[::1/", std::nullopt },
    { "control character", "http://h/\n", std::nullopt },
};

TEST(Url, ParsesHttpAddressesAndRefusesOthers)
{
    for (auto const& c : url_cases) {
        SCOPED_TRACE(c.name);
        expect_outcome(parse_url(c.text), c.expected);
    }
}

TEST(AppSettings, IdentityAndWhereThePageComesFrom)
{
    auto const settings = build_app_settings();
    // The settings are dereferenced below, so the test must stop here if building them failed.
    ASSERT_TRUE(settings.has_value()) << settings.error().describe();

    EXPECT_EQ(settings->product_name, "vantaroks");
    EXPECT_EQ(settings->version_text, "1.0.0");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(settings->version, (SemanticVersion { 1, 0, 0, "", "" }));
    EXPECT_EQ(settings->identifier, "com.vantarok.net");
    EXPECT_EQ(settings->authors, std::vector<std::string> { "you" });
    EXPECT_FALSE(settings->description.empty());
    // The description must be present and fit on a single line; its wording is left free.
    EXPECT_EQ(settings->description.find('\n'), std::string::npos);

    EXPECT_FALSE(settings->security.content_security_policy);
    EXPECT_FALSE(settings->security.freeze_prototype);
    EXPECT_FALSE(settings->security.global_script_interface);

    EXPECT_EQ(settings->frontend_dist, "../dist");
    EXPECT_EQ(settings->dev_server, (Url { "http", "localhost", 1420, "/", "", "" }));
    EXPECT_EQ(settings->packaging_icons,
        (std::vector<std::string> {
            "icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico" }));

    auto const icon = settings->window_icon;
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
    // 32 by 32 pixels with four bytes each make 4096. The comparison that follows is given both
    // ends, so a pixel table of another length fails it instead of being read past its end.
    ASSERT_EQ(icon.rgba.size(), 4096u);
    EXPECT_TRUE(std::equal(icon.rgba.begin(), icon.rgba.end(), window_icon_pixels().begin(), window_icon_pixels().end()));
}

TEST(AppSettings, OnePortraitWindowThatCannotBeResized)
{
    auto const settings = build_app_settings();
    ASSERT_TRUE(settings.has_value()) << settings.error().describe();
    auto const& window = settings->window;

    EXPECT_EQ(window.label, "main");
    EXPECT_EQ(window.start_page, "index.html");
    EXPECT_EQ(window.title, "vantaroks");
    // These are sizes before dpi scaling: at 144 dpi client_size_at turns 470 by 730 into 705 by
    // 1095.
    EXPECT_EQ(window.inner_width, 470);
    EXPECT_EQ(window.inner_height, 730);
    EXPECT_FALSE(window.centered);
    // The window stays maximizable in the settings although it cannot be resized. window_style
    // grants the maximize box only when both are true, so these values give none on Windows.
    EXPECT_FALSE(window.resizable);
    EXPECT_TRUE(window.maximizable);
    EXPECT_TRUE(window.minimizable);
    EXPECT_TRUE(window.closable);
    EXPECT_FALSE(window.fullscreen);
    EXPECT_FALSE(window.maximized);
    EXPECT_TRUE(window.visible);
    EXPECT_TRUE(window.decorations);
    EXPECT_FALSE(window.transparent);
    EXPECT_FALSE(window.always_on_top);
    EXPECT_FALSE(window.content_protected);
    EXPECT_FALSE(window.skip_taskbar);
    EXPECT_TRUE(window.focus);
    EXPECT_TRUE(window.file_drop_enabled);
}

} // namespace
