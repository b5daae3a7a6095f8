#pragma once

// Answers the web view's requests under the private origin from the embedded
// table: which file, which content type, which headers.

#include "diagnostic_sink.h"
#include "requests/embedded_files.h"
#include "result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantaroks {

struct Response {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;

    [[nodiscard]] std::string_view header(std::string_view name) const;
};

// `origin` is the private origin, scheme and host without a trailing "/"
// (for example "vantaroks://app"). Misses are reported on `diagnostics`.
[[nodiscard]] Result<Response> handle_request(std::string_view address, std::string_view origin,
    EmbeddedFiles const& files, DiagnosticSink diagnostics);

} // namespace vantaroks
