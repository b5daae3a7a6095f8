// Serving a file of the page against the least it could cost: one Brotli
// decode of the same bytes into a buffer of the right size. Also prints the
// page's compressed size, the figure the page's size budget guards.
//
//   serving_benchmark [rounds]     (default 301)
// Prints: script=<key> serve_us=<median> decode_us=<median> page_bytes=<n>

#include "requests/embedded_files.h"
#include "requests/request_handler.h"

#include <brotli/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

using namespace vantaroks;

namespace {

template<typename Work>
double time_us(Work&& work)
{
    auto const start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> times)
{
    auto const middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

} // namespace

int main(int argc, char** argv)
{
    int const rounds = argc > 1 ? std::atoi(argv[1]) : 301;
    if (rounds < 1)
        return 2;
    auto const& files = embedded_files();
    EmbeddedFile const* script = nullptr;
    std::size_t page_bytes = 0;
    for (auto const& entry : files.entries()) {
        page_bytes += entry.compressed.size();
        if (entry.key.ends_with(".js") && (!script || entry.decoded_size > script->decoded_size))
            script = &entry;
    }
    if (!script) {
        std::fprintf(stderr, "serving_benchmark: the page has no script\n");
        return 1;
    }

    // Alternated round by round, and the decode gets a fresh buffer of the
    // file's size as serving does, so both meet the allocator in the same
    // state: what is left is what serving adds to the decode.
    std::string const address = "vantaroks://app" + std::string(script->key);
    bool served = true;
    bool decoded = true;
    std::vector<double> serve_times;
    std::vector<double> decode_times;
    for (int i = 0; i < rounds; ++i) {
        serve_times.push_back(time_us([&] {
            std::ostringstream diagnostics;
            auto const response = handle_request(address, "vantaroks://app", files, diagnostics);
            served = served && response && response->body.size() == script->decoded_size;
        }));
        decode_times.push_back(time_us([&] {
            std::vector<std::uint8_t> buffer(script->decoded_size);
            std::size_t size = buffer.size();
            decoded = decoded
                && BrotliDecoderDecompress(script->compressed.size(), script->compressed.data(), &size, buffer.data())
                    == BROTLI_DECODER_RESULT_SUCCESS;
        }));
    }
    double const serve = median(serve_times);
    double const decode = median(decode_times);
    if (!served || !decoded) {
        std::fprintf(stderr, "serving_benchmark: the script was not served or decoded whole\n");
        return 1;
    }
    std::printf("script=%.*s serve_us=%.0f decode_us=%.0f page_bytes=%zu\n", static_cast<int>(script->key.size()),
        script->key.data(), serve, decode, page_bytes);
    return 0;
}
