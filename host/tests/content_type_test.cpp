/*
 * Checks how the content type of a body is chosen: from its first bytes, from the end of its path,
 * and from both together. Two parameterized suites take the first two sources alone, and the last
 * test fixes their order. A recognised signature wins over the extension, except that a path
 * ending in .svg stays image/svg+xml even when the body opens as PNG or XML.
 */
#include "requests/content_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantaroks;
using namespace std::string_literals;

namespace {

// Copies the whole string, NUL bytes included, and makes each char an unsigned byte, so '\x89'
// arrives as 0x89 even where char is signed.
std::vector<std::uint8_t> bytes_of(std::string const& text) { return { text.begin(), text.end() }; }

struct SniffCase {
    char const* name;
    std::string body;
    char const* expected; // nullptr: no signature
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(SniffCase const& c, std::ostream* out) { *out << c.name; }

class Sniffing : public testing::TestWithParam<SniffCase> { };

TEST_P(Sniffing, RecognisesWellKnownSignaturesOnly)
{
    auto const sniffed = sniff_content_type(bytes_of(GetParam().body));
    // A null pointer cannot be compared as text, so cases without a signature take a branch of
    // their own.
    if (GetParam().expected == nullptr)
        EXPECT_FALSE(sniffed.has_value()) << sniffed.value_or("");
    else
        EXPECT_EQ(sniffed.value_or("(none)"), GetParam().expected);
}

// Bodies with NUL bytes use the s suffix, which keeps their full length. The first bytes are not
// always enough: RIFF is WebP only when the mark after the size says so, and with "XXXX" there it
// has no type. HTML is found after leading white space and in any case, but the tag name must end
// there: "<b>" counts and "<bold>" does not. Scripts, stylesheets and an SVG without an XML
// declaration give no signature.
INSTANTIATE_TEST_SUITE_P(Bodies, Sniffing,
    testing::Values(
        SniffCase { "Png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "image/png" },
        SniffCase { "Jpeg", "\xFF\xD8\xFF\xE0", "image/jpeg" },
        SniffCase { "Gif", "GIF89a\x01\x00"s, "image/gif" },
        SniffCase { "Webp", "RIFF\x24\x00\x00\x00WEBPVP8 "s, "image/webp" },
        SniffCase { "RiffOfUnknownKind", "RIFF\x24\x00\x00\x00XXXX"s, nullptr },
        SniffCase { "Ico", "\0\0\1\0\1\0"s, "image/vnd.microsoft.icon" },
        SniffCase { "Pdf", "%PDF-1.7\n", "application/pdf" },
        SniffCase { "Zip", "PK\x03\x04\x14\x00"s, "application/zip" },
        SniffCase { "Gzip", "\x1F\x8B\x08\x00"s, "application/gzip" },
        SniffCase { "Woff", "wOFF\x00\x01"s, "font/woff" },
        SniffCase { "Woff2", "wOF2\x00\x01"s, "font/woff2" },
        SniffCase { "Mp4", "\0\0\0\x20"
                           "ftypisom"s,
            "video/mp4" },
        SniffCase { "Doctype", "<!doctype html>\n<html>", "text/html" },
        SniffCase { "HtmlTagAfterWhitespaceAnyCase", "\r\n  <HtMl lang=\"en\">", "text/html" },
        SniffCase { "ShortTagNeedsTerminator", "<b>bold</b>", "text/html" },
        SniffCase { "LongerTagIsNotTheShortOne", "<bold>", nullptr },
        SniffCase { "Xml", "<?xml version=\"1.0\"?><svg/>", "text/xml" },
        SniffCase { "SvgWithoutXmlDeclaration", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", nullptr },
        SniffCase { "Script", "import { a } from \"./a.js\";", nullptr },
        SniffCase { "Stylesheet", ":root { color: red }", nullptr },
        SniffCase { "Empty", "", nullptr },
        SniffCase { "TooShortForSignature", "\x89PN", nullptr }),
    [](testing::TestParamInfo<SniffCase> const& info) { return std::string(info.param.name); });

struct ExtensionCase {
    char const* name;
    char const* path;
    // Unlike in SniffCase this is never null, as an unknown ending falls back to text/html.
    char const* expected;
};

void PrintTo(ExtensionCase const& c, std::ostream* out) { *out << c.name; }

class Extensions : public testing::TestWithParam<ExtensionCase> { };

TEST_P(Extensions, TypeFollowsTextAfterLastDot)
{
    EXPECT_EQ(content_type_for_extension(GetParam().path), GetParam().expected);
}

// Case is kept in the lookup: "a.css.gz" is looked up as "gz" and "INDEX.JS" as "JS", both unknown
// and therefore text/html. Without a dot the whole path counts as the ending, so "css" gives
// text/css. The folder is not split off first, so "assets.v2/readme" is looked up as "v2/readme".
INSTANTIATE_TEST_SUITE_P(Paths, Extensions,
    testing::Values(
        ExtensionCase { "Bin", "data.bin", "application/octet-stream" },
        ExtensionCase { "Css", "assets/index-00efcda7.css", "text/css" },
        ExtensionCase { "Less", "a.less", "text/css" },
        ExtensionCase { "Sass", "a.sass", "text/css" },
        ExtensionCase { "Styl", "a.styl", "text/css" },
        ExtensionCase { "Csv", "a.csv", "text/csv" },
        ExtensionCase { "Html", "index.html", "text/html" },
        ExtensionCase { "Ico", "favicon.ico", "image/vnd.microsoft.icon" },
        ExtensionCase { "Js", "assets/index-e5e045d0.js", "text/javascript" },
        ExtensionCase { "Mjs", "a.mjs", "text/javascript" },
        ExtensionCase { "Json", "a.json", "application/json" },
        ExtensionCase { "Jsonld", "a.jsonld", "application/ld+json" },
        ExtensionCase { "Mp4", "a.mp4", "video/mp4" },
        ExtensionCase { "Rtf", "a.rtf", "application/rtf" },
        ExtensionCase { "Svg", "assets/logo-279d95fd.svg", "image/svg+xml" },
        ExtensionCase { "Txt", "a.txt", "text/plain" },
        ExtensionCase { "OnlyTheLastExtensionCounts", "a.css.gz", "text/html" },
        ExtensionCase { "CaseMatters", "INDEX.JS", "text/html" },
        ExtensionCase { "NoDotMeansWholePath", "css", "text/css" },
        ExtensionCase { "NoDotUnknown", "index", "text/html" },
        ExtensionCase { "DotInFolderName", "assets.v2/readme", "text/html" }),
    [](testing::TestParamInfo<ExtensionCase> const& info) { return std::string(info.param.name); });

TEST(ContentType, SignatureDecidesBeforeExtensionButNeverForSvg)
{
    // The same two bodies are used under different paths, so a change of result between them comes
    // from the path.
    auto const png = bytes_of("\x89PNG\r\n\x1A\n"s);
    auto const xml = bytes_of("<?xml version=\"1.0\"?><svg/>");
    EXPECT_EQ(content_type_for("picture.txt", png), "image/png");
    EXPECT_EQ(content_type_for("logo.svg", xml), "image/svg+xml");
    EXPECT_EQ(content_type_for("logo.svg", png), "image/svg+xml");
    // The last ending is txt, which alone would give text/plain, so text/xml can only come from
    // the body.
    EXPECT_EQ(content_type_for("drawing.xml.txt", xml), "text/xml");
    // Text without a signature goes by the extension.
    EXPECT_EQ(content_type_for("notes.txt", bytes_of("hello")), "text/plain");
}

} // namespace
