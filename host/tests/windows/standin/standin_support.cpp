#include "standin_support.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace standin {
namespace {

constexpr UINT run_tasks_message = WM_APP + 7;

// The mutex guards `tasks` alone. `timed` and `next_timer` are used without it, so after belongs
// on the UI thread, while later may be called from other threads once the window exists.
struct UiThread {
    DWORD thread_id = 0;
    HWND window = nullptr;
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    std::map<UINT_PTR, std::function<void()>> timed;
    UINT_PTR next_timer = 1;
};

UiThread& ui()
{
    // Allocated once and never deleted, so a call made while the process is exiting still finds
    // it.
    static UiThread* const thread = new UiThread();
    return *thread;
}

struct Log {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::vector<std::string> lines;
};

Log& log()
{
    static Log* const instance = new Log();
    return *instance;
}

LRESULT CALLBACK ui_window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == run_tasks_message) {
        // One task per message, so tasks keep their place among the other
        // messages posted to the thread (a WM_CLOSE posted between two).
        std::function<void()> task;
        {
            // The lock covers only taking the task out. Running it under the lock would deadlock
            // as soon as the task called later, which takes the same mutex.
            std::lock_guard lock(ui().mutex);
            if (ui().tasks.empty())
                return 0;
            task = std::move(ui().tasks.front());
            ui().tasks.pop_front();
        }
        task();
        return 0;
    }
    if (message == WM_TIMER) {
        // SetTimer repeats until killed, so this makes each timer fire once.
        KillTimer(window, wparam);
        auto found = ui().timed.find(wparam);
        if (found != ui().timed.end()) {
            // Moved out and erased before it runs, because the task may itself call after and
            // change the map.
            auto task = std::move(found->second);
            ui().timed.erase(found);
            task();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

void open_log(std::wstring const& path)
{
    // The first file opened stays in use. Lines logged earlier are in memory only and are not
    // written to it.
    std::lock_guard lock(log().mutex);
    if (!log().file && !path.empty())
        log().file = _wfopen(path.c_str(), L"ab");
}

void log_line(std::string const& line)
{
    std::lock_guard lock(log().mutex);
    log().lines.push_back(line);
    if (log().file) {
        std::fputs(line.c_str(), log().file);
        std::fputc('\n', log().file);
        // Flushed per line so that the file is complete even if the process ends abruptly.
        std::fflush(log().file);
    }
}

std::size_t log_count(std::regex const& pattern)
{
    std::lock_guard lock(log().mutex);
    // The scenario's own steps are logged as "> step"; a wait is for what the
    // program did, so a step that merely names the awaited text never counts.
    std::size_t count = 0;
    for (auto const& line : log().lines)
        if (!line.starts_with("> ") && std::regex_search(line, pattern))
            ++count;
    return count;
}

bool log_has_line(std::regex const& pattern) { return log_count(pattern) > 0; }

void log_call(std::string const& line)
{
    if (!on_ui_thread())
        log_line("WRONG-THREAD " + line);
    else
        log_line(line);
}

void report_unimplemented(char const* interface_name, std::size_t slot)
{
    log_line(std::string("UNIMPLEMENTED ") + interface_name + " slot " + std::to_string(slot));
}

void start_ui_thread()
{
    // A repeated call keeps the first window and its thread.
    if (ui().window)
        return;
    ui().thread_id = GetCurrentThreadId();
    WNDCLASSEXW window_class {};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = ui_window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"webview2-standin.tasks";
    RegisterClassExW(&window_class);
    ui().window = CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
        window_class.hInstance, nullptr);
    if (!ui().window)
        log_line("STAND-IN-ERROR the stand-in's task window cannot be created: " + hex(GetLastError()));
}

bool on_ui_thread() { return GetCurrentThreadId() == ui().thread_id; }

void later(std::function<void()> task)
{
    {
        // Queued before the message is posted: the other way round, the handler could find the
        // queue empty and leave the task waiting for a later message.
        std::lock_guard lock(ui().mutex);
        ui().tasks.push_back(std::move(task));
    }
    PostMessageW(ui().window, run_tasks_message, 0, 0);
}

void after(unsigned milliseconds, std::function<void()> task)
{
    UINT_PTR const id = ui().next_timer++;
    ui().timed.emplace(id, std::move(task));
    SetTimer(ui().window, id, milliseconds, nullptr);
}

std::string narrow(LPCWSTR text)
{
    if (!text || !*text)
        return {};
    // With length -1 the size counts the closing null: L"é" gives 3, so the string holds 2 bytes.
    int const size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::wstring widen(std::string const& text)
{
    if (text.empty())
        return {};
    int const size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

LPWSTR co_string(std::string const& text)
{
    auto const wide = widen(text);
    // Room for the closing null too: "ab" takes 3 wide characters, 6 bytes.
    auto const bytes = (wide.size() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
    if (copy)
        std::memcpy(copy, wide.c_str(), bytes);
    return copy;
}

std::string hex(unsigned long value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}

std::string iid_text(REFIID iid)
{
    wchar_t text[64] {};
    StringFromGUID2(iid, text, 64);
    return narrow(text);
}

ULONG STDMETHODCALLTYPE add_ref(void* self)
{
    auto* object = static_cast<Object*>(self);
    if (!on_ui_thread())
        log_line(std::string("WRONG-THREAD ") + object->name + ".AddRef");
    return ++object->references;
}

ULONG STDMETHODCALLTYPE release(void* self)
{
    auto* object = static_cast<Object*>(self);
    if (!on_ui_thread())
        log_line(std::string("WRONG-THREAD ") + object->name + ".Release");
    // Reaching zero is only logged; the object's memory stays valid.
    ULONG const left = --object->references;
    if (left == 0)
        log_line(std::string(object->name) + " released");
    return left;
}

HRESULT STDMETHODCALLTYPE query_interface(void* self, REFIID iid, void** out)
{
    auto* object = static_cast<Object*>(self);
    if (!out)
        return E_POINTER;
    bool known = IsEqualIID(iid, IID_IUnknown);
    // Stops at the first match, at the closing null, or at once when the object has no list.
    for (auto const* const* each = object->interfaces; !known && each && *each; ++each)
        known = IsEqualIID(iid, **each);
    if (!known) {
        *out = nullptr;
        log_call(std::string(object->name) + ".QueryInterface refused " + iid_text(iid));
        return E_NOINTERFACE;
    }
    // The caller receives its own reference, to the same pointer whichever interface it asked for,
    // so one vtable must serve every listed interface.
    add_ref(self);
    *out = self;
    return S_OK;
}

} // namespace standin
