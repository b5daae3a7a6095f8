#pragma once

// The command surface's constants, taken from the application's settings:
// what every window shell hands its dispatcher.

#include "app_settings.h"
#include "command_surface_config.h"

#include <string>
#include <string_view>

namespace vantaroks {

// `private_origin` is scheme and host without a trailing "/";
// `shell_version` names the web-view engine behind the window shell.
[[nodiscard]] CommandSurfaceConfig command_surface_config(
    AppSettings const& settings, std::string_view private_origin, std::string shell_version);

} // namespace vantaroks
