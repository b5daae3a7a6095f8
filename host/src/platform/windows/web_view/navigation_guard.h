#pragma once

// Neither the page nor its frames leave the private origin: navigations elsewhere are
// cancelled, no new window opens, and a file dropped on the view does not
// replace the page. The one exception is the host's own: the blank page it
// leaves a hung page for, while `leaving_hung_page` says so. A view that is
// no longer current goes nowhere at all.

#include "result.h"
#include "web_view/current_view.h"
#include "web_view/webview2_sdk.h"

#include <functional>
#include <string>

namespace vantaroks::windows_shell {

[[nodiscard]] Result<Unit> confine_to_private_origin(
    ICoreWebView2* web_view, ICoreWebView2Controller* controller, std::string origin,
    IsCurrentView is_current, std::function<bool()> leaving_hung_page);

} // namespace vantaroks::windows_shell
