#pragma once

// What the entry point asks of a platform's window shell. Each platform
// implements it in its own library (GTK + WebKitGTK on Linux, WebView2 on
// Windows), so the entry point itself stays portable.

#include "app_settings.h"
#include "requests/embedded_files.h"
#include "result.h"

namespace vantaroks {

// Opens the settings' one window, its web view at the root of the private
// origin served from `files`, and runs the event loop on the calling thread
// until the window is closed. Fails when the application cannot be set up:
// no display, no web view, a window setting the platform cannot honour.
[[nodiscard]] Result<Unit> run_window_shell(AppSettings const& settings, EmbeddedFiles const& files);

} // namespace vantaroks
