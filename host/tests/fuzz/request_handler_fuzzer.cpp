// The web view's requests against the program's own embedded table: every
// address is answered with status 200, a content type and the origin's
// Access-Control-Allow-Origin, its body byte for byte one of the embedded
// files, and at most one line on the miss report, which no control
// character in the address can break into more.

#include "invariant.h"
#include "requests/embedded_files.h"
#include "requests/request_handler.h"
#include "web_view/private_origin.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace vantaroks;
using namespace vantaroks::fuzzing;

namespace {

std::vector<std::vector<std::uint8_t>> const& embedded_bodies()
{
    static std::vector<std::vector<std::uint8_t>> const bodies = [] {
        std::vector<std::vector<std::uint8_t>> decoded;
        for (auto const& entry : embedded_files().entries()) {
            auto bytes = embedded_files().lookup(entry.key);
            require(bytes.has_value(), "every embedded file decodes");
            decoded.push_back(std::move(*bytes));
        }
        return decoded;
    }();
    return bodies;
}

// The first byte says which origin serves and what stands before the rest
// of the input: the origin itself, its root, its assets folder, or nothing
// (an address from anywhere).
std::string address_from(std::string_view origin, std::uint8_t shape, std::string_view rest)
{
    switch (shape & 3) {
    case 0:
        return std::string(origin) + std::string(rest);
    case 1:
        return std::string(origin) + "/" + std::string(rest);
    case 2:
        return std::string(origin) + "/assets/" + std::string(rest);
    default:
        return std::string(rest);
    }
}

void check_report(std::string const& report)
{
    if (report.empty())
        return;
    require(report.back() == '\n', "the miss report ends its line");
    require(std::count(report.begin(), report.end(), '\n') == 1, "a request reports at most one miss line");
    require(report.starts_with("Asset `"), "the miss line names the asset");
    require(std::none_of(report.begin(), report.end() - 1,
                [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
        "the miss line holds no control character");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string_view const origin = (data[0] & 4) ? windows_private_origin : linux_private_origin;
    std::string const address
        = address_from(origin, data[0], std::string_view(reinterpret_cast<char const*>(data + 1), size - 1));

    CollectedDiagnostics report;
    Result<Response> const response = handle_request(address, origin, embedded_files(), report.sink());
    require(response.has_value(), "every request is answered");
    require(response->status == 200, "every answer has status 200");
    require(!response->header("Content-Type").empty(), "every answer has a content type");
    require(response->header("Access-Control-Allow-Origin") == origin, "every answer allows the origin");
    auto const& bodies = embedded_bodies();
    require(std::find(bodies.begin(), bodies.end(), response->body) != bodies.end(),
        "every body is one of the embedded files, byte for byte");
    check_report(report.text());
    return 0;
}
