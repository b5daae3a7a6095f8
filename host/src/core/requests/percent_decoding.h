#pragma once

// Percent-decoding of an address's path.

#include <string>
#include <string_view>

namespace vantaroks {

// Replaces every "%" followed by two hexadecimal digits with the byte they
// name. A "%" that does not start such an escape ("%G1", a lone "%") stays as
// it is. The result is raw bytes, not necessarily UTF-8.
[[nodiscard]] std::string percent_decode(std::string_view text);

} // namespace vantaroks
