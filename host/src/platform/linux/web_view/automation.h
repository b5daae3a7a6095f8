#pragma once

// The window's web view, and whether a WebDriver client may drive it. The
// build picks one of two sources: the shipped program never lets anything
// drive its page (web_view/automation_disabled.cpp); a build configured with
// VANTAROKS_AUTOMATION hands the window's own web view to WebKit's automation
// session (web_view/automation_enabled.cpp), so browser tests run the real
// page in the real window, with the real bridge and services behind it.

#include "app_settings.h"
#include "result.h"

#include <webkit2/webkit2.h>

namespace vantaroks::linux_shell {

// A new web view in `context`, floating like any new GTK widget; null when
// the engine cannot make one. In an automation build it is controlled by
// automation when a WebDriver server started the program.
[[nodiscard]] WebKitWebView* create_page_web_view(WebKitWebContext* context);

// Call once, after the bridge is installed and before the first page loads.
// In an automation build: lets the context start an automation session,
// answers the session's request for a web view with `view`, and runs the
// script in the file named by VANTAROKS_AUTOMATION_PAGE_SCRIPT, when set, at
// the start of every document in the top frame, ahead of the page's own
// scripts. Fails when that file cannot be read. In the shipped build it does
// nothing.
[[nodiscard]] Result<Unit> offer_to_automation(
    AppSettings const& settings, WebKitWebContext* context, WebKitWebView* view);

} // namespace vantaroks::linux_shell
