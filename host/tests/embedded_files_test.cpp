#include "embedded_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace vantaroks;

namespace {

std::vector<std::uint8_t> read_bytes(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

} // namespace

TEST(EmbeddedFiles, EveryFileOfDistComesBackByteForByte)
{
    fs::path const root = VANTAROKS_DIST_DIR;
    std::size_t files = 0;
    for (auto const& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file())
            continue;
        ++files;
        auto const expected = read_bytes(item.path());
        auto const key = "/" + item.path().lexically_relative(root).generic_string();
        auto const found = embedded_files().lookup(key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_EQ(*found, expected) << key;
    }
    EXPECT_EQ(files, embedded_files().entries().size());
}

TEST(EmbeddedFiles, GeneratingTwiceGivesByteIdenticalSources)
{
    fs::path const folder = fs::path(testing::TempDir()) / "vantaroks-embed-twice";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path const outputs[] = { folder / "first.cpp", folder / "second.cpp" };
    for (fs::path const& output : outputs) {
        std::string const command = std::string("\"") + VANTAROKS_EMBED_FILES_TOOL + "\" \"" + VANTAROKS_DIST_DIR
            + "\" \"" + output.string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    auto const first = read_bytes(outputs[0]);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == read_bytes(outputs[1])) << "the two generated sources differ";
    fs::remove_all(folder);
}
