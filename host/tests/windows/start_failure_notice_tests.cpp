// The notice of a failed start. Its text names where to get the runtime for
// the missing runtime alone. The whole program, with no WebView2 runtime
// (there is none under Wine): started as the Start menu starts it, with no
// standard handles, it shows a box titled "vantaroks" that says why, and
// dismissing it ends the run with 101; started with standard error sent to
// a file, it shows none and ends by itself.

#include "suites.h"

#include "check.h"
#include "hresult_error.h"
#include "web_view/missing_runtime.h"
#include "wide_text.h"
#include "window/start_failure_text.h"

#include <windows.h>

#include <string>
#include <vector>

namespace vantaroks::windows_tests {
namespace {

using windows_shell::hresult_error;
using windows_shell::missing_runtime_error;
using windows_shell::start_failure_text;
using windows_shell::to_utf8;

constexpr char runtime_hint[]
    = "\n\nGet the Evergreen Runtime from Microsoft at https://developer.microsoft.com/microsoft-edge/webview2/";

void check_text(Checks& checks)
{
    struct Case {
        char const* name;
        SystemError failure;
        bool with_hint;
    };
    Case const cases[] = {
        { "the missing runtime", missing_runtime_error(), true },
        { "a runtime that cannot be started",
            hresult_error(HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND),
                "the web view cannot be created: the WebView2 runtime cannot be started"),
            false },
        { "another file not found",
            hresult_error(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "finding the local application-data folder"),
            false },
    };
    for (Case const& c : cases) {
        std::string const message = "error while running application: " + c.failure.describe();
        checks.expect_equal(start_failure_text(c.failure, message), c.with_hint ? message + runtime_hint : message,
            std::string("the notice's text for ") + c.name + (c.with_hint ? " adds where to get it" : " is the line alone"));
    }
}

struct Started {
    HANDLE process = nullptr;
    DWORD id = 0;
};

// The program with standard error `standard_error` (null: none) and no
// other standard handle, as the Start menu starts it. Not from the shell
// with descriptor 2 closed: Wine then still hands the program a handle, on
// whichever file took that descriptor.
Started start_program(wchar_t const* executable, HANDLE standard_error)
{
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = standard_error;
    std::wstring command = L"\"" + std::wstring(executable) + L"\"";
    PROCESS_INFORMATION started {};
    if (!CreateProcessW(executable, command.data(), nullptr, nullptr, standard_error != nullptr, 0, nullptr, nullptr,
            &startup, &started))
        return {};
    CloseHandle(started.hThread);
    return { started.hProcess, started.dwProcessId };
}

struct BoxSearch {
    DWORD process_id;
    HWND found;
};

// A visible dialog window of that process titled "vantaroks": the class a
// message box is made of.
HWND find_box(DWORD process_id)
{
    BoxSearch search { process_id, nullptr };
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& search = *reinterpret_cast<BoxSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t class_name[16] {};
            wchar_t title[16] {};
            GetClassNameW(window, class_name, 16);
            GetWindowTextW(window, title, 16);
            if (owner == search.process_id && IsWindowVisible(window) && std::wstring_view(class_name) == L"#32770"
                && std::wstring_view(title) == L"vantaroks") {
                search.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The box's text: its static controls' texts (the icon's is empty).
std::string box_text(HWND box)
{
    std::vector<std::string> texts;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM parameter) -> BOOL {
            wchar_t class_name[16] {};
            GetClassNameW(child, class_name, 16);
            std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
            if (std::wstring_view(class_name) == L"Static" && !text.empty())
                reinterpret_cast<std::vector<std::string>*>(parameter)->push_back(to_utf8(text));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    std::string joined;
    for (auto const& text : texts)
        joined += text;
    return joined;
}

// Polls for the program's box until it shows or the program has ended; null
// after the bound (a guard against a hang, never an expectation).
HWND wait_for_box(Started const& program)
{
    ULONGLONG const give_up_at = GetTickCount64() + 60'000;
    while (GetTickCount64() < give_up_at) {
        if (HWND const box = find_box(program.id))
            return box;
        if (WaitForSingleObject(program.process, 100) == WAIT_OBJECT_0)
            return nullptr;
    }
    return nullptr;
}

// OK, as the box hears it when the button is clicked.
void press_ok(HWND box)
{
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

// The exit status once the program has ended, or "still running" after the
// bound, when it is ended here.
std::string exit_status(Started const& program)
{
    if (WaitForSingleObject(program.process, 30'000) != WAIT_OBJECT_0) {
        TerminateProcess(program.process, 1);
        return "still running";
    }
    DWORD status = 0;
    GetExitCodeProcess(program.process, &status);
    return std::to_string(status);
}

void check_without_standard_error(Checks& checks, wchar_t const* executable)
{
    Started const program = start_program(executable, nullptr);
    checks.expect(program.process != nullptr, "the program starts with no standard handles");
    if (!program.process)
        return;
    HWND const box = wait_for_box(program);
    checks.expect(box != nullptr, "with no standard error, a box titled vantaroks shows");
    if (box) {
        std::string const text = box_text(box);
        checks.expect(text.starts_with("error while running application: the web view cannot be created: no WebView2 "
                                       "runtime is installed")
                && text.ends_with(runtime_hint),
            "it says why, and where to get the runtime", text);
        press_ok(box);
    }
    checks.expect_equal(exit_status(program), std::string("101"), "pressing OK ends the run with status 101");
    CloseHandle(program.process);
}

void check_with_standard_error(Checks& checks, wchar_t const* executable)
{
    wchar_t folder[MAX_PATH] {};
    wchar_t path[MAX_PATH] {};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"err", 0, path);
    SECURITY_ATTRIBUTES inherited { sizeof inherited, nullptr, TRUE };
    HANDLE const file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    Started const program = start_program(executable, file);
    checks.expect(program.process != nullptr, "the program starts with standard error sent to a file");
    if (program.process) {
        HWND const box = wait_for_box(program);
        checks.expect(box == nullptr, "with standard error sent to a file, no box shows");
        if (box)
            press_ok(box);
        checks.expect_equal(exit_status(program), std::string("101"), "and the run ends by itself with status 101");
        CloseHandle(program.process);
    }
    CloseHandle(file);
}

} // namespace

int run_start_failure_notice_tests(wchar_t const* executable)
{
    Checks checks("start failure notice");
    check_text(checks);
    check_without_standard_error(checks, executable);
    check_with_standard_error(checks, executable);
    return checks.finish();
}

} // namespace vantaroks::windows_tests
