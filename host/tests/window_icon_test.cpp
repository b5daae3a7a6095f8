// The committed icons and the window icon built into the program: the build
// decodes icons/32x32.png, and the Windows icon group must start with that
// same image, so the three can only drift apart through a fault.

#include "png_decoder.h"
#include "window/window_icon_pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vantaroks;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes read_icon_file(std::string const& name)
{
    // A file that cannot be opened is reported without stopping here, and the read then gives no
    // bytes. The size assertions of the .ico and .icns tests stop on such an empty result before
    // anything is indexed.
    std::ifstream in(std::filesystem::path(VANTAROKS_ICONS_DIR) / name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return { std::istreambuf_iterator<char>(in), {} };
}

// Reads from the highest byte down, so the byte at `at` ends up lowest: the two bytes 20 00 (hex)
// give first 0, then 32. Nothing checks the range, so callers must know that `at + size` lies
// within the bytes, and a size over 4 would shift the high bytes out.
std::uint32_t little_endian(Bytes const& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + i];
    return value;
}

std::uint32_t big_endian_u32(Bytes const& bytes, std::size_t at)
{
    // Each shifted byte is widened first: as a plain int, a byte of 0x80 or more would reach the
    // sign bit when shifted by 24. The bytes 00 00 01 00 give 256.
    return (std::uint32_t { bytes[at] } << 24) | (std::uint32_t { bytes[at + 1] } << 16)
        | (std::uint32_t { bytes[at + 2] } << 8) | bytes[at + 3];
}

Bytes window_icon() { return { window_icon_pixels().begin(), window_icon_pixels().end() }; }

// Rows of 32 pixels from the first byte on, four bytes to a pixel: (16, 1) starts at (1 * 32 + 16)
// * 4 = 192. The width is fixed and the index unchecked, so the image must hold 4096 bytes.
std::array<std::uint8_t, 4> pixel(Bytes const& rgba, int x, int y)
{
    auto const at = (static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x)) * 4;
    return { rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3] };
}

// Blue above red above green, strictly, so a grey with equal channels fails. Alpha plays no part.
bool is_purple(std::array<std::uint8_t, 4> const& p) { return p[2] > p[0] && p[0] > p[1]; }

TEST(WindowIcon, IsTheCommittedPngDecodedPixelForPixel)
{
    auto const decoded = decode_rgba_png(read_icon_file("32x32.png"));
    ASSERT_TRUE(decoded.has_value()) << decoded.error().describe();
    EXPECT_EQ(decoded->width, 32u);
    EXPECT_EQ(decoded->height, 32u);
    EXPECT_EQ(decoded->pixels, window_icon());
}

// Checks the embedded pixels without trusting the decoder that made them: the
// drawing is concentric rings, so it must come out the same under every
// mirror and under swapping rows for columns. A decode that mispredicts any
// row breaks that at once.
TEST(WindowIcon, IsPurpleRingsAroundATransparentCentre)
{
    auto const icon = window_icon();
    // 32 * 32 pixels of four bytes each. It has to be an assertion, because pixel() below indexes
    // without a check.
    ASSERT_EQ(icon.size(), 4096u);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            auto const here = pixel(icon, x, y);
            // These three comparisons together cover the eight symmetries of a square: (16, 1)
            // must equal (15, 1), (16, 30) and (1, 16). The first mismatch ends the test, so one
            // bad row does not print a failure for each of its pixels.
            ASSERT_EQ(here, pixel(icon, 31 - x, y));
            ASSERT_EQ(here, pixel(icon, x, 31 - y));
            ASSERT_EQ(here, pixel(icon, y, x));
            // A fully transparent pixel shows no colour, so its colour bytes are held to the
            // symmetry alone.
            if (here[3] != 0) {
                EXPECT_TRUE(is_purple(here));
            }
        }
    }
    // An even side has no single middle pixel; this is one of the four around the centre, and the
    // symmetry above makes the other three match it.
    EXPECT_EQ(pixel(icon, 15, 15)[3], 0) << "centre";
    EXPECT_EQ(pixel(icon, 0, 0)[3], 0) << "corner";
    EXPECT_EQ(pixel(icon, 16, 1)[3], 255) << "outer ring";
    auto const middle_ring = pixel(icon, 16, 6)[3];
    EXPECT_GT(middle_ring, 0);
    EXPECT_LT(middle_ring, 255) << "the inner rings are partly translucent";
}

struct PngFileCase {
    std::string name;
    std::uint32_t side;
};

TEST(PackagingIcons, PngFilesHaveTheirNamedSizes)
{
    // The @2x name states the side at normal scale, so its pixels are twice that: 256.
    PngFileCase const cases[] = { { "32x32.png", 32 }, { "128x128.png", 128 }, { "128x128@2x.png", 256 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const image = decode_rgba_png(read_icon_file(c.name));
        ASSERT_TRUE(image.has_value()) << image.error().describe();
        EXPECT_EQ(image->width, c.side);
        EXPECT_EQ(image->height, c.side);
    }
}

TEST(PackagingIcons, IconGroupHoldsSixPngsStartingWithTheWindowIcon)
{
    auto const ico = read_icon_file("icon.ico");
    // The header is three 16-bit fields, six bytes in all, and must be there before they are read.
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(little_endian(ico, 0, 2), 0u) << "reserved";
    EXPECT_EQ(little_endian(ico, 2, 2), 1u) << "type: icon";
    ASSERT_EQ(little_endian(ico, 4, 2), 6u) << "image count";

    // The order matters as well as the sizes: entry i is held against sides[i], and 32 comes first
    // so that entry 0 can be compared with the window icon.
    std::uint32_t const sides[] = { 32, 16, 24, 48, 64, 256 };
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        // Entries of 16 bytes follow the six-byte header, so entry 2 starts at 6 + 32 = 38.
        std::size_t const entry = 6 + 16 * i;
        ASSERT_LE(entry + 16, ico.size());
        // The directory writes a side of 256 as 0.
        EXPECT_EQ(ico[entry], sides[i] % 256);
        EXPECT_EQ(ico[entry + 1], sides[i] % 256);
        EXPECT_EQ(little_endian(ico, entry + 4, 2), 1u) << "planes";
        EXPECT_EQ(little_endian(ico, entry + 6, 2), 32u) << "bits per pixel";
        auto const size = little_endian(ico, entry + 8, 4);
        auto const offset = little_endian(ico, entry + 12, 4);
        // Offsets count from the start of the file. Widening before the addition keeps a 64-bit
        // sum of two large fields from wrapping round to a small one that would pass.
        ASSERT_LE(std::size_t { offset } + size, ico.size());

        // Only this entry's own bytes go to the PNG decoder, so the size field is tested along
        // with the image.
        auto const image = decode_rgba_png({ ico.data() + offset, size });
        ASSERT_TRUE(image.has_value()) << image.error().describe();
        EXPECT_EQ(image->width, sides[i]);
        EXPECT_EQ(image->height, sides[i]);
        if (i == 0) {
            EXPECT_EQ(image->pixels, window_icon());
        }
    }
}

TEST(PackagingIcons, MacIconIsWellFormedWithPngEntries)
{
    struct Entry {
        std::string type;
        std::uint32_t side;
    };
    // Both the set of entries and their order are fixed, as the comparison at the end goes index
    // by index.
    std::vector<Entry> const expected {
        { "icp4", 16 }, { "icp5", 32 }, { "icp6", 64 }, { "ic07", 128 }, { "ic08", 256 }, { "ic09", 512 }
    };

    auto const icns = read_icon_file("icon.icns");
    ASSERT_GE(icns.size(), 8u);
    EXPECT_EQ(std::string(icns.begin(), icns.begin() + 4), "icns");
    // The length in the header counts the whole file, its own eight bytes included.
    ASSERT_EQ(big_endian_u32(icns, 4), icns.size());

    std::vector<Entry> found;
    for (std::size_t at = 8; at < icns.size();) {
        ASSERT_LE(at + 8, icns.size());
        // Each entry: its type, then its length counting these eight bytes.
        auto const length = big_endian_u32(icns, at + 4);
        // A length under 8 would make `length - 8` wrap to a huge size, and a length of 0 would
        // keep the loop at the same entry for ever.
        ASSERT_GE(length, 8u);
        ASSERT_LE(at + length, icns.size());
        std::string const type(icns.begin() + static_cast<std::ptrdiff_t>(at),
            icns.begin() + static_cast<std::ptrdiff_t>(at + 4));
        auto const image = decode_rgba_png({ icns.data() + at + 8, length - 8 });
        ASSERT_TRUE(image.has_value()) << type << ": " << image.error().describe();
        EXPECT_EQ(image->width, image->height) << type;
        found.push_back({ type, image->width });
        // An entry at 8 with length 108 has its 100 image bytes from 16 on, and the next entry
        // starts at 116.
        at += length;
    }
    // Asserted, since the loop below uses the indexes of `expected` on `found`.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].type, expected[i].type);
        EXPECT_EQ(found[i].side, expected[i].side) << found[i].type;
    }
}

} // namespace
