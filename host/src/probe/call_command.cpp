/*
 * Runs one command call from the command line: the arguments are parsed, the message decoded, the
 * settings and the dispatcher built, and the outcome printed. Each stage returns early on failure,
 * so the services are not assembled for a message that does not decode. The dispatcher's callback
 * may run before or after the main loop starts, and a flag it shares with the caller decides
 * whether the loop is entered at all.
 */
#include "call_command.h"

#include "app_settings.h"
#include "bridge/command_call.h"
#include "bridge/dispatch_assembly.h"
#include "web_view/private_origin.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace vantaroks::probe {

namespace {

// The message stays a view into the caller's arguments, while the address is owned because the
// default one is built by concatenation.
struct CallArguments {
    std::string_view message;
    std::string page_address;
};

std::optional<CallArguments> parse_arguments(std::span<std::string_view const> arguments, std::ostream& err)
{
    std::optional<std::string_view> message;
    std::optional<std::string_view> origin;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--origin") {
            // A second --origin is refused, as is one with no word after it. The word that follows
            // is taken as it stands, so "--origin --origin" names the address "--origin".
            if (origin || i + 1 == arguments.size()) {
                err << "vantaroks-probe: call: --origin takes one address\n";
                return std::nullopt;
            }
            origin = arguments[++i];
        } else if (message) {
            err << "vantaroks-probe: call: more than one message\n";
            return std::nullopt;
        } else {
            message = arguments[i];
        }
    }
    if (!message) {
        err << "vantaroks-probe: call: no message\n";
        return std::nullopt;
    }
    return CallArguments { *message,
        origin ? std::string(*origin) : std::string(linux_private_origin) + "/" };
}

// Only with a display named: GTK would otherwise complain on every start.
void start_gtk_if_there_is_a_display()
{
    char const* x11 = std::getenv("DISPLAY");
    char const* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland))
        (void)gtk_init_check(nullptr, nullptr);
}

} // namespace

int run_call_command(std::span<std::string_view const> arguments, std::ostream& out, std::ostream& err)
{
    std::optional<CallArguments> const call_arguments = parse_arguments(arguments, err);
    if (!call_arguments)
        return exit_usage;

    Result<CommandCall> call = decode_call(call_arguments->message);
    if (!call) {
        out << encode_malformed(call.error().context) << "\n";
        return exit_failure;
    }

    Result<AppSettings> const settings = build_app_settings();
    if (!settings) {
        err << "vantaroks-probe: call: " << settings.error().describe() << "\n";
        return exit_failure;
    }
    start_gtk_if_there_is_a_display();
    auto surface = linux_shell::assemble_dispatch(*settings, linux_private_origin);
    if (!surface) {
        err << "vantaroks-probe: call: " << surface.error().describe() << "\n";
        return exit_failure;
    }

    // The outcome arrives on this thread, the UI thread, either at once or
    // through the main loop once a background task has ended.
    GMainLoop* const loop = g_main_loop_new(nullptr, FALSE);
    bool answered = false;
    (*surface)->dispatcher().dispatch(std::move(*call), call_arguments->page_address, [&](Outcome const& outcome) {
        out << encode_outcome(outcome) << "\n";
        answered = true;
        g_main_loop_quit(loop);
    });
    // Quitting a loop before it runs does not stop a later run, so entering it after an immediate
    // answer would wait forever.
    if (!answered)
        g_main_loop_run(loop);
    g_main_loop_unref(loop);

    // A write error may surface only at the flush, so the stream is tested after it.
    out.flush();
    if (!out) {
        err << "vantaroks-probe: call: cannot write the outcome\n";
        return exit_failure;
    }
    return exit_success;
}

} // namespace vantaroks::probe
