#include "requests/embedded_files.h"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace vantaroks {

namespace {

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

// One pass into a buffer of the size the table gives: no growing, no copy.
// Only a stream that ends exactly where the data ends and exactly at that
// size counts; a truncated or corrupt one, one that decodes to more or fewer
// bytes, or trailing bytes after the stream are no entry.
std::optional<std::vector<std::uint8_t>> decompress(std::span<std::uint8_t const> input, std::size_t decoded_size)
{
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> const state {
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr)
    };
    if (!state)
        return std::nullopt;

    std::vector<std::uint8_t> output(decoded_size);
    std::size_t available_in = input.size();
    std::uint8_t const* next_in = input.data();
    std::size_t available_out = output.size();
    std::uint8_t* next_out = output.data();
    auto result
        = BrotliDecoderDecompressStream(state.get(), &available_in, &next_in, &available_out, &next_out, nullptr);

    // A full buffer may still leave the stream's closing bits unread; one
    // spare byte tells that apart from a stream that has more to give.
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT && available_out == 0) {
        std::uint8_t spare = 0;
        std::size_t spare_out = 1;
        std::uint8_t* next_spare = &spare;
        result = BrotliDecoderDecompressStream(state.get(), &available_in, &next_in, &spare_out, &next_spare, nullptr);
        if (spare_out == 0)
            return std::nullopt;
    }

    if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0 || available_out != 0)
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
    return decompress(it->compressed, it->decoded_size);
}

} // namespace vantaroks
