#pragma once

// Whether an event comes from the web view the host holds now. A view the
// host let go of (its browser process ended and a new view replaced it) may
// still have events queued, and they are delivered after the new view
// exists: what such a view sends must run no command and load nothing.

#include "web_view/webview2_sdk.h"

#include <functional>

namespace vantaroks::windows_shell {

using IsCurrentView = std::function<bool(ICoreWebView2* sender)>;

} // namespace vantaroks::windows_shell
