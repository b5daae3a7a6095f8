#pragma once

// The options the web view's environment is created with: its language and
// its browser arguments. The SDK's own implementation needs WRL, which
// MinGW lacks.

#include "webview2_sdk.h"

#include <string>

namespace vantaroks::windows_shell {

// A new options object with one reference, which the caller owns.
[[nodiscard]] ICoreWebView2EnvironmentOptions* make_environment_options(
    std::wstring browser_arguments, std::wstring language);

} // namespace vantaroks::windows_shell
