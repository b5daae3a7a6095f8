/*
 * Builds the dispatcher from the app's settings, recording a failed check where a step fails, and
 * turns the dispatcher's callback into a return value by pumping this thread's messages until the
 * callback has set a flag.
 */
#include "command_calls.h"

#include "app_settings.h"
#include "suites.h"
#include "web_view/private_origin.h"

namespace vantaroks::windows_tests {

std::unique_ptr<DispatchOwner> start_dispatch(Checks& checks)
{
    auto const settings = build_app_settings();
    if (!settings) {
        checks.expect(false, "the settings build", settings.error().describe());
        return nullptr;
    }
    auto owner = windows_shell::assemble_dispatch(*settings, windows_private_origin);
    if (!owner) {
        checks.expect(false, "the dispatcher is assembled", owner.error().describe());
        return nullptr;
    }
    return std::move(*owner);
}

std::optional<Outcome> call_and_wait(Dispatcher const& dispatcher, CommandCall call, std::string const& page_address)
{
    std::optional<Outcome> outcome;
    bool done = false;
    // An empty page address is replaced by the private origin and a slash, so a caller cannot use
    // this to send an empty one.
    dispatcher.dispatch(std::move(call), page_address.empty() ? std::string(windows_private_origin) + "/" : page_address,
        [&](Outcome result) {
            outcome = std::move(result);
            done = true;
        });
    if (!pump_messages_until(done))
        return std::nullopt;
    return outcome;
}

} // namespace vantaroks::windows_tests
