#pragma once

// The dispatcher and its parts assembled over Windows's services: the registry, the Win32
// clipboard, the shell's ShellExecute and a message-only window for the UI
// thread's work.

#include "app_settings.h"
#include "bridge/dispatch_owner.h"
#include "result.h"

#include <memory>
#include <string_view>

namespace vantaroks::windows_shell {

// On the UI thread, which must also be the one that destroys the surface.
[[nodiscard]] Result<std::unique_ptr<DispatchOwner>> assemble_dispatch(
    AppSettings const& settings, std::string_view private_origin);

} // namespace vantaroks::windows_shell
