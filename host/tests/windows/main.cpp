// windows_tests SUITE [ARGUMENTS]: one suite per run, as each wants its own
// Wine settings (the window suite runs at two DPIs).

#include "suites.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string_view>

using namespace vantaroks::windows_tests;

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // The count is checked before the first argument is read; with none, the empty name matches no
    // suite and the usage line is printed.
    std::wstring_view const suite = count > 1 ? arguments[1] : L"";
    if (suite == L"registry")
        return run_registry_tests();
    if (suite == L"clipboard")
        return run_clipboard_tests();
    if (suite == L"bridge")
        return run_bridge_tests();
    if (suite == L"tasks")
        return run_task_runtime_tests();
    if (suite == L"shell")
        return run_shell_open_tests();
    // A suite given too few arguments falls through to the usage line and status 2, which differs
    // from the 1 of failed checks. A DPI without digits reads as 0.
    if (suite == L"window" && count > 2)
        return run_window_tests(static_cast<unsigned>(std::wcstoul(arguments[2], nullptr, 10)));
    if (suite == L"resources" && count > 3)
        return run_resource_tests(arguments[2], arguments[3]);
    if (suite == L"notice" && count > 2)
        return run_start_failure_notice_tests(arguments[2]);
    std::fprintf(stderr, "usage: windows_tests registry | clipboard | shell | bridge | tasks | window DPI | resources EXE ICON_FILE | notice EXE\n");
    return 2;
}

namespace vantaroks::windows_tests {

// `done` is read afresh on each round and is a plain bool, so it should be set by a handler that
// runs on this thread.
bool pump_messages_until(bool const& done)
{
    ULONGLONG const give_up_at = GetTickCount64() + 30'000;
    while (!done) {
        ULONGLONG const now = GetTickCount64();
        // Checked before the subtraction below, which is unsigned and would wrap once the 30
        // seconds have passed.
        if (now >= give_up_at)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(give_up_at - now), QS_ALLINPUT);
        MSG message {};
        // Empties the queue before waiting again, because the wait wakes for new input and not for
        // messages that an earlier look has left there.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

} // namespace vantaroks::windows_tests
