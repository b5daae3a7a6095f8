#include "embedded_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using namespace vantaroks;

TEST(EmbeddedFiles, EveryFileOfDistComesBackByteForByte)
{
    fs::path const root = VANTAROKS_DIST_DIR;
    std::size_t files = 0;
    for (auto const& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file())
            continue;
        ++files;
        std::ifstream in(item.path(), std::ios::binary);
        std::vector<std::uint8_t> const expected { std::istreambuf_iterator<char>(in), {} };
        auto const key = "/" + item.path().lexically_relative(root).generic_string();
        auto const found = embedded_files().lookup(key);
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_EQ(*found, expected) << key;
    }
    EXPECT_EQ(files, embedded_files().entries().size());
}
