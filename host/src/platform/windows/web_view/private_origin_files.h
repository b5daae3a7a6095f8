#pragma once

// Every request of the web view under the private origin, of any kind,
// answered by the host's request handler from the embedded files: none of
// them reaches a network.

#include "requests/embedded_files.h"
#include "result.h"
#include "web_view/current_view.h"
#include "web_view/webview2_sdk.h"

#include <string>

namespace vantaroks::windows_shell {

// On the UI thread, before the first navigation. `files` must outlive the
// web view. A view that `is_current` no longer owns is served nothing.
[[nodiscard]] Result<Unit> serve_private_origin(ICoreWebView2* web_view, ICoreWebView2Environment* environment,
    std::string origin, IsCurrentView is_current, EmbeddedFiles const& files);

} // namespace vantaroks::windows_shell
