/*
 * Sends addresses to handle_request with a small table of compressed files and checks the response
 * and the diagnostics it writes. The expected route is: an address of another origin gets the
 * start page without a report; within the origin, query and fragment are dropped, escapes decoded
 * and the path looked up; a path that finds nothing usable is reported once and answered with the
 * start page. If that page cannot be produced either, the request fails.
 */
#include "requests/request_handler.h"

#include "compressed_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantaroks;
using namespace vantaroks::testing_support;

namespace {

constexpr std::string_view origin = "vantaroks://app";

// The document holds a byte that is not UTF-8, so serving it shows the
// repair; the script holds one too, and must come back untouched.
std::string const index_html = "<!doctype html>\n<title>caf\xC3\xA9 \xFF</title>\n";
// The two bytes of the accented letter are valid and stay; the lone 0xFF becomes EF BF BD, the
// UTF-8 form of U+FFFD.
std::string const index_html_served = "<!doctype html>\n<title>caf\xC3\xA9 \xEF\xBF\xBD</title>\n";
std::string const script = "console.log(\"\xFF\");\n";
std::string const stylesheet = ":root { color: red }\n";
// Begins as XML, so only the extension can make it a drawing.
std::string const logo = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n";
// The length is given because the text holds NUL bytes: without it the string would end after the
// 8 signature bytes.
std::string const picture = std::string("\x89PNG\r\n\x1A\n\0\0\0\0", 12);
// Its key in the table holds U+FFFD itself, which is what the escape %FF turns into before the
// lookup.
std::string const replacement_named = "named by a byte that is not UTF-8";
std::string const literal_percent = "named with a malformed escape";

std::vector<std::uint8_t> first_half(std::vector<std::uint8_t> bytes)
{
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Built on the first call and then shared by the cases, so the files are compressed once; the
// reference stays valid until the program exits.
FixtureTable const& site()
{
    static FixtureTable const fixture({
        compressed_file("/index.html", index_html),
        compressed_file("/assets/index-e5e045d0.js", script),
        compressed_file("/assets/index-00efcda7.css", stylesheet),
        compressed_file("/assets/logo-279d95fd.svg", logo),
        compressed_file("/assets/picture.txt", picture),
        compressed_file("/assets/\xEF\xBF\xBD.txt", replacement_named),
        compressed_file("/assets/%G1.txt", literal_percent),
        // A stream cut short: the entry exists but must count as missing.
        { "/assets/broken.js", first_half(brotli(script)), script.size() },
    });
    return fixture;
}

struct RequestCase {
    char const* name;
    std::string address;
    // The body as served, which for the document differs from what the table stores.
    std::string body;
    char const* content_type;
    // The whole diagnostics text expected; empty means that nothing may be reported.
    std::string miss_report;
};

// Test listings show the case by its name, not as a dump of its bytes.
void PrintTo(RequestCase const& c, std::ostream* out) { *out << c.name; }

class HandleRequest : public testing::TestWithParam<RequestCase> { };

TEST_P(HandleRequest, ServesFileTypeAndHeaders)
{
    RequestCase const& request = GetParam();
    // A fresh collector for each request, so the text compared below holds this request's reports
    // alone.
    CollectedDiagnostics diagnostics;
    auto const response = handle_request(request.address, origin, site().table(), diagnostics.sink());
    ASSERT_TRUE(response.has_value()) << response.error().describe();

    EXPECT_EQ(response->status, 200);
    // Built from both ends of the body, so NUL bytes count in the comparison, as the picture
    // needs.
    EXPECT_EQ(std::string(response->body.begin(), response->body.end()), request.body);
    // Exactly these two headers: in particular no content-security policy.
    std::vector<std::pair<std::string, std::string>> const expected_headers {
        { "Content-Type", request.content_type },
        { "Access-Control-Allow-Origin", std::string(origin) },
    };
    EXPECT_EQ(response->headers, expected_headers);
    EXPECT_EQ(diagnostics.text(), request.miss_report);
}

std::string miss(std::string const& path)
{
    return "Asset `" + path + "` not found; fallback to " + path + ".html\n";
}

// Some cases guard an order of steps. In "#a?b" the question mark belongs to the fragment, so
// cutting at '?' alone would leave "#a" on the path. The escape %0A is decoded for the lookup but
// reported as the four characters \x0a, which keeps the report on one line. The host "apple"
// shares the origin's 15 characters and still counts as another origin. The names go to GoogleTest
// unchanged, so they must be distinct and free of spaces.
INSTANTIATE_TEST_SUITE_P(Addresses, HandleRequest,
    testing::Values(
        RequestCase { "RootWithoutSlash", "vantaroks://app", index_html_served, "text/html", "" },
        RequestCase { "RootWithSlash", "vantaroks://app/", index_html_served, "text/html", "" },
        RequestCase { "RootWithQuery", "vantaroks://app?start=1", index_html_served, "text/html", "" },
        RequestCase { "Document", "vantaroks://app/index.html", index_html_served, "text/html", "" },
        RequestCase { "Script", "vantaroks://app/assets/index-e5e045d0.js", script, "text/javascript", "" },
        RequestCase { "ScriptWithQueryAndFragment", "vantaroks://app/assets/index-e5e045d0.js?v=2#top", script,
            "text/javascript", "" },
        RequestCase { "ScriptWithFragmentHoldingQuestionMark", "vantaroks://app/assets/index-e5e045d0.js#a?b",
            script, "text/javascript", "" },
        RequestCase { "ScriptWithEscapedHyphen", "vantaroks://app/assets/index%2De5e045d0.js", script,
            "text/javascript", "" },
        RequestCase { "ScriptWithEmptyAndDotComponents", "vantaroks://app/assets//./index-e5e045d0.js", script,
            "text/javascript", "" },
        RequestCase { "Stylesheet", "vantaroks://app/assets/index-00efcda7.css", stylesheet, "text/css", "" },
        RequestCase { "LogoTypedByExtensionNotContent", "vantaroks://app/assets/logo-279d95fd.svg", logo,
            "image/svg+xml", "" },
        RequestCase { "SignatureBeatsExtension", "vantaroks://app/assets/picture.txt", picture, "image/png", "" },
        RequestCase { "FolderFallsBackToStartPageWithOneReport", "vantaroks://app/assets/", index_html_served,
            "text/html", miss("assets") },
        RequestCase { "PageNameWithoutExtension", "vantaroks://app/index", index_html_served, "text/html",
            miss("index") },
        RequestCase { "UndecodableEntryCountsAsMissing", "vantaroks://app/assets/broken.js", index_html_served,
            "text/html", miss("assets/broken.js") },
        // ".." is a name like any other: it names no key, so nothing is climbed to.
        RequestCase { "DotDotIsNotResolved", "vantaroks://app/assets/../assets/index-e5e045d0.js",
            index_html_served, "text/html", miss("assets/../assets/index-e5e045d0.js") },
        RequestCase { "EscapedDotDotStaysInsideTable", "vantaroks://app/%2E%2E/%2E%2E/etc/passwd",
            index_html_served, "text/html", miss("../../etc/passwd") },
        RequestCase { "EscapeThatIsNotUtf8BecomesReplacement", "vantaroks://app/assets/%FF.txt", replacement_named,
            "text/plain", "" },
        RequestCase { "MalformedEscapeStaysLiteral", "vantaroks://app/assets/%G1.txt", literal_percent,
            "text/plain", "" },
        RequestCase { "ControlCharacterCannotBreakReportLine", "vantaroks://app/a%0Ab", index_html_served,
            "text/html", miss("a\\x0ab") },
        RequestCase { "OtherOriginGetsStartPage", "https://example.com/assets/index-e5e045d0.js",
            index_html_served, "text/html", "" },
        RequestCase { "OriginAsMerePrefixIsOtherOrigin", "vantaroks://apple/assets/index-e5e045d0.js",
            index_html_served, "text/html", "" }),
    [](testing::TestParamInfo<RequestCase> const& info) { return std::string(info.param.name); });

// The address lies within the origin but names no entry, so the handler reports the miss and then
// turns to the start page, which is absent in one table and undecodable in the other.
TEST(HandleRequest, FailsWhenNotEvenStartPageCanBeProduced)
{
    struct Case {
        char const* name;
        FixtureTable table;
    };
    Case const cases[] = {
        { "NoStartPage", FixtureTable({ compressed_file("/assets/index-e5e045d0.js", script) }) },
        { "StartPageDoesNotDecode", FixtureTable({ { "/index.html", { 0xFF, 0xFF, 0xFF }, index_html.size() } }) },
    };
    for (Case const& c : cases) {
        CollectedDiagnostics diagnostics;
        auto const response = handle_request("vantaroks://app/missing.js", origin, c.table.table(), diagnostics.sink());
        // Checks that do not end the test, so the second table is tried even when the first fails;
        // the name tells which one it was.
        EXPECT_FALSE(response.has_value()) << c.name;
        // The text must match in full: the failure of the start page comes back as the error and
        // adds no line here.
        EXPECT_EQ(diagnostics.text(), miss("missing.js")) << c.name;
    }
}

} // namespace
