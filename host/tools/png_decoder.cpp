#include "png_decoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace vantaroks {
namespace {

constexpr std::array<std::uint8_t, 8> signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
constexpr std::size_t bytes_per_pixel = 4;
// Far beyond any icon; keeps a corrupt header from asking for gigabytes.
constexpr std::uint64_t max_pixel_bytes = 256u << 20;

SystemError refuse(std::string why) { return SystemError { 0, "PNG: " + std::move(why) }; }

std::uint32_t read_u32(std::span<std::uint8_t const> bytes)
{
    return (std::uint32_t { bytes[0] } << 24) | (std::uint32_t { bytes[1] } << 16) | (std::uint32_t { bytes[2] } << 8)
        | std::uint32_t { bytes[3] };
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

Result<Header> read_header(std::span<std::uint8_t const> data)
{
    if (data.size() != 13)
        return refuse("IHDR chunk has " + std::to_string(data.size()) + " bytes instead of 13");
    Header header { read_u32(data.subspan(0, 4)), read_u32(data.subspan(4, 4)) };
    auto const bit_depth = data[8];
    auto const colour_type = data[9];
    if (header.width == 0 || header.height == 0 || header.width > INT32_MAX || header.height > INT32_MAX)
        return refuse("bad image size " + std::to_string(header.width) + "x" + std::to_string(header.height));
    if (colour_type != 6)
        return refuse("only RGBA images (colour type 6) are supported; this one has colour type "
            + std::to_string(colour_type));
    if (bit_depth != 8)
        return refuse("only 8-bit samples are supported; this image has " + std::to_string(bit_depth) + "-bit samples");
    if (data[10] != 0 || data[11] != 0)
        return refuse("unknown compression or filter method");
    if (data[12] != 0)
        return refuse("interlaced images are not supported");
    if (std::uint64_t { header.width } * header.height * bytes_per_pixel > max_pixel_bytes)
        return refuse("image of " + std::to_string(header.width) + "x" + std::to_string(header.height) + " is too large");
    return header;
}

// Inflates exactly `expected` bytes; a stream that ends early, runs on or is
// corrupt is refused.
Result<std::vector<std::uint8_t>> inflate_exactly(std::vector<std::uint8_t> const& compressed, std::size_t expected)
{
    if (compressed.size() > UINT_MAX || expected >= UINT_MAX)
        return refuse("image data is too large");
    std::vector<std::uint8_t> out(expected + 1); // one spare byte catches a stream that runs on
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return refuse("cannot start inflating");
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int const status = inflate(&stream, Z_FINISH);
    std::size_t const produced = stream.total_out;
    inflateEnd(&stream);

    if (status == Z_STREAM_END && produced == expected) {
        out.resize(expected);
        return out;
    }
    if (produced > expected)
        return refuse("image data is longer than the image");
    if (status == Z_STREAM_END || status == Z_BUF_ERROR)
        return refuse("image data is shorter than the image");
    return refuse("image data does not inflate (zlib status " + std::to_string(status) + ")");
}

std::uint8_t paeth(int left, int up, int up_left)
{
    int const estimate = left + up - up_left;
    int const to_left = std::abs(estimate - left);
    int const to_up = std::abs(estimate - up);
    int const to_up_left = std::abs(estimate - up_left);
    if (to_left <= to_up && to_left <= to_up_left)
        return static_cast<std::uint8_t>(left);
    if (to_up <= to_up_left)
        return static_cast<std::uint8_t>(up);
    return static_cast<std::uint8_t>(up_left);
}

// Reverses the row filters: `filtered` holds, per row, a filter type byte
// and then the row's bytes, each predicted from the bytes already rebuilt.
Result<std::vector<std::uint8_t>> unfilter(Header const& header, std::vector<std::uint8_t> const& filtered)
{
    std::size_t const stride = std::size_t { header.width } * bytes_per_pixel;
    std::vector<std::uint8_t> pixels(stride * header.height);
    std::vector<std::uint8_t> const zero_row(stride, 0);
    for (std::size_t y = 0; y < header.height; ++y) {
        std::uint8_t const filter = filtered[y * (stride + 1)];
        std::uint8_t const* in = &filtered[y * (stride + 1) + 1];
        std::uint8_t* row = &pixels[y * stride];
        std::uint8_t const* up = y == 0 ? zero_row.data() : row - stride;
        for (std::size_t i = 0; i < stride; ++i) {
            int const left = i >= bytes_per_pixel ? row[i - bytes_per_pixel] : 0;
            int const above = up[i];
            int const above_left = i >= bytes_per_pixel ? up[i - bytes_per_pixel] : 0;
            int predictor = 0;
            switch (filter) {
            case 0: predictor = 0; break;
            case 1: predictor = left; break;
            case 2: predictor = above; break;
            case 3: predictor = (left + above) / 2; break;
            case 4: predictor = paeth(left, above, above_left); break;
            default: return refuse("unknown filter type " + std::to_string(filter) + " in row " + std::to_string(y));
            }
            row[i] = static_cast<std::uint8_t>(in[i] + predictor);
        }
    }
    return pixels;
}

bool is_letter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

Result<RgbaImage> decode_rgba_png(std::span<std::uint8_t const> file)
{
    if (file.size() < signature.size() || !std::equal(signature.begin(), signature.end(), file.begin()))
        return refuse("not a PNG file (bad signature)");

    std::optional<Header> header;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    for (std::size_t at = signature.size(); !ended;) {
        if (file.size() - at < 12)
            return refuse("file ends before its IEND chunk");
        std::uint32_t const length = read_u32(file.subspan(at, 4));
        auto const type_bytes = file.subspan(at + 4, 4);
        if (length > INT32_MAX || file.size() - at - 12 < length)
            return refuse("chunk runs past the end of the file");
        if (!std::all_of(type_bytes.begin(), type_bytes.end(), is_letter))
            return refuse("bad chunk type");
        std::string const type(type_bytes.begin(), type_bytes.end());
        auto const data = file.subspan(at + 8, length);
        auto const stored_crc = read_u32(file.subspan(at + 8 + length, 4));
        auto const crc = crc32(crc32(0, nullptr, 0), type_bytes.data(), 4 + length);
        if (crc != stored_crc)
            return refuse("chunk " + type + " fails its CRC check");
        at += 12 + length;

        if (!header && type != "IHDR")
            return refuse("first chunk is " + type + ", not IHDR");
        if (type == "IHDR") {
            if (header)
                return refuse("more than one IHDR chunk");
            auto read = read_header(data);
            if (!read)
                return read.error();
            header = read.value();
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            ended = true;
        } else if (type != "PLTE" && type[0] >= 'A' && type[0] <= 'Z') {
            // A suggested palette is harmless for RGBA; any other critical
            // chunk changes how the image reads, so it cannot be skipped.
            return refuse("unsupported critical chunk " + type);
        }
    }
    if (compressed.empty())
        return refuse("no image data (IDAT)");

    std::size_t const filtered_size = (std::size_t { header->width } * bytes_per_pixel + 1) * header->height;
    auto filtered = inflate_exactly(compressed, filtered_size);
    if (!filtered)
        return filtered.error();
    auto pixels = unfilter(*header, filtered.value());
    if (!pixels)
        return pixels.error();
    return RgbaImage { header->width, header->height, std::move(pixels.value()) };
}

} // namespace vantaroks
