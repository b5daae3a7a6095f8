#pragma once

// Everything the page's command calls need on Windows, owned in one place so
// that teardown runs in a safe order: the task runtime, whose workers use
// the dispatcher and the services, is stopped first.

#include "app_settings.h"
#include "dispatcher.h"
#include "result.h"
#include "shell_execute_opener.h"
#include "ui_task_runtime.h"
#include "win32_clipboard_writer.h"
#include "win32_registry.h"

#include <memory>
#include <optional>
#include <string_view>

namespace vantaroks::windows_shell {

class CommandSurface {
public:
    // On the UI thread, which must also be the one that destroys it.
    [[nodiscard]] static Result<std::unique_ptr<CommandSurface>> create(
        AppSettings const& settings, std::string_view private_origin);

    ~CommandSurface();
    CommandSurface(CommandSurface const&) = delete;
    CommandSurface& operator=(CommandSurface const&) = delete;

    [[nodiscard]] Dispatcher const& dispatcher() const { return *m_dispatcher; }

private:
    CommandSurface() = default;

    Win32Registry m_registry;
    Win32ClipboardWriter m_clipboard;
    ShellExecuteOpener m_opener;
    std::unique_ptr<UiTaskRuntime> m_tasks;
    std::optional<Dispatcher> m_dispatcher;
};

} // namespace vantaroks::windows_shell
