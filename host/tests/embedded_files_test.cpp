/*
 * Checks the table of compressed files the program carries, from decoding to generation. Small
 * fixture tables hold good and damaged streams and show when a lookup yields bytes and when it
 * yields nothing. The real table is then compared with the folder it stands for, and its
 * compressed size with a budget. Last, the generator tool is run twice and its outputs compared.
 */
#include "requests/embedded_files.h"

#include "compressed_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using namespace vantaroks;
using namespace vantaroks::testing_support;

namespace {

std::vector<std::uint8_t> read_bytes(fs::path const& path)
{
    // Binary mode keeps line endings from being translated. A file that cannot be opened gives an
    // empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// Longer than the decoder's own window of output, so one stream is decoded in
// several steps into the one buffer.
std::string large_text()
{
    std::string text;
    for (int line = 0; text.size() < 300'000; ++line)
        text += "line " + std::to_string(line * 7919 % 100'003) + " of the script\n";
    return text;
}

std::vector<std::uint8_t> with_trailing_byte(std::vector<std::uint8_t> bytes)
{
    bytes.push_back(0);
    return bytes;
}

std::vector<std::uint8_t> without_last_byte(std::vector<std::uint8_t> bytes)
{
    // Needs at least one byte; it is used on the stream of a non-empty script.
    bytes.pop_back();
    return bytes;
}

std::string const script = "export const code = \"...\"; // the page's script, short\n";

struct DecodeCase {
    char const* name;
    std::vector<std::uint8_t> compressed;
    // Given apart from the stream, so a case can state a size that is one too large or one too
    // small.
    std::size_t stated_size;
    // An empty string is a file that is found and has no bytes, which is not the same as a missing
    // one.
    std::optional<std::string> expected; // nothing: the entry counts as missing
};

} // namespace

TEST(EmbeddedFiles, DecodesOnlyStreamsThatEndExactlyAtTheStatedSize)
{
    std::string const large = large_text();
    DecodeCase const cases[] = {
        { "ExactSize", brotli(script), script.size(), script },
        { "EmptyFile", brotli(""), 0, "" },
        { "LargeFileExactSize", brotli(large), large.size(), large },
        { "StreamEndsBeforeStatedSize", brotli(script), script.size() + 1, std::nullopt },
        { "StreamGoesOnPastStatedSize", brotli(script), script.size() - 1, std::nullopt },
        { "LargeStreamGoesOnPastStatedSize", brotli(large), large.size() - 1, std::nullopt },
        { "NonEmptyStreamStatedEmpty", brotli(script), 0, std::nullopt },
        { "EmptyStreamStatedNonEmpty", brotli(""), 1, std::nullopt },
        { "TrailingBytesAfterStream", with_trailing_byte(brotli(script)), script.size(), std::nullopt },
        { "StreamCutShort", without_last_byte(brotli(script)), script.size(), std::nullopt },
        { "NotBrotli", { 0xFF, 0xFF, 0xFF }, 3, std::nullopt },
    };
    for (DecodeCase const& c : cases) {
        FixtureTable const fixture({ { "/file", c.compressed, c.stated_size } });
        auto const found = fixture.table().lookup("/file");
        if (!c.expected) {
            EXPECT_FALSE(found.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << c.name;
        EXPECT_EQ(std::string(found->begin(), found->end()), *c.expected) << c.name;
    }
}

TEST(EmbeddedFiles, UnknownKeyIsNoEntry)
{
    FixtureTable const fixture({ compressed_file("/index.html", script) });
    // One letter short of the stored key. The lookup after it shows that the full key does work in
    // the same table.
    EXPECT_FALSE(fixture.table().lookup("/index.htm").has_value());
    EXPECT_TRUE(fixture.table().lookup("/index.html").has_value());
}

TEST(EmbeddedFiles, EveryFileOfDistComesBackByteForByte)
{
    fs::path const root = VANTAROKS_DIST_DIR;
    std::size_t files = 0;
    for (auto const& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file())
            continue;
        ++files;
        auto const expected = read_bytes(item.path());
        // The generic form has forward slashes on every platform, so a file index.html in a
        // subfolder assets gets the key "/assets/index.html".
        auto const key = "/" + item.path().lexically_relative(root).generic_string();
        auto const found = embedded_files().lookup(key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_EQ(*found, expected) << key;
        auto const entry = std::find_if(embedded_files().entries().begin(), embedded_files().entries().end(),
            [&key](EmbeddedFile const& e) { return e.key == key; });
        // The stated size must match the file too, not just the decoded bytes.
        EXPECT_EQ(entry->decoded_size, expected.size()) << key;
    }
    // The loop finds files without an entry; the count finds entries without a file.
    EXPECT_EQ(files, embedded_files().entries().size());
}

// What the executable carries of the page, and what every start decodes. A
// size, never a time: the page may shrink, but growing past this is a choice
// to be made here, with its figures (docs/performance.md).
TEST(EmbeddedFiles, PageStaysWithinItsCompressedBudget)
{
    constexpr std::size_t budget = 50'000;
    std::size_t compressed = 0;
    for (auto const& entry : embedded_files().entries())
        compressed += entry.compressed.size();
    EXPECT_LE(compressed, budget);
}

TEST(EmbeddedFiles, GeneratingTwiceGivesByteIdenticalSources)
{
    fs::path const folder = fs::path(testing::TempDir()) / "vantaroks-embed-twice";
    // Clears what an earlier run may have left, so old outputs cannot pass for new ones. A failed
    // assertion below returns before the final clean-up.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path const outputs[] = { folder / "first.cpp", folder / "second.cpp" };
    for (fs::path const& output : outputs) {
        // Each path is quoted, since folders may have blanks in their names.
        std::string const command = std::string("\"") + VANTAROKS_EMBED_FILES_TOOL + "\" \"" + VANTAROKS_DIST_DIR
            + "\" \"" + output.string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    auto const first = read_bytes(outputs[0]);
    // Two unreadable or empty outputs would compare equal, so the first must have content.
    EXPECT_FALSE(first.empty());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the bytes of both files.
    EXPECT_TRUE(first == read_bytes(outputs[1])) << "the two generated sources differ";
    fs::remove_all(folder);
}
