/*
 * Hashes a byte span in one pass with GLib's checksum object and writes a digest as hexadecimal
 * text.
 */
#include "sha256.h"

#include <glib.h>

#include <memory>

namespace vantaroks::probe {

namespace {

struct ChecksumFree {
    void operator()(GChecksum* checksum) const noexcept { g_checksum_free(checksum); }
};

} // namespace

Sha256Digest sha256(std::span<std::uint8_t const> data)
{
    std::unique_ptr<GChecksum, ChecksumFree> const checksum { g_checksum_new(G_CHECKSUM_SHA256) };
    // No object is larger than PTRDIFF_MAX bytes, so the length fits GLib's signed size.
    g_checksum_update(checksum.get(), data.data(), static_cast<gssize>(data.size()));
    Sha256Digest digest {};
    // GLib reads this as the buffer's capacity and overwrites it with the number of bytes written,
    // so it must start at 32.
    gsize length = digest.size();
    g_checksum_get_digest(checksum.get(), digest.data(), &length);
    return digest;
}

std::string to_hex(Sha256Digest const& digest)
{
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t const byte : digest) {
        // The high half goes first: 0x3D gives '3', then 'd'.
        text += hex_digits[byte >> 4];
        text += hex_digits[byte & 0x0F];
    }
    return text;
}

} // namespace vantaroks::probe
