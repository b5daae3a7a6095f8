#pragma once

// The command surface over Windows's services: the registry, the Win32
// clipboard, the shell's ShellExecute and a message-only window for the UI
// thread's work.

#include "app_settings.h"
#include "command_surface.h"
#include "result.h"

#include <memory>
#include <string_view>

namespace vantaroks::windows_shell {

// On the UI thread, which must also be the one that destroys the surface.
[[nodiscard]] Result<std::unique_ptr<CommandSurface>> create_command_surface(
    AppSettings const& settings, std::string_view private_origin);

} // namespace vantaroks::windows_shell
