#pragma once

// Whether an address belongs to an origin. The window shell keeps the page
// on the private origin with it: a dropped file or a followed link must
// never replace the page with something the host did not serve.

#include <string_view>

namespace vantaroks {

// `origin` is scheme and host without a trailing "/" ("vantaroks://app").
// The address must continue the origin with nothing but a path, a query or a
// fragment: "vantaroks://app.example" or "vantaroks://app@example" do not
// belong to it.
[[nodiscard]] bool lies_within_origin(std::string_view address, std::string_view origin);

} // namespace vantaroks
