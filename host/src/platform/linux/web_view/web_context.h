#pragma once

// The web view's context: where it keeps its data, which language the page
// gets, and the private origin's scheme.

#include "gobject_ptr.h"
#include "requests/embedded_files.h"
#include "result.h"

#include <string_view>

#include <webkit2/webkit2.h>

namespace vantaroks::linux_shell {

// Data and cache live in folders named `identifier` under the user's XDG
// data and cache folders, shared by every running copy of the program. The
// preferred language is the user's UI language, when GLib names one. `files`
// must outlive the context.
[[nodiscard]] Result<GObjectPtr<WebKitWebContext>> create_web_context(std::string_view identifier,
    EmbeddedFiles const& files);

} // namespace vantaroks::linux_shell
