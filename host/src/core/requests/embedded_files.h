#pragma once

// The front end's files, compiled into the program Brotli-compressed. The
// table itself is generated at build time (see host/tools/embed_files.cpp);
// this is the read side.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vantaroks {

struct EmbeddedFile {
    std::string_view key; // "/" + path relative to the build output, "/"-separated
    std::span<std::uint8_t const> compressed;
    std::size_t decoded_size = 0; // the file's own size, written down when it was compressed
};

class EmbeddedFiles {
public:
    constexpr EmbeddedFiles() = default;
    constexpr explicit EmbeddedFiles(std::span<EmbeddedFile const> entries) : m_entries(entries) { }

    // The decompressed bytes of the entry with this key, decoded afresh on
    // every call into a buffer of the entry's decoded size; nothing when there
    // is no such key, or when its stream does not decode completely or does
    // not end exactly at that size.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> lookup(std::string_view key) const;

    [[nodiscard]] std::span<EmbeddedFile const> entries() const { return m_entries; }

private:
    std::span<EmbeddedFile const> m_entries;
};

// The program's own table, defined by the generated source.
EmbeddedFiles const& embedded_files();

} // namespace vantaroks
