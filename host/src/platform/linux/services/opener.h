#pragma once

// Shell.open on Linux: GIO's launch of the default handler for a URI, the
// same thing that the desktop's own "open" tools do.

#include "services/platform_services.h"

namespace vantaroks::linux_shell {

class GioOpener final : public Opener {
public:
    // "xdg-open" and "gio": the desktop's two opener commands. Both stand
    // for the default handler, so naming either changes nothing; no program
    // is ever started by name.
    [[nodiscard]] std::span<std::string_view const> known_programs() const override;

    // The address goes to g_app_info_launch_default_for_uri exactly as
    // received, and the handler starts in the user's environment (see
    // web_view/own_environment.h); a refusal carries GIO's message and code.
    [[nodiscard]] Result<Unit> open(std::string_view address, std::string_view program) override;
};

} // namespace vantaroks::linux_shell
