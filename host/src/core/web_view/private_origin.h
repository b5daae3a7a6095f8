#pragma once

// The origin under which the window's web view loads the embedded front end.
// The window's start address, the request handler's registration and the
// command bridge's origin check must all name the same one, so they all take
// it from here. Both host names are reserved: no real server answers them.

#include <string_view>

namespace vantaroks {

// WebKitGTK: a URI scheme of our own, registered with the web context.
inline constexpr std::string_view linux_private_origin = "vantaroks://app";

// WebView2: an HTTPS origin on a ".invalid" host, which no resolver answers.
inline constexpr std::string_view windows_private_origin = "https://app.vantaroks.invalid";

} // namespace vantaroks
