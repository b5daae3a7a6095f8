#pragma once

// Everything the page's command calls need on Linux, owned in one place so
// that teardown runs in a safe order: the task runtime, whose workers use
// the dispatcher and the services, is stopped first.

#include "app_settings.h"
#include "dispatcher.h"
#include "gio_opener.h"
#include "glib_task_runtime.h"
#include "gtk_clipboard_writer.h"
#include "machine_id_registry.h"
#include "result.h"

#include <memory>
#include <optional>

namespace vantaroks::linux_shell {

class CommandSurface {
public:
    // On the UI thread (the one that runs GLib's default main context), which
    // must also be the one that destroys it. `private_origin` is the origin
    // whose pages may call, scheme and host without a trailing "/".
    [[nodiscard]] static Result<std::unique_ptr<CommandSurface>> create(
        AppSettings const& settings, std::string_view private_origin);

    ~CommandSurface();

    CommandSurface(CommandSurface const&) = delete;
    CommandSurface& operator=(CommandSurface const&) = delete;

    [[nodiscard]] Dispatcher const& dispatcher() const { return *m_dispatcher; }

private:
    CommandSurface() = default;

    MachineIdRegistry m_registry;
    GtkClipboardWriter m_clipboard;
    GioOpener m_opener;
    std::unique_ptr<GlibTaskRuntime> m_tasks;
    std::optional<Dispatcher> m_dispatcher;
};

} // namespace vantaroks::linux_shell
