#pragma once

// UTF-16 little-endian, the registry's text encoding, to and from the UTF-8
// that the rest of the host speaks.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks {

// Takes the bytes two at a time (a last odd byte is ignored), combines
// surrogate pairs and turns every unpaired surrogate into U+FFFD, so any
// byte string decodes.
[[nodiscard]] std::u32string decode_utf16le(std::span<std::uint8_t const> bytes);

// Code points to UTF-8; anything that is not a Unicode scalar value becomes
// U+FFFD, so the result is always valid UTF-8.
[[nodiscard]] std::string encode_utf8(std::u32string_view code_points);

// UTF-8 to UTF-16LE bytes, without a terminating NUL. Ill-formed input
// sequences become U+FFFD.
[[nodiscard]] std::vector<std::uint8_t> encode_utf16le(std::string_view utf8);

} // namespace vantaroks
