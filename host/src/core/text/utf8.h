#pragma once

// Turning bytes of unknown quality into text: whatever arrives from outside
// (a file, a decoded address) may hold byte sequences that are not UTF-8, and
// the text that leaves the host must always be valid.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantaroks {

// The bytes as valid UTF-8: well-formed sequences are kept as they are, and
// each maximal subpart of an ill-formed sequence becomes one U+FFFD, the
// replacement practice that browsers and the Unicode standard share.
[[nodiscard]] std::string to_valid_utf8(std::span<std::uint8_t const> bytes);
[[nodiscard]] std::string to_valid_utf8(std::string_view bytes);

// One step through bytes of unknown quality: the code point of the
// well-formed sequence that starts at the first byte, or none for an
// ill-formed one, and how many bytes the step takes (the sequence, or the
// maximal subpart of the ill-formed one, at least one byte).
struct Utf8Step {
    std::optional<char32_t> code_point;
    std::size_t length = 0;
};

// The step at the start of `bytes`, which must not be empty.
[[nodiscard]] Utf8Step decode_utf8_step(std::string_view bytes);

} // namespace vantaroks
