#pragma once

// SHA-256, one-shot, computed by GLib: the probe prints a digest of each body
// so that two answers can be compared without dumping them.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vantaroks::probe {

using Sha256Digest = std::array<std::uint8_t, 32>;

[[nodiscard]] Sha256Digest sha256(std::span<std::uint8_t const> data);

// Lower-case hexadecimal, 64 digits.
[[nodiscard]] std::string to_hex(Sha256Digest const& digest);

} // namespace vantaroks::probe
