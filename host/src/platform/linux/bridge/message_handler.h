#pragma once

// The command bridge between the page and the host on WebKitGTK: a script
// message handler with reply, and the page-side script that gives the page
// `window.vantaroksBridge.invoke(call)` (docs/bridge.md).

#include "bridge/dispatcher.h"
#include "result.h"

#include <webkit2/webkit2.h>

#include <cstdint>
#include <vector>

namespace vantaroks::linux_shell {

// Call once per web view, on the UI thread, after the view is created and
// before it loads its first page: the page script is added at document
// start in the top frame only, and calls are checked against the address of
// the document that is committed in the view. `manager` is the view's user
// content manager; `dispatcher` must outlive the view. Fails when the
// manager already has a handler of the bridge's name.
[[nodiscard]] Result<Unit> install_bridge(
    WebKitUserContentManager* manager, WebKitWebView* view, Dispatcher const& dispatcher);

// How the bridge of a view has answered so far. Each call the handler takes
// gets the next number, from 1; an answer past a call's first is dropped
// (WebKit takes one) and is a fault of the host's, said on standard error
// and counted here. The automation build lets tests read it
// (web_view/automation.h), so that a call answered twice or never fails
// them, which the page cannot see: its promise settles once.
struct ReplyTally {
    std::uint64_t calls = 0;
    // Calls answered at least once.
    std::uint64_t answered = 0;
    // The first few calls answered more than once, by number.
    std::vector<std::uint64_t> answered_again;
};

// The tally of the bridge installed on `view`; all zero without one.
[[nodiscard]] ReplyTally bridge_reply_tally(WebKitWebView* view);

} // namespace vantaroks::linux_shell
