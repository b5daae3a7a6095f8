#pragma once

// Absolute http and https addresses, as far as the settings need them.

#include "result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantaroks {

struct Url {
    std::string scheme;                // "http" or "https", lower case
    std::string host;                  // lower case; an IPv6 literal keeps its brackets
    std::optional<std::uint16_t> port; // none when the address names none
    std::string path;                  // at least "/"
    std::string query;                 // after "?", empty when there is none
    std::string fragment;              // after "#", empty when there is none

    friend bool operator==(Url const&, Url const&) = default;
};

// Parses an absolute http(s) address such as "http://localhost:1420/". User
// information ("user@host") is refused: no address of ours carries any.
[[nodiscard]] Result<Url> parse_url(std::string_view text);

} // namespace vantaroks
