/*
 * Checks the sending page's origin, then takes a call down one of two paths. A built-in call is
 * decoded at once and its task spawned on the task runtime, which posts the outcome back to the UI
 * thread. A named command is answered in place, before dispatch returns. Both paths end in the
 * caller's completion, and nothing of a call is kept in the dispatcher.
 */
#include "bridge/dispatcher.h"

#include "bridge/refusal_texts.h"
#include "services/machine_identifier.h"
#include "web_view/origin_scope.h"

#include <exception>
#include <memory>

namespace vantaroks {

namespace {

constexpr std::string_view plugin_prefix = "plugin:";
constexpr std::string_view machine_guid_command = "get_guid";

// A task that throws (out of memory, say) must still answer its call.
Outcome run_guarded(BuiltInTask const& task)
{
    try {
        return task();
    } catch (std::exception const& error) {
        return Rejection { std::string("the operation failed: ") + error.what() };
    } catch (...) {
        return Rejection { "the operation failed" };
    }
}

} // namespace

Dispatcher::Dispatcher(OperationConstants config, DispatcherServices services, LinkScope link_scope)
    : m_config(std::move(config)), m_services(services), m_link_scope(link_scope)
{
}

Result<Dispatcher> Dispatcher::create(OperationConstants config, DispatcherServices services)
{
    return Dispatcher(std::move(config), services, LinkScope {});
}

void Dispatcher::dispatch(CommandCall call, std::string_view page_address, Completion done) const
{
    // This stands before any look at the call, so a foreign page gets the same refusal whatever it
    // asked for.
    if (!lies_within_origin(page_address, m_config.private_origin)) {
        done(Rejection { foreign_page_text(m_config.window_label, page_address) });
        return;
    }
    if (auto const* builtin = std::get_if<BuiltInCall>(&call)) {
        dispatch_builtin(*builtin, std::move(done));
        return;
    }
    std::string const& name = std::get<OwnCommandCall>(call).name;
    if (name.starts_with(plugin_prefix)) {
        done(Rejection { plugin_not_found_text(name) });
        return;
    }
    done(run_own_command(name));
}

void Dispatcher::dispatch_builtin(BuiltInCall const& call, Completion done) const
{
    auto decoded = decode_builtin_call(call, builtin_services());
    if (auto* refusal = std::get_if<Rejection>(&decoded)) {
        done(std::move(*refusal));
        return;
    }
    m_services.tasks.spawn([&tasks = m_services.tasks, task = std::move(std::get<BuiltInTask>(decoded)),
                               done = std::move(done)]() mutable {
        // The outcome travels back to the UI thread, where alone the page
        // may be answered.
        tasks.post_to_ui_thread([outcome = std::make_shared<Outcome>(run_guarded(task)), done = std::move(done)] {
            // The captured pointer is const here but the outcome behind it is not, so it can be
            // moved out. That makes this good for one run only: a second would pass on a
            // moved-from outcome.
            done(std::move(*outcome));
        });
    });
}

Outcome Dispatcher::run_own_command(std::string const& name) const
{
    if (name != machine_guid_command)
        return Rejection { command_not_found_text(name) };
    // Read afresh at every call: nothing about the machine is kept.
    Result<std::string> guid = read_machine_identifier(m_services.registry);
    // An error code of 2 ends the text with "(Windows error code 2)".
    if (!guid)
        return Rejection { "could not read the machine identifier (Windows error code "
            + std::to_string(guid.error().code) + ")" };
    return Reply { std::move(*guid) };
}

BuiltInServices Dispatcher::builtin_services() const
{
    // The struct holds references, among them to m_config and m_link_scope, so it is valid only
    // while this dispatcher stays alive and in place.
    return BuiltInServices { m_config, m_link_scope, m_services.tasks, m_services.clipboard, m_services.opener };
}

} // namespace vantaroks
