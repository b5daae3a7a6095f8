// The process entry: build the constant settings, hand them and the embedded
// front end to the window shell, and run until the window is closed. The
// command line is not read; the settings are all built in.

#include "app_settings.h"
#include "diagnostic_sink.h"
#include "requests/embedded_files.h"
#include "result.h"
#include "window/start_failure_notice.h"
#include "window/window_shell.h"

#include <string>

namespace {

// The one exit for a start that fails: a fixed message, then status 101.
// The line goes out first, so that it is written even if the notice (a
// window the person must dismiss) is never dismissed.
int fail_to_run(vantaroks::SystemError const& failure)
{
    std::string const message = "error while running application: " + failure.describe();
    vantaroks::standard_error().line(message);
    vantaroks::show_start_failure_notice(failure, message);
    return 101;
}

} // namespace

int main()
{
    auto const settings = vantaroks::build_app_settings();
    if (!settings)
        return fail_to_run(settings.error());

    auto const ran = vantaroks::run_window_shell(*settings, vantaroks::embedded_files());
    if (!ran)
        return fail_to_run(ran.error());
    return 0;
}
