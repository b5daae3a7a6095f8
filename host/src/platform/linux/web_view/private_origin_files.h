#pragma once

// The private origin on WebKitGTK: a URI scheme of our own whose every
// request the request handler answers from the embedded table.

#include "requests/embedded_files.h"
#include "web_view/private_origin.h"

#include <string>
#include <string_view>

#include <webkit2/webkit2.h>

namespace vantaroks::linux_shell {

// "vantaroks" of "vantaroks://app".
inline constexpr std::string_view private_scheme
    = linux_private_origin.substr(0, linux_private_origin.find("://"));

// Where the window starts: the origin's root.
[[nodiscard]] std::string private_start_address();

// Registers the scheme with `context` as secure and CORS-enabled (the page's
// module script is fetched in CORS mode) and routes its requests to the
// request handler over `files`, which must outlive the context. Every file
// is served exactly as it was built.
void register_private_scheme(WebKitWebContext* context, EmbeddedFiles const& files);

} // namespace vantaroks::linux_shell
