#pragma once

// Small embedded-file tables for tests: files compressed on the spot, their
// decoded sizes written down as the build tool would, and the bytes kept
// alive for as long as the table's spans point at them.

#include "requests/embedded_files.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::testing_support {

inline std::vector<std::uint8_t> brotli(std::string_view text)
{
    std::vector<std::uint8_t> output(BrotliEncoderMaxCompressedSize(text.size()));
    std::size_t size = output.size();
    bool const compressed = BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW,
        BROTLI_MODE_GENERIC, text.size(), reinterpret_cast<std::uint8_t const*>(text.data()), &size, output.data());
    EXPECT_TRUE(compressed);
    output.resize(size);
    return output;
}

struct FixtureFile {
    std::string key;
    std::vector<std::uint8_t> compressed;
    std::size_t decoded_size = 0;
};

// A file as the build tool would embed it.
inline FixtureFile compressed_file(std::string key, std::string_view text)
{
    return { std::move(key), brotli(text), text.size() };
}

struct FixtureTable {
    std::vector<FixtureFile> files;
    std::vector<EmbeddedFile> entries;

    explicit FixtureTable(std::vector<FixtureFile> fixture_files) : files(std::move(fixture_files))
    {
        for (auto const& file : files)
            entries.push_back({ file.key, file.compressed, file.decoded_size });
    }

    FixtureTable(FixtureTable const&) = delete;
    FixtureTable& operator=(FixtureTable const&) = delete;

    [[nodiscard]] EmbeddedFiles table() const { return EmbeddedFiles(entries); }
};

} // namespace vantaroks::testing_support
