#include "requests/request_handler.h"

#include "requests/content_type.h"
#include "requests/request_path.h"
#include "text/utf8.h"

#include <array>
#include <optional>

namespace vantaroks {

namespace {

struct FoundFile {
    std::string key;
    std::vector<std::uint8_t> bytes;
};

// The path goes into a one-line report; a decoded line feed or other control
// character in it must not start a line of its own.
std::string printable(std::string_view path)
{
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string text;
    for (char const c : path) {
        auto const byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            text += "\\x";
            text += hex_digits[byte >> 4];
            text += hex_digits[byte & 0x0F];
        } else {
            text += c;
        }
    }
    return text;
}

std::string miss_report(std::string const& shown)
{
    return "Asset `" + shown + "` not found; fallback to " + shown + ".html";
}

// Tries the path itself, then as a page without its ".html", then as a folder
// with an index, and at last the start page; the first miss is reported once.
std::optional<FoundFile> find_file(std::string const& path, EmbeddedFiles const& files, DiagnosticSink diagnostics)
{
    std::array<std::string, 4> const candidates {
        path,
        path + ".html",
        path + "/index.html",
        "index.html",
    };
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::string key = table_key(candidates[i]);
        if (auto bytes = files.lookup(key))
            return FoundFile { std::move(key), std::move(*bytes) };
        if (i == 0)
            diagnostics.line(miss_report(printable(path)));
    }
    return std::nullopt;
}

std::vector<std::uint8_t> as_valid_utf8(std::vector<std::uint8_t> const& bytes)
{
    std::string const text = to_valid_utf8(bytes);
    return { text.begin(), text.end() };
}

} // namespace

std::string_view Response::header(std::string_view name) const
{
    for (auto const& [key, value] : headers)
        if (key == name)
            return value;
    return {};
}

Result<Response> handle_request(
    std::string_view address, std::string_view origin, EmbeddedFiles const& files, DiagnosticSink diagnostics)
{
    std::string const path = requested_path(address, origin);
    auto found = find_file(path, files, diagnostics);
    if (!found)
        return SystemError { 0, "the embedded files hold no usable \"index.html\"" };

    Response response;
    // Documents are text for the web view to parse; the other files are
    // served exactly as built.
    response.body = found->key.ends_with(".html") ? as_valid_utf8(found->bytes) : std::move(found->bytes);
    response.headers = {
        { "Content-Type", std::string(content_type_for(path, response.body)) },
        { "Access-Control-Allow-Origin", std::string(origin) },
    };
    return response;
}

} // namespace vantaroks
