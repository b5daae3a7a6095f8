/*
 * Makes the process DPI aware by trying three calls from the finest mode to the coarsest, stopping
 * at the first that succeeds, and reads a window's DPI with the screen's as fallback. The newer
 * calls are looked up on each use, and a missing function and a refused call lead alike to the
 * next attempt.
 */
#include "window/dpi_awareness.h"

#include <windows.h>

namespace vantaroks::windows_shell {
namespace {

// Looked up by name: each call exists only from some Windows version on, and
// a static import of a missing one would stop the program from loading.
template<typename Function>
Function system_function(wchar_t const* library, char const* name)
{
    // A library already in the process is used as it is; one loaded here is never freed, so the
    // returned pointer stays valid.
    HMODULE module = GetModuleHandleW(library);
    if (!module)
        module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

using SetProcessDpiAwarenessContextFunction = BOOL(WINAPI*)(HANDLE);
using SetProcessDpiAwarenessFunction = HRESULT(WINAPI*)(int);
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 and PROCESS_PER_MONITOR_DPI_AWARE.
HANDLE const per_monitor_aware_v2_context = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
constexpr int process_per_monitor_dpi_aware = 2;

} // namespace

DpiAwareness make_process_dpi_aware()
{
    if (auto set_context = system_function<SetProcessDpiAwarenessContextFunction>(L"user32.dll",
            "SetProcessDpiAwarenessContext")) {
        if (set_context(per_monitor_aware_v2_context))
            return DpiAwareness::per_monitor_v2;
    }
    if (auto set_awareness = system_function<SetProcessDpiAwarenessFunction>(L"shcore.dll",
            "SetProcessDpiAwareness")) {
        // Success is an HRESULT of zero or above, where the other two calls answer a nonzero BOOL.
        if (SUCCEEDED(set_awareness(process_per_monitor_dpi_aware)))
            return DpiAwareness::per_monitor;
    }
    if (SetProcessDPIAware())
        return DpiAwareness::system;
    return DpiAwareness::unchanged;
}

unsigned window_dpi(void* window)
{
    if (auto get_dpi = system_function<GetDpiForWindowFunction>(L"user32.dll", "GetDpiForWindow")) {
        // Zero means an invalid window handle, and the screen's value serves instead.
        if (UINT const dpi = get_dpi(static_cast<HWND>(window)))
            return dpi;
    }
    HDC const screen = GetDC(nullptr);
    int const dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

} // namespace vantaroks::windows_shell
