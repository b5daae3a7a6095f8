#pragma once

// Text without regard to ASCII case, and only ASCII case: how CSS matches its
// keywords (generic family names such as monospace, system-ui), how the
// engine and fontconfig compare family names in ASCII, and how URL schemes,
// host names and language tags are made canonical.

#include <string>
#include <string_view>

namespace vantaroks {

[[nodiscard]] constexpr char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

[[nodiscard]] inline std::string ascii_lowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        c = ascii_lower(c);
    return lowered;
}

} // namespace vantaroks
