// The process entry: build the constant settings, hand them and the embedded
// front end to the window shell, and run until the window is closed. The
// command line is not read; the settings are all built in.

#include "app_settings.h"
#include "diagnostic_sink.h"
#include "embedded_files.h"
#include "result.h"
#include "window_shell.h"

namespace {

// The one exit for a start that fails: a fixed message, then status 101.
int fail_to_run(vantaroks::SystemError const& failure)
{
    vantaroks::standard_error().line("error while running application: " + failure.describe());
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
