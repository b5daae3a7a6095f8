// The entry point the WebView2 loader calls in a runtime's
// EmbeddedBrowserWebView.dll, and the scenario that the test names in the
// environment: VANTAROKS_STANDIN_SCENARIO (the scenario file),
// VANTAROKS_STANDIN_LOG (the call log, appended to) and
// VANTAROKS_STANDIN_OUTPUT (a folder for the bodies of answered requests).
//
// A scenario is a text file of one instruction a line; "#" starts a comment
// line, and lines the stand-in does not know (the test's expectations) are
// left to the test. Answers, read at once:
//   export-result HRESULT        the entry point itself fails with it
//   environment-result HRESULT   the environment's completion carries it
//   controller-result HRESULT    the controller's completion carries it
//   controller-after-window-closed
//   script-result HRESULT        the page script's completion carries it
//   interfaces newest|bare       every interface of the SDK's newest web view
//                                and controller (the default), or the first
//   response-refused STATUS      CreateWebResourceResponse fails for STATUS
// Steps, run one after another from the program's first Navigate:
//   begin-navigation             NavigationStarting alone; the next
//                                serve-navigation or fail-navigation ends it
//   serve-navigation [unfinished] NavigationStarting, the request,
//                                ContentLoading, NavigationCompleted (success)
//   fail-navigation STATUS       the same ending on the error page with STATUS
//   source ADDRESS               the view's Source becomes ADDRESS
//   request NAME ADDRESS [CONTEXT [document|shared-worker|service-worker]]
//   message SOURCE TEXT...       a web message (a string) from page SOURCE
//   message-at-close SOURCE TEXT... the window's close queued, then a message
//   previous-view-message SOURCE TEXT... a message from the web view the
//                                program let go when it made the current one
//   navigation ADDRESS | frame-navigation ADDRESS | new-window ADDRESS
//   process-failed KIND
//   wait-for REGEX               until a log line matches (or gives up)
//   wait-for-count N REGEX       until N log lines match
//   drop-files                   a file dropped on the window (WM_DROPFILES)
//   move-window | close-window

#include "standin_runtime.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace standin {
namespace {

// A bound against a hang, never an expectation.
constexpr unsigned wait_limit_ms = 20'000;
constexpr unsigned wait_poll_ms = 10;

std::wstring environment_variable(wchar_t const* name)
{
    wchar_t value[4096] {};
    DWORD const length = GetEnvironmentVariableW(name, value, 4096);
    return length > 0 && length < 4096 ? std::wstring(value, length) : std::wstring();
}

HRESULT parse_hresult(std::string const& text) { return static_cast<HRESULT>(std::stoul(text, nullptr, 0)); }

std::vector<std::string> read_lines(std::wstring const& path)
{
    std::vector<std::string> lines;
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) {
        log_line("STAND-IN-ERROR no scenario file");
        return lines;
    }
    std::string text;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, read);
    std::fclose(file);
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> g_steps;
std::size_t g_next_step = 0;

void run_next_step();

// A drop of one file, as Explorer hands it to a window that accepts files:
// the window owns the handle and must free it (DragFinish).
void drop_files()
{
    static wchar_t const file[] = L"C:\\dropped.txt\0";
    HGLOBAL const drop = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + sizeof file + sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), file, sizeof file);
    GlobalUnlock(drop);
    SendMessageW(parent_window(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    log_line(std::string("drop-files ") + (GlobalFlags(drop) == GMEM_INVALID_HANDLE ? "taken" : "left"));
}

void wait_for(std::regex const& pattern, std::size_t count, std::string const& text, ULONGLONG give_up_at)
{
    if (log_count(pattern) >= count) {
        later(run_next_step);
        return;
    }
    if (GetTickCount64() >= give_up_at) {
        log_line("TIMEOUT waiting for " + text);
        close_window();
        return;
    }
    after(wait_poll_ms, [pattern, count, text, give_up_at] { wait_for(pattern, count, text, give_up_at); });
}

COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS source_named(std::string const& name)
{
    if (name == "shared-worker")
        return COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_SHARED_WORKER;
    if (name == "service-worker")
        return COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_SERVICE_WORKER;
    return COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_DOCUMENT;
}

COREWEBVIEW2_WEB_RESOURCE_CONTEXT context_named(std::string const& name)
{
    static constexpr std::pair<char const*, COREWEBVIEW2_WEB_RESOURCE_CONTEXT> names[] = {
        { "document", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT },
        { "stylesheet", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_STYLESHEET },
        { "image", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_IMAGE },
        { "script", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_SCRIPT },
        { "fetch", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_FETCH },
    };
    for (auto const& [each, context] : names)
        if (name == each)
            return context;
    return COREWEBVIEW2_WEB_RESOURCE_CONTEXT_OTHER;
}

void run_next_step()
{
    if (g_next_step >= g_steps.size())
        return;
    std::string const step = g_steps[g_next_step++];
    log_line("> " + step);
    std::istringstream words(step);
    std::string verb;
    words >> verb;
    std::string rest;
    std::getline(words >> std::ws, rest);

    if (verb == "wait-for") {
        wait_for(std::regex(rest), 1, rest, GetTickCount64() + wait_limit_ms);
        return;
    }
    if (verb == "wait-for-count") {
        auto const space = rest.find(' ');
        auto const pattern = space == std::string::npos ? std::string() : rest.substr(space + 1);
        wait_for(std::regex(pattern), std::stoul(rest.substr(0, space)), rest, GetTickCount64() + wait_limit_ms);
        return;
    }
    if (verb == "begin-navigation") {
        begin_navigation();
    } else if (verb == "serve-navigation") {
        serve_navigation(rest != "unfinished");
    } else if (verb == "fail-navigation") {
        fail_navigation(static_cast<COREWEBVIEW2_WEB_ERROR_STATUS>(std::stoi(rest)));
    } else if (verb == "cancel-navigation") {
        cancel_navigation();
    } else if (verb == "source") {
        show_source(rest);
    } else if (verb == "request") {
        std::istringstream parts(rest);
        std::string name, address, context, source;
        parts >> name >> address >> context >> source;
        request(address, context_named(context.empty() ? "document" : context), name, source_named(source));
    } else if (verb == "message" || verb == "message-at-close" || verb == "previous-view-message") {
        auto const space = rest.find(' ');
        auto const page = rest.substr(0, space);
        auto const text = space == std::string::npos ? "" : rest.substr(space + 1);
        if (verb == "message")
            post_message(page, text);
        else if (verb == "message-at-close")
            post_message_at_close(page, text);
        else
            post_message_of_previous_view(page, text);
    } else if (verb == "navigation" || verb == "frame-navigation") {
        start_navigation(rest, verb == "frame-navigation");
    } else if (verb == "new-window") {
        request_new_window(rest);
    } else if (verb == "process-failed") {
        fail_process(static_cast<COREWEBVIEW2_PROCESS_FAILED_KIND>(std::stoi(rest)));
    } else if (verb == "previous-view-process-failed") {
        fail_process_of_previous_view(static_cast<COREWEBVIEW2_PROCESS_FAILED_KIND>(std::stoi(rest)));
    } else if (verb == "close-window") {
        close_window();
    } else if (verb == "drop-files") {
        drop_files();
    } else if (verb == "move-window") {
        move_window();
    } else {
        log_line("STAND-IN-ERROR unknown step: " + step);
    }
    later(run_next_step);
}

bool is_step(std::string const& verb)
{
    static char const* const verbs[] = { "begin-navigation", "serve-navigation", "fail-navigation", "cancel-navigation", "source", "request", "message",
        "message-at-close", "previous-view-message", "navigation", "frame-navigation", "new-window", "process-failed", "previous-view-process-failed", "wait-for",
        "wait-for-count", "drop-files", "move-window", "close-window" };
    for (auto const* each : verbs)
        if (verb == each)
            return true;
    return false;
}

// The answers now; the steps for later.
HRESULT read_scenario(std::wstring const& path)
{
    HRESULT export_result = S_OK;
    for (auto const& line : read_lines(path)) {
        std::istringstream words(line);
        std::string verb, value;
        words >> verb >> value;
        if (verb == "export-result")
            export_result = parse_hresult(value);
        else if (verb == "environment-result")
            answers().environment = parse_hresult(value);
        else if (verb == "controller-result")
            answers().controller = parse_hresult(value);
        else if (verb == "controller-after-window-closed")
            answers().controller_after_window_closed = true;
        else if (verb == "script-result")
            answers().script = parse_hresult(value);
        else if (verb == "interfaces")
            answers().bare = value == "bare";
        else if (verb == "response-refused")
            answers().refused_response_status = std::stoi(value);
        else if (is_step(verb))
            g_steps.push_back(line);
    }
    return export_result;
}

std::string options_text(IUnknown* options)
{
    ICoreWebView2EnvironmentOptions* typed = nullptr;
    if (!options
        || FAILED(options->lpVtbl->QueryInterface(
            options, IID_ICoreWebView2EnvironmentOptions, reinterpret_cast<void**>(&typed))))
        return "options=none";
    auto take = [](LPWSTR text) {
        auto out = narrow(text);
        CoTaskMemFree(text);
        return out;
    };
    LPWSTR arguments = nullptr, language = nullptr, version = nullptr;
    typed->lpVtbl->get_AdditionalBrowserArguments(typed, &arguments);
    typed->lpVtbl->get_Language(typed, &language);
    typed->lpVtbl->get_TargetCompatibleBrowserVersion(typed, &version);
    typed->lpVtbl->Release(typed);
    return "arguments=" + take(arguments) + " language=" + take(language) + " target=" + take(version);
}

std::string user_ui_language()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] {};
    LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0);
    return narrow(name);
}

std::string local_app_data()
{
    wchar_t path[MAX_PATH] {};
    SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, path);
    return narrow(path);
}

} // namespace
} // namespace standin

using namespace standin;

extern "C" __declspec(dllexport) HRESULT STDMETHODCALLTYPE CreateWebViewEnvironmentWithOptionsInternal(
    bool check_running_instance, int runtime_type, PCWSTR user_data_folder, IUnknown* environment_options,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler)
{
    // The loader unloads a runtime whose entry point has returned; the
    // stand-in's queued callbacks must outlive that.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
        reinterpret_cast<LPCWSTR>(&CreateWebViewEnvironmentWithOptionsInternal), &self);

    open_log(environment_variable(L"VANTAROKS_STANDIN_LOG"));
    start_ui_thread();
    answers().output_folder = environment_variable(L"VANTAROKS_STANDIN_OUTPUT");
    // A loader whose first call failed calls again: the scenario is read once.
    static HRESULT const result = read_scenario(environment_variable(L"VANTAROKS_STANDIN_SCENARIO"));

    log_call("CreateWebViewEnvironmentWithOptionsInternal check-running-instance="
        + std::to_string(check_running_instance) + " runtime-type=" + std::to_string(runtime_type) + " folder="
        + narrow(user_data_folder) + " local-app-data=" + local_app_data());
    log_line("options " + options_text(environment_options) + " user-ui-language=" + user_ui_language());
    static int requests = 0;
    log_line("environment requested " + std::to_string(++requests));
    // A program that recreates its web view calls again; the steps go on.
    static bool const steps_armed = [] {
        when_first_navigated([] { later(run_next_step); });
        return true;
    }();
    (void)steps_armed;

    if (FAILED(result)) {
        log_line("export fails " + hex(static_cast<unsigned long>(result)));
        return result;
    }
    if (!handler)
        return E_POINTER;
    handler->lpVtbl->AddRef(handler);
    later([handler] {
        HRESULT const outcome = answers().environment;
        log_line("deliver environment completion " + hex(static_cast<unsigned long>(outcome)));
        if (SUCCEEDED(outcome)) {
            auto* environment = create_environment();
            handler->lpVtbl->Invoke(handler, outcome, environment);
            environment->lpVtbl->Release(environment);
        } else {
            handler->lpVtbl->Invoke(handler, outcome, nullptr);
        }
        handler->lpVtbl->Release(handler);
    });
    return S_OK;
}
