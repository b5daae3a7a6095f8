#pragma once

// The options the web view's environment is created with: its language and
// its browser arguments. The SDK's own implementation needs WRL, which
// MinGW lacks.

#include "result.h"
#include "web_view/webview2_sdk.h"

#include <string>

namespace vantaroks::windows_shell {

// A new options object with one reference, which the caller owns.
[[nodiscard]] ICoreWebView2EnvironmentOptions* make_environment_options(
    std::wstring browser_arguments, std::wstring language);

// What the WebView2 loader takes from outside the program, checked before
// it runs: browser arguments from the environment that would open a remote
// debugging port (through which any local program could drive the page and
// its bridge) are refused. See docs/bridge.md for what is honoured and why.
[[nodiscard]] Result<Unit> check_loader_overrides();

} // namespace vantaroks::windows_shell
