#pragma once

// The command bridge on WebView2: the page script added before any page
// script runs, and the page's messages handed to the dispatcher with the
// address of the page that sent them, so that only pages of the private
// origin reach any operation.

#include "bridge/dispatcher.h"
#include "result.h"
#include "web_view/current_view.h"
#include "web_view/webview2_sdk.h"

#include <functional>
#include <string>

namespace vantaroks::windows_shell {

// On the UI thread, before the first navigation. `dispatcher` must outlive
// the web view. Adding the page script completes later: `script_added` is
// told when it has (or why it could not be), and only then may the view
// navigate, or the first page could run without the bridge.
// Replies go out only while the view shows a page of `origin`; a message
// from a view that `is_current` no longer owns is not read.
[[nodiscard]] Result<Unit> install_bridge(ICoreWebView2* web_view, Dispatcher const& dispatcher,
    std::string origin, IsCurrentView is_current, std::function<void(HRESULT)> script_added);

} // namespace vantaroks::windows_shell
