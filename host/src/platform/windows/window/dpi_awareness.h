#pragma once

// Per-monitor DPI awareness, set at run time rather than in the manifest,
// with whatever call the running Windows offers.

namespace vantaroks::windows_shell {

enum class DpiAwareness {
    per_monitor_v2, // SetProcessDpiAwarenessContext (Windows 10 1703 and later)
    per_monitor,    // SetProcessDpiAwareness (Windows 8.1 and later)
    system,         // SetProcessDPIAware
    unchanged,      // every call refused (the process was made aware before)
};

// Before the first window is created.
DpiAwareness make_process_dpi_aware();

// The DPI a window is shown at: its monitor's where the system tells it,
// else the system's.
[[nodiscard]] unsigned window_dpi(void* window);

} // namespace vantaroks::windows_shell
