#pragma once

// The dispatcher and its parts assembled over Linux's services: the machine identifier behind
// the registry calls, GTK's clipboard, GIO's opener and GLib's main context.

#include "app_settings.h"
#include "bridge/dispatch_owner.h"
#include "result.h"

#include <memory>
#include <string_view>

namespace vantaroks::linux_shell {

// On the UI thread (the one that runs GLib's default main context), which
// must also be the one that destroys the surface. `private_origin` is the
// origin whose pages may call, scheme and host without a trailing "/".
[[nodiscard]] Result<std::unique_ptr<DispatchOwner>> assemble_dispatch(
    AppSettings const& settings, std::string_view private_origin);

} // namespace vantaroks::linux_shell
