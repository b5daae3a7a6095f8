#pragma once

// The test suites of the Windows program, one per group of behaviour; each
// returns the process status and prints its closing count.

namespace vantaroks::windows_tests {

int run_registry_tests();
int run_clipboard_tests();
int run_shell_open_tests();
int run_bridge_tests();
int run_task_runtime_tests();
int run_window_tests(unsigned expected_dpi);
int run_resource_tests(wchar_t const* executable, wchar_t const* icon_file);
int run_start_failure_notice_tests(wchar_t const* executable);

// Runs the UI thread's messages until `done` says so, or until the bound (a
// guard against a hang, never an expectation) has passed. False then.
bool pump_messages_until(bool const& done);

} // namespace vantaroks::windows_tests
