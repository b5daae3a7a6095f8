#pragma once

// The application's one top-level window, built from its settings.

#include "app_settings.h"
#include "result.h"

#include <gtk/gtk.h>

namespace vantaroks::linux_shell {

// A window around `content`, sized so that `content` gets the settings'
// client area in logical pixels (GTK applies the monitor's scale itself),
// with the title, the flags and the window icon of `settings`. Not shown
// yet. GTK owns the window until it is destroyed; on failure `content` is
// left untouched.
[[nodiscard]] Result<GtkWindow*> create_main_window(AppSettings const& settings, GtkWidget* content);

} // namespace vantaroks::linux_shell
