#pragma once

// The operations' constants, taken from the application's settings:
// what every window shell hands its dispatcher.

#include "app_settings.h"
#include "bridge/operation_constants.h"

#include <string>
#include <string_view>

namespace vantaroks {

// `private_origin` is scheme and host without a trailing "/";
// `shell_version` names the web-view engine behind the window shell.
[[nodiscard]] OperationConstants operation_constants_from_settings(
    AppSettings const& settings, std::string_view private_origin, std::string shell_version);

} // namespace vantaroks
