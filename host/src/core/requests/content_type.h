#pragma once

// The content type of a served file: by its leading bytes where they carry a
// well-known signature, else by the requested path's extension.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vantaroks {

// The type that a well-known signature at the start of `body` shows, or
// nothing. Text without a telling signature (scripts, stylesheets, plain
// text) shows nothing.
[[nodiscard]] std::optional<std::string_view> sniff_content_type(std::span<std::uint8_t const> body);

// The type for the text after the last "." of `path` (the whole path when it
// has none), compared exactly; "text/html" for an extension we do not know.
[[nodiscard]] std::string_view content_type_for_extension(std::string_view path);

// The type to serve `body` with when `path` was asked for. An SVG drawing is
// XML by its bytes, so a path ending with ".svg" is never sniffed.
[[nodiscard]] std::string_view content_type_for(std::string_view path, std::span<std::uint8_t const> body);

} // namespace vantaroks
