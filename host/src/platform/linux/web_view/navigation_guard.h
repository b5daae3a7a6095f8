#pragma once

// Keeps the web view on the private origin. A file dropped on the window,
// a link or a script may ask to navigate anywhere; only addresses of the
// origin are followed, and no new window is ever opened.

#include <webkit2/webkit2.h>

namespace vantaroks::linux_shell {

// Whether the web view may go ahead with `decision`: navigations only within
// the private origin, never a new window, and only responses the web view
// can show itself (anything else would become a download, a file written on
// the page's behalf).
[[nodiscard]] bool permits(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);

// Decides every policy question of `web_view` with `permits`.
void confine_to_private_origin(WebKitWebView* web_view);

} // namespace vantaroks::linux_shell
