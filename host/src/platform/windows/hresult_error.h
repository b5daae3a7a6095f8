#pragma once

// COM failures as the host's errors: a failure that wraps a Windows system
// error keeps that error's own code, any other keeps the HRESULT.

#include "result.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace vantaroks::windows_shell {

[[nodiscard]] inline SystemError hresult_error(HRESULT result, std::string context)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(result));
    auto const code = HRESULT_FACILITY(result) == FACILITY_WIN32 ? static_cast<std::uint32_t>(HRESULT_CODE(result))
                                                                 : static_cast<std::uint32_t>(result);
    return SystemError { code, std::move(context) + " (HRESULT " + hex + ")" };
}

} // namespace vantaroks::windows_shell
