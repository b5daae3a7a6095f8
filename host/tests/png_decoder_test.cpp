/*
 * Builds small PNG files in memory, hands them to decode_rgba_png and checks either the decoded
 * pixels or the text of the refusal. A PngParts goes through png_file, which compresses its
 * scanlines with zlib and frames the pieces with chunk. Bad files arise in two ways: the parts are
 * changed before the file is built, so lengths and checksums still match, or the finished bytes
 * are changed and nothing is recomputed.
 */
#include "png_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <string_view>
#include <vector>

using namespace vantaroks;

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG stores integers with the most significant byte first, so 13 becomes 0, 0, 0, 13.
void append_u32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

Bytes chunk(std::string_view type, Bytes const& data)
{
    Bytes out;
    append_u32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length field, so it starts 4 bytes in.
    // With its own 4 bytes a chunk is 12 bytes longer than its data.
    append_u32(out, static_cast<std::uint32_t>(crc32(0, out.data() + 4, static_cast<uInt>(4 + data.size()))));
    return out;
}

// What goes into a test image: the header's fields, the scanlines as they
// are stored (filter type byte, then the filtered row), and chunks to put
// before the image data.
struct PngParts {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    Bytes scanlines;
    std::uint8_t bit_depth = 8;
    std::uint8_t colour_type = 6;
    std::uint8_t interlace = 0;
    // Whole chunks as chunk() returns them; png_file copies them in unchanged.
    std::vector<Bytes> extra_chunks;
    // An upper limit on the number of IDAT chunks. It must not be 0, since png_file divides by it.
    std::size_t image_data_chunks = 1;
};

Bytes png_file(PngParts const& parts)
{
    Bytes file { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    auto const append = [&file](Bytes const& piece) { file.insert(file.end(), piece.begin(), piece.end()); };

    Bytes header;
    append_u32(header, parts.width);
    append_u32(header, parts.height);
    header.insert(header.end(), { parts.bit_depth, parts.colour_type, 0, 0, parts.interlace });
    append(chunk("IHDR", header));
    for (auto const& extra : parts.extra_chunks)
        append(extra);

    uLongf size = compressBound(static_cast<uLong>(parts.scanlines.size()));
    Bytes compressed(size);
    EXPECT_EQ(compress(compressed.data(), &size, parts.scanlines.data(), static_cast<uLong>(parts.scanlines.size())), Z_OK);
    // compress has replaced size, at first the buffer's capacity, with the length it wrote.
    // Without this cut the unused tail would end up in the image data.
    compressed.resize(size);
    // Encoders split the stream over several chunks at arbitrary points.
    std::size_t const piece = compressed.size() / parts.image_data_chunks + 1;
    // The + 1 above keeps the step from being zero and the count within the limit: 10 bytes over 3
    // chunks give a step of 4 and chunks of 4, 4 and 2 bytes.
    for (std::size_t at = 0; at < compressed.size(); at += piece)
        append(chunk("IDAT", Bytes(compressed.begin() + static_cast<std::ptrdiff_t>(at), compressed.begin() + static_cast<std::ptrdiff_t>(std::min(compressed.size(), at + piece)))));
    append(chunk("IEND", {}));
    return file;
}

// Three pixels wide. The first row is stored unfiltered; the second row's
// stored bytes are the same for every filter, and the expected pixels were
// worked out apart from the decoder. The values make sums wrap past 255 and
// the average round down, and make Paeth pick each of its three neighbours
// (left, above, above-left) and settle both of its ties: left before
// above-left, above before above-left.
Bytes const first_row { 75, 185, 170, 40, 50, 50, 100, 70, 60, 30, 200, 70 };
Bytes const second_row_stored { 180, 99, 210, 87, 31, 32, 166, 134, 180, 150, 243, 57 };

struct FilterCase {
    std::string_view name;
    std::uint8_t filter;
    Bytes second_row; // decoded
};

// Other tests pick rows by index, so Sub must stay at 1 and Paeth at 4. Red of the second pixel is
// stored as 31. Sub adds the 180 to its left: 211. Average adds (217 + 50) / 2 = 133: 164. Paeth
// has 255 left, 50 above and 75 above-left, estimates 255 + 50 - 75 = 230, picks 255 as nearest,
// and 31 + 255 wraps to 30.
FilterCase const filter_cases[] = {
    { "none", 0, { 180, 99, 210, 87, 31, 32, 166, 134, 180, 150, 243, 57 } },
    { "sub", 1, { 180, 99, 210, 87, 211, 131, 120, 221, 135, 25, 107, 22 } },
    { "up", 2, { 255, 28, 124, 127, 81, 82, 10, 204, 240, 180, 187, 127 } },
    { "average", 3, { 217, 191, 39, 107, 164, 152, 235, 222, 36, 241, 204, 203 } },
    { "paeth", 4, { 255, 28, 124, 127, 30, 60, 10, 5, 210, 180, 87, 62 } },
};

// Gives 26 bytes, a filter type and 12 row bytes twice over, so the second filter type sits at
// index 13.
Bytes two_row_scanlines(std::uint8_t second_filter)
{
    Bytes lines { 0 };
    lines.insert(lines.end(), first_row.begin(), first_row.end());
    lines.push_back(second_filter);
    lines.insert(lines.end(), second_row_stored.begin(), second_row_stored.end());
    return lines;
}

TEST(PngDecoder, ReversesEachRowFilter)
{
    for (auto const& c : filter_cases) {
        SCOPED_TRACE(c.name);
        auto const image = decode_rgba_png(png_file({ .width = 3, .height = 2, .scanlines = two_row_scanlines(c.filter) }));
        ASSERT_TRUE(image.has_value()) << image.error().describe();
        EXPECT_EQ(image->width, 3u);
        EXPECT_EQ(image->height, 2u);
        Bytes expected = first_row;
        expected.insert(expected.end(), c.second_row.begin(), c.second_row.end());
        EXPECT_EQ(image->pixels, expected);
    }
}

TEST(PngDecoder, TopRowPredictsFromZerosAbove)
{
    // Above the top row everything counts as zero, so Paeth there is Sub.
    Bytes lines { 4 };
    lines.insert(lines.end(), second_row_stored.begin(), second_row_stored.end());
    auto const image = decode_rgba_png(png_file({ .width = 3, .height = 1, .scanlines = lines }));
    ASSERT_TRUE(image.has_value()) << image.error().describe();
    EXPECT_EQ(image->pixels, filter_cases[1].second_row);
}

TEST(PngDecoder, JoinsSplitImageDataAndSkipsAncillaryChunks)
{
    auto const image = decode_rgba_png(png_file({
        .width = 3,
        .height = 2,
        .scanlines = two_row_scanlines(4),
        .extra_chunks = { chunk("tEXt", { 'a', 0, 'b' }), chunk("gAMA", { 0, 0, 0xb1, 0x8f }) },
        .image_data_chunks = 3,
    }));
    ASSERT_TRUE(image.has_value()) << image.error().describe();
    // The first 12 bytes are the top row, three pixels of four bytes; what follows is the Paeth
    // row.
    EXPECT_EQ(Bytes(image->pixels.begin() + 12, image->pixels.end()), filter_cases[4].second_row);
}

struct RefusalCase {
    std::string_view name;
    Bytes file;
    std::string_view message; // part of the refusal text
};

PngParts valid_parts() { return { .width = 3, .height = 2, .scanlines = two_row_scanlines(1) }; }

// Takes the parts by value and changes them before png_file runs, so the file is consistent apart
// from the one fault and the decoder cannot stop at a checksum instead.
PngParts with(PngParts parts, auto change)
{
    change(parts);
    return parts;
}

Bytes changed_file(auto change)
{
    Bytes file = png_file(valid_parts());
    change(file);
    return file;
}

TEST(PngDecoder, RefusesWhatItCannotDecodeWithAClearMessage)
{
    // In the finished file the IHDR checksum begins at 8 (signature) + 8 (length and type) + 13
    // (data) = 29. Dropping 12 bytes removes exactly the IEND chunk; dropping 20 also takes the
    // IDAT checksum and the last 4 bytes of its data.
    RefusalCase const cases[] = {
        { "empty file", {}, "signature" },
        { "not a PNG", changed_file([](Bytes& f) { f[1] = 'Q'; }), "signature" },
        { "RGB without alpha", png_file(with(valid_parts(), [](PngParts& p) { p.colour_type = 2; })), "colour type 2" },
        { "palette", png_file(with(valid_parts(), [](PngParts& p) { p.colour_type = 3; })), "colour type 3" },
        { "16-bit samples", png_file(with(valid_parts(), [](PngParts& p) { p.bit_depth = 16; })), "16-bit" },
        { "interlaced", png_file(with(valid_parts(), [](PngParts& p) { p.interlace = 1; })), "interlaced" },
        { "zero width", png_file(with(valid_parts(), [](PngParts& p) { p.width = 0; })), "size" },
        { "unknown filter type", png_file(with(valid_parts(), [](PngParts& p) { p.scanlines[13] = 5; })),
            "filter type in row 1" },
        { "image data too short", png_file(with(valid_parts(), [](PngParts& p) { p.scanlines.pop_back(); })),
            "shorter" },
        { "image data too long", png_file(with(valid_parts(), [](PngParts& p) { p.scanlines.push_back(0); })),
            "longer" },
        { "unknown critical chunk",
            png_file(with(valid_parts(), [](PngParts& p) { p.extra_chunks = { chunk("CRIT", {}) }; })), "CRIT" },
        { "corrupt header CRC", changed_file([](Bytes& f) { f[8 + 8 + 13] ^= 1; }), "CRC" },
        { "no IEND", changed_file([](Bytes& f) { f.resize(f.size() - 12); }), "IEND" },
        { "cut inside a chunk", changed_file([](Bytes& f) { f.resize(f.size() - 20); }), "end of the file" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const image = decode_rgba_png(c.file);
        // error() may be read only when there is no value, so this must end the test; the
        // remaining cases then do not run.
        ASSERT_FALSE(image.has_value());
        EXPECT_NE(image.error().context.find(c.message), std::string::npos) << image.error().context;
    }
}

} // namespace
