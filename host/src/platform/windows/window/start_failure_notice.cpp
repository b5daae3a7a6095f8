#include "window/start_failure_notice.h"

#include "app_settings.h"
#include "wide_text.h"
#include "window/start_failure_text.h"

#include <windows.h>

namespace vantaroks {
namespace {

// A program started from the Start menu or Explorer has no standard
// handles: GetStdHandle answers null, and INVALID_HANDLE_VALUE when it
// cannot answer at all. Either way the line reached nobody. A console, or a
// redirection to a file or a pipe, gives a handle.
bool standard_error_reaches_nobody()
{
    HANDLE const handle = GetStdHandle(STD_ERROR_HANDLE);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

} // namespace

void show_start_failure_notice(SystemError const& failure, std::string_view message)
{
    using namespace windows_shell;

    if (!standard_error_reaches_nobody())
        return;
    MessageBoxW(nullptr, to_wide(start_failure_text(failure, message)).c_str(), to_wide(app_product_name()).c_str(),
        MB_ICONERROR | MB_OK);
}

} // namespace vantaroks
