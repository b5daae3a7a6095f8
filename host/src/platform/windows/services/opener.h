#pragma once

// Shell.open on Windows: the address handed to the shell's default handler.

#include "services/platform_services.h"

namespace vantaroks::windows_shell {

class ShellExecuteOpener final : public Opener {
public:
    // None: `with` names no program that this shell honours.
    [[nodiscard]] std::span<std::string_view const> known_programs() const override;

    // On a worker thread: the shell may take its time (it can start a
    // program, or ask the user which one).
    [[nodiscard]] Result<Unit> open(std::string_view address, std::string_view program) override;
};

} // namespace vantaroks::windows_shell
