#pragma once

// The command bridge between the page and the host on WebKitGTK: a script
// message handler with reply, and the page-side script that gives the page
// `window.vantaroksBridge.invoke(call)` (docs/bridge.md).

#include "dispatcher.h"
#include "result.h"

#include <webkit2/webkit2.h>

namespace vantaroks::linux_shell {

// Call once per web view, on the UI thread, after the view is created and
// before it loads its first page: the page script is added at document
// start in the top frame only, and calls are checked against the address of
// the document that is committed in the view. `manager` is the view's user
// content manager; `dispatcher` must outlive the view. Fails when the
// manager already has a handler of the bridge's name.
[[nodiscard]] Result<Unit> install_bridge(
    WebKitUserContentManager* manager, WebKitWebView* view, Dispatcher const& dispatcher);

} // namespace vantaroks::linux_shell
