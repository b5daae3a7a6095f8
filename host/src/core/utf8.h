#pragma once

// Turning bytes of unknown quality into text: whatever arrives from outside
// (a file, a decoded address) may hold byte sequences that are not UTF-8, and
// the text that leaves the host must always be valid.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantaroks {

// The bytes as valid UTF-8: well-formed sequences are kept as they are, and
// each maximal subpart of an ill-formed sequence becomes one U+FFFD, the
// replacement practice that browsers and the Unicode standard share.
[[nodiscard]] std::string to_valid_utf8(std::span<std::uint8_t const> bytes);
[[nodiscard]] std::string to_valid_utf8(std::string_view bytes);

} // namespace vantaroks
