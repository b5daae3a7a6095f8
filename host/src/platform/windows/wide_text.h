#pragma once

// Win32 speaks UTF-16 and the rest of the host UTF-8.

#include <string>
#include <string_view>

namespace vantaroks::windows_shell {

// Ill-formed UTF-8 becomes U+FFFD.
[[nodiscard]] std::wstring to_wide(std::string_view utf8);

// Unpaired surrogates become U+FFFD.
[[nodiscard]] std::string to_utf8(std::wstring_view wide);

} // namespace vantaroks::windows_shell
