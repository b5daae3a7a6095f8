// Shell.open through the real dispatcher: ShellExecuteW's refusal (no
// handler for the address, as Wine has none for tel:) becomes a rejection
// that carries the system's last error.

#include "suites.h"

#include "command_calls.h"

#include <windows.h>

#include <optional>
#include <string>

namespace vantaroks::windows_tests {
namespace {

std::optional<Outcome> open_call(Dispatcher const& dispatcher, nlohmann::json args)
{
    return call_and_wait(dispatcher, BuiltInCall { "Shell", "open", std::move(args) });
}

std::string rejection_text(std::optional<Outcome> const& outcome)
{
    auto const* rejection = outcome ? std::get_if<Rejection>(&*outcome) : nullptr;
    return rejection ? rejection->text : "(no rejection)";
}

} // namespace

int run_shell_open_tests()
{
    Checks checks("shell open");
    auto const surface = start_dispatch(checks);
    if (!surface)
        return checks.finish();
    Dispatcher const& dispatcher = surface->dispatcher();

    std::string const refused = rejection_text(open_call(dispatcher, { { "path", "tel:12345" } }));
    checks.expect(refused.starts_with("failed to open \"tel:12345\"") && refused.find("(error code ") != std::string::npos,
        "an address the system cannot open is rejected with the last error", refused);

    std::string const outside = rejection_text(open_call(dispatcher, { { "path", "file:///C:/windows" } }));
    checks.expect(outside.starts_with("the argument at position 0 failed the regular-expression check"),
        "an address outside the link scope is rejected before the system sees it", outside);

    // The word class is the table generated from ICU's character properties
    // at build time: a digit beyond ASCII passes on to the system, a
    // no-break space does not.
    std::string const arabic_digits = rejection_text(open_call(dispatcher, { { "path", "tel:\u0663\u0664" } }));
    checks.expect(arabic_digits.starts_with("failed to open"),
        "a non-ASCII word character after the prefix lies inside the link scope", arabic_digits);
    std::string const no_break_space = rejection_text(open_call(dispatcher, { { "path", "tel:\u00A012" } }));
    checks.expect(no_break_space.starts_with("the argument at position 0 failed the regular-expression check"),
        "a no-break space after the prefix lies outside the link scope", no_break_space);

    std::string const with_program
        = rejection_text(open_call(dispatcher, { { "path", "https://example.invalid" }, { "with", "xdg-open" } }));
    checks.expect(with_program.starts_with("program \"xdg-open\" is not one of the shell's opener programs"),
        "no opener program is honoured on Windows", with_program);
    return checks.finish();
}

} // namespace vantaroks::windows_tests
