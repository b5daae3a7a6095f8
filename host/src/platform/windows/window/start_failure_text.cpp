#include "window/start_failure_text.h"

#include "web_view/missing_runtime.h"

namespace vantaroks::windows_shell {

std::string start_failure_text(SystemError const& failure, std::string_view message)
{
    std::string text(message);
    // The same page the installer sends a machine without the runtime to.
    if (failure == missing_runtime_error())
        text += "\n\nGet the Evergreen Runtime from Microsoft at https://developer.microsoft.com/microsoft-edge/webview2/";
    return text;
}

} // namespace vantaroks::windows_shell
