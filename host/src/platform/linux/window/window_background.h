#pragma once

#include "web_view/page_background.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace vantaroks::linux_shell {

// Paints the window and the web view in `colour` until the page draws itself:
// the window's own background shows from mapping until the web view's first
// frame, the web view's until the page's first paint.
void paint_before_page(GtkWindow* window, WebKitWebView* web_view, RgbColour colour);

} // namespace vantaroks::linux_shell
