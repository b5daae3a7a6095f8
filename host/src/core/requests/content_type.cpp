/*
 * Chooses a content type from a body and its path: first by a table of byte signatures, then by
 * markup openings, then by the path's extension. The signature table is searched in order and the
 * first match wins, so order decides where one signature is the beginning of another. A path
 * ending in ".svg" goes straight to its extension. The returned views point at string literals, so
 * they stay valid after the body is gone.
 */
#include "requests/content_type.h"

#include <utility>

namespace vantaroks {

namespace {

// A default value is an empty run at offset 0, which matches every body; a signature with a single
// run leaves its second test open this way.
struct BytesAt {
    std::size_t offset = 0;
    std::string_view bytes;
};

// A signature is one or two runs of fixed bytes; container formats (RIFF,
// ISO media) need the second run to tell what they contain.
struct Signature {
    BytesAt first;
    BytesAt second;
    std::string_view content_type;
};

using namespace std::string_view_literals;

// More specific signatures come before more general ones of the same family.
constexpr Signature binary_signatures[] = {
    { { 0, "\x89PNG\r\n\x1A\n"sv }, {}, "image/png" },
    { { 0, "\xFF\xD8\xFF"sv }, {}, "image/jpeg" },
    { { 0, "GIF87a"sv }, {}, "image/gif" },
    { { 0, "GIF89a"sv }, {}, "image/gif" },
    { { 0, "RIFF"sv }, { 8, "WEBP"sv }, "image/webp" },
    { { 0, "RIFF"sv }, { 8, "WAVE"sv }, "audio/wav" },
    { { 0, "RIFF"sv }, { 8, "AVI "sv }, "video/x-msvideo" },
    { { 0, "\x00\x00\x01\x00"sv }, {}, "image/vnd.microsoft.icon" },
    { { 4, "ftypavif"sv }, {}, "image/avif" },
    { { 4, "ftypheic"sv }, {}, "image/heic" },
    { { 4, "ftypM4A "sv }, {}, "audio/mp4" },
    { { 4, "ftypqt  "sv }, {}, "video/quicktime" },
    { { 4, "ftyp"sv }, {}, "video/mp4" },
    { { 0, "\x1A\x45\xDF\xA3"sv }, {}, "video/webm" },
    { { 0, "OggS"sv }, {}, "audio/ogg" },
    { { 0, "ID3"sv }, {}, "audio/mpeg" },
    { { 0, "fLaC"sv }, {}, "audio/flac" },
    { { 0, "%PDF-"sv }, {}, "application/pdf" },
    { { 0, "PK\x03\x04"sv }, {}, "application/zip" },
    { { 0, "PK\x05\x06"sv }, {}, "application/zip" },
    { { 0, "\x1F\x8B"sv }, {}, "application/gzip" },
    { { 0, "7z\xBC\xAF\x27\x1C"sv }, {}, "application/x-7z-compressed" },
    { { 0, "wOFF"sv }, {}, "font/woff" },
    { { 0, "wOF2"sv }, {}, "font/woff2" },
    { { 0, "\x00\x01\x00\x00\x00"sv }, {}, "font/ttf" },
    { { 0, "OTTO"sv }, {}, "font/otf" },
    { { 0, "\x00\x61\x73\x6D"sv }, {}, "application/wasm" },
    { { 0, "\x7F\x45\x4C\x46"sv }, {}, "application/x-executable" },
};

// Markup that opens an HTML document: the tag names that web browsers
// themselves sniff for, each followed by a space or ">" so that "<bold" or
// "<applet" do not count as "<b" or "<a".
constexpr std::string_view html_openings[] = {
    "<!DOCTYPE HTML",
    "<HTML",
    "<HEAD",
    "<SCRIPT",
    "<IFRAME",
    "<H1",
    "<DIV",
    "<FONT",
    "<TABLE",
    "<A",
    "<STYLE",
    "<TITLE",
    "<B",
    "<BODY",
    "<BR",
    "<P",
    "<!--",
};

// Unlike the HTML openings, this one needs no space or ">" behind it.
constexpr std::string_view xml_opening = "<?XML";

bool has_bytes_at(std::span<std::uint8_t const> body, BytesAt const& run)
{
    // Tested before any indexing, so a short body fails instead of being read past its end: "WEBP"
    // at offset 8 needs at least 12 bytes.
    if (run.offset + run.bytes.size() > body.size())
        return false;
    for (std::size_t i = 0; i < run.bytes.size(); ++i)
        if (body[run.offset + i] != static_cast<std::uint8_t>(run.bytes[i]))
            return false;
    return true;
}

char to_ascii_upper(std::uint8_t byte)
{
    char const c = static_cast<char>(byte);
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `upper_prefix` must already be in upper case: only the text is raised, so a lower-case letter in
// the prefix could never match.
bool starts_with_ignoring_ascii_case(std::span<std::uint8_t const> text, std::string_view upper_prefix)
{
    if (text.size() < upper_prefix.size())
        return false;
    for (std::size_t i = 0; i < upper_prefix.size(); ++i)
        if (to_ascii_upper(text[i]) != upper_prefix[i])
            return false;
    return true;
}

bool is_markup_whitespace(std::uint8_t byte)
{
    return byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r' || byte == ' ';
}

std::optional<std::string_view> sniff_markup(std::span<std::uint8_t const> body)
{
    std::size_t start = 0;
    while (start < body.size() && is_markup_whitespace(body[start]))
        ++start;
    auto const text = body.subspan(start);

    for (std::string_view const opening : html_openings) {
        // An opening that fills the rest of the body has no byte behind it to check, so a body of
        // just `<html` is not taken for HTML. The size test also keeps the index below in range.
        if (!starts_with_ignoring_ascii_case(text, opening) || text.size() == opening.size())
            continue;
        // For `<body>`, "<B" matches first but is followed by "o", so the search goes on until
        // "<BODY" finds the ">".
        std::uint8_t const next = text[opening.size()];
        if (next == ' ' || next == '>')
            return "text/html";
    }
    if (starts_with_ignoring_ascii_case(text, xml_opening))
        return "text/xml";
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> sniff_content_type(std::span<std::uint8_t const> body)
{
    // Signatures are tested at fixed offsets of the raw body, before any white space is skipped.
    // "ftypavif" is met before the plain "ftyp", which would otherwise make the same file
    // video/mp4.
    for (Signature const& signature : binary_signatures)
        if (has_bytes_at(body, signature.first) && has_bytes_at(body, signature.second))
            return signature.content_type;
    return sniff_markup(body);
}

std::string_view content_type_for_extension(std::string_view path)
{
    static constexpr std::pair<std::string_view, std::string_view> types_by_extension[] = {
        { "bin", "application/octet-stream" },
        { "css", "text/css" },
        { "less", "text/css" },
        { "sass", "text/css" },
        { "styl", "text/css" },
        { "csv", "text/csv" },
        { "html", "text/html" },
        { "ico", "image/vnd.microsoft.icon" },
        { "js", "text/javascript" },
        { "mjs", "text/javascript" },
        { "json", "application/json" },
        { "jsonld", "application/ld+json" },
        { "mp4", "video/mp4" },
        { "rtf", "application/rtf" },
        { "svg", "image/svg+xml" },
        { "txt", "text/plain" },
    };
    auto const last_dot = path.rfind('.');
    // "a/b.min.js" gives "js", and a path of just "css" is compared whole and finds text/css.
    // Slashes are not looked at: "v1.2/readme" gives "2/readme", which is not in the table and so
    // ends as text/html.
    std::string_view const extension = last_dot == std::string_view::npos ? path : path.substr(last_dot + 1);
    for (auto const& [known, content_type] : types_by_extension)
        if (extension == known)
            return content_type;
    return "text/html";
}

std::string_view content_type_for(std::string_view path, std::span<std::uint8_t const> body)
{
    // The suffix is compared exactly, so a path ending in ".SVG" is still sniffed.
    if (!path.ends_with(".svg"))
        if (auto const sniffed = sniff_content_type(body))
            return *sniffed;
    // Reached for ".svg" paths and for bodies that show no known signature, an empty body
    // included.
    return content_type_for_extension(path);
}

} // namespace vantaroks
