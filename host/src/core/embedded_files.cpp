/*
 * Finds an entry by its exact key and returns a freshly decompressed copy of its Brotli data.
 * Entries are scanned in order, so the first of two equal keys wins, and nothing is cached: each
 * call decodes again. An unknown key and data that does not decode both come back as nothing.
 */
#include "embedded_files.h"

#include <brotli/decode.h>

#include <algorithm>

namespace vantaroks {

namespace {

std::optional<std::vector<std::uint8_t>> decompress(std::span<std::uint8_t const> input)
{
    BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
    if (state == nullptr)
        return std::nullopt;

    std::vector<std::uint8_t> output;
    std::size_t available_in = input.size();
    std::uint8_t const* next_in = input.data();
    BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
    // Each pass starts with an empty chunk and appends just the part written, so 20000 decoded
    // bytes take at least two passes. All input is offered at once, so a truncated stream leaves
    // the loop asking for more input.
    while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
        std::uint8_t chunk[16384];
        std::size_t available_out = sizeof chunk;
        std::uint8_t* next_out = chunk;
        result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
        output.insert(output.end(), chunk, next_out);
    }
    BrotliDecoderDestroyInstance(state);

    // Only a stream that ends exactly where the data ends counts; a truncated
    // or corrupt one, or trailing bytes after the stream, are no entry.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0)
        return std::nullopt;
    return output;
}

} // namespace

std::optional<std::vector<std::uint8_t>> EmbeddedFiles::lookup(std::string_view key) const
{
    auto const it = std::find_if(
        m_entries.begin(), m_entries.end(), [key](EmbeddedFile const& entry) { return entry.key == key; });
    if (it == m_entries.end())
        return std::nullopt;
    return decompress(it->compressed);
}

} // namespace vantaroks
