#pragma once

// Text without regard to ASCII case, and only ASCII case: how CSS matches its
// keywords (generic family names such as monospace, system-ui), and how the
// engine and fontconfig compare family names in ASCII.

#include <string>
#include <string_view>

namespace vantaroks {

[[nodiscard]] inline std::string ascii_lowered(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

} // namespace vantaroks
