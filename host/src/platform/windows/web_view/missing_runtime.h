#pragma once

// The failure a person can mend alone: no WebView2 runtime is installed.
// WebViewHost::start returns this very value, and the start-failure notice
// tells it apart by comparing with it, code and context both, to say where
// the runtime is to be had.

#include "hresult_error.h"

namespace vantaroks::windows_shell {

[[nodiscard]] inline SystemError missing_runtime_error()
{
    // The loader's answer when it finds no runtime installed.
    return hresult_error(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
        "the web view cannot be created: no WebView2 runtime is installed");
}

} // namespace vantaroks::windows_shell
