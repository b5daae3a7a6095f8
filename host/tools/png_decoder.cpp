#include "png_decoder.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace vantaroks {
namespace {

constexpr std::array<std::uint8_t, 8> signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
constexpr std::size_t bytes_per_pixel = 4;
// Far beyond any icon; keeps a corrupt header from asking for gigabytes.
constexpr std::uint64_t max_pixel_bytes = 256U << 20;

SystemError refuse(std::string why) { return SystemError { 0, "PNG: " + std::move(why) }; }

// libpng reads through these callbacks and reports a failure by jumping back
// out of itself, so the reader keeps its own record of what went wrong.
struct Reading {
    std::span<std::uint8_t const> file;
    std::size_t at = 0;
    std::string failure;
    std::size_t row = 0;
};

void read_bytes(png_structp png, png_bytep out, std::size_t count)
{
    auto& reading = *static_cast<Reading*>(png_get_io_ptr(png));
    std::size_t const left = reading.file.size() - reading.at;
    if (count > left)
        png_error(png, left == 0 ? "file ends before its IEND chunk" : "chunk runs past the end of the file");
    std::memcpy(out, reading.file.data() + reading.at, count);
    reading.at += count;
}

[[noreturn]] void record_error(png_structp png, png_const_charp message)
{
    static_cast<Reading*>(png_get_error_ptr(png))->failure.assign(message);
    png_longjmp(png, 1);
}

// Warnings are about things libpng has already worked around.
void ignore_warning(png_structp, png_const_charp) { }

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    int interlace = 0;
};

// The header as far as libpng got with it: libpng stores the fields before
// it checks them, so a bad size is known here too. A zero bit depth means it
// never got that far.
// (png_get_IHDR would check them again, and fail outside decode().)
Header header_of(png_structp png, png_infop info)
{
    return { png_get_image_width(png, info), png_get_image_height(png, info), png_get_bit_depth(png, info),
        png_get_color_type(png, info), png_get_interlace_type(png, info) };
}

// What the file is, when it is a kind this reader does not take.
std::optional<SystemError> kind_refusal(Header const& header)
{
    if (header.width == 0 || header.height == 0 || header.width > INT32_MAX || header.height > INT32_MAX)
        return refuse("bad image size " + std::to_string(header.width) + "x" + std::to_string(header.height));
    if (header.colour_type != PNG_COLOR_TYPE_RGB_ALPHA)
        return refuse("only RGBA images (colour type 6) are supported; this one has colour type "
            + std::to_string(header.colour_type));
    if (header.bit_depth != 8)
        return refuse("only 8-bit samples are supported; this image has " + std::to_string(header.bit_depth) + "-bit samples");
    if (header.interlace != PNG_INTERLACE_NONE)
        return refuse("interlaced images are not supported");
    if (std::uint64_t { header.width } * header.height * bytes_per_pixel > max_pixel_bytes)
        return refuse("image of " + std::to_string(header.width) + "x" + std::to_string(header.height) + " is too large");
    return std::nullopt;
}

// libpng's words for a stream of the wrong length or a bad row, in the
// build's own; anything else is passed on as libpng says it.
std::string describe_failure(Reading const& reading)
{
    std::string_view const failure = reading.failure;
    if (failure.find("Not enough image data") != std::string_view::npos)
        return "image data is shorter than the image";
    if (failure.find("Too much image data") != std::string_view::npos
        || failure.find("Extra compressed data") != std::string_view::npos)
        return "image data is longer than the image";
    if (failure.find("bad adaptive filter value") != std::string_view::npos)
        return "unknown filter type in row " + std::to_string(reading.row);
    return reading.failure;
}

// Everything that may jump back out of libpng happens in here, with no object
// of ours that has a destructor to skip.
bool decode(png_structp png, png_infop info, Reading& reading, RgbaImage& image)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reading, read_bytes);
    png_set_sig_bytes(png, static_cast<int>(signature.size()));
    // Too much image data is an error here, not a warning.
    png_set_benign_errors(png, 0);
    png_read_info(png, info);
    if (kind_refusal(header_of(png, info)))
        return false;
    image.width = png_get_image_width(png, info);
    image.height = png_get_image_height(png, info);
    std::size_t const stride = std::size_t { image.width } * bytes_per_pixel;
    image.pixels.resize(stride * image.height);
    png_read_update_info(png, info);
    for (reading.row = 0; reading.row < image.height; ++reading.row)
        png_read_row(png, image.pixels.data() + reading.row * stride, nullptr);
    png_read_end(png, nullptr);
    return true;
}

} // namespace

Result<RgbaImage> decode_rgba_png(std::span<std::uint8_t const> file)
{
    if (file.size() < signature.size() || !std::equal(signature.begin(), signature.end(), file.begin()))
        return refuse("not a PNG file (bad signature)");

    Reading reading { .file = file, .at = signature.size(), .failure = {}, .row = 0 };
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, record_error, ignore_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return refuse("cannot start libpng");
    }
    RgbaImage image;
    bool const decoded = decode(png, info, reading, image);
    Header const header = header_of(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    if (decoded)
        return image;
    if (header.bit_depth != 0) {
        if (auto refusal = kind_refusal(header))
            return *refusal;
    }
    return refuse(describe_failure(reading));
}

} // namespace vantaroks
