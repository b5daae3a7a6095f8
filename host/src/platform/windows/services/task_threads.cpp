#include "services/task_threads.h"

#include <condition_variable>
#include <utility>

namespace vantaroks::windows_shell {
namespace {

constexpr UINT run_queued_message = WM_APP + 1;
constexpr wchar_t window_class_name[] = L"vantaroks.ui-tasks";

// Enough for the few built-in operations the page can have under way; each
// holds a worker only while the system answers.
constexpr std::size_t worker_count = 2;

} // namespace

struct UiTaskRuntime::Pending {
    Work work;
    // Set once, under the runtime's mutex: whether the work ran.
    std::condition_variable settled_signal;
    bool settled = false;
    bool ran = false;
};

Result<std::unique_ptr<UiTaskRuntime>> UiTaskRuntime::start()
{
    HINSTANCE const instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class {};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = instance;
    window_class.lpszClassName = window_class_name;
    if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return SystemError { static_cast<std::uint32_t>(GetLastError()), "registering the task window class" };

    std::unique_ptr<UiTaskRuntime> runtime(new UiTaskRuntime());
    runtime->m_thread = GetCurrentThreadId();
    runtime->m_window = CreateWindowExW(0, window_class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
        instance, runtime.get());
    if (!runtime->m_window)
        return SystemError { static_cast<std::uint32_t>(GetLastError()), "creating the task window" };

    auto workers = WorkerPool::start(worker_count);
    if (!workers)
        return workers.error();
    runtime->m_workers = std::move(*workers);
    return runtime;
}

UiTaskRuntime::~UiTaskRuntime()
{
    close_queue();
    // Workers may still be waiting in run_on_ui_thread_and_wait; the queue is
    // closed, so they are answered and can finish before the pool joins them.
    m_workers.reset();
    // Work refused since holds what a worker handed over, such as a call's
    // completion with its reference to the web view: with the workers gone
    // it is released here, on the UI thread, like everything else it holds.
    m_refused.clear();
    if (m_window)
        DestroyWindow(m_window);
}

void UiTaskRuntime::spawn(Work task) { m_workers->submit(std::move(task)); }

bool UiTaskRuntime::run_on_ui_thread_and_wait(Work work)
{
    // Waiting on the UI thread for the UI thread would never end.
    if (GetCurrentThreadId() == m_thread) {
        work();
        return true;
    }
    auto pending = std::make_shared<Pending>();
    pending->work = std::move(work);
    if (!enqueue(pending))
        return false;
    std::unique_lock lock(m_mutex);
    pending->settled_signal.wait(lock, [&] { return pending->settled; });
    return pending->ran;
}

void UiTaskRuntime::post_to_ui_thread(Work work)
{
    auto pending = std::make_shared<Pending>();
    pending->work = std::move(work);
    (void)enqueue(std::move(pending));
}

bool UiTaskRuntime::enqueue(std::shared_ptr<Pending> pending)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed) {
            // Not dropped here, on the worker: see the destructor.
            m_refused.push_back(std::move(pending));
            return false;
        }
        m_queue.push_back(std::move(pending));
    }
    // One wake-up per item; a wake-up that finds the queue empty (its item
    // ran with an earlier one) does nothing. If the message cannot be posted
    // the item stays queued and is settled when the queue closes.
    PostMessageW(m_window, run_queued_message, 0, 0);
    return true;
}

void UiTaskRuntime::run_queued()
{
    for (;;) {
        std::shared_ptr<Pending> pending;
        {
            std::lock_guard lock(m_mutex);
            if (m_queue.empty())
                return;
            pending = std::move(m_queue.front());
            m_queue.pop_front();
        }
        pending->work();
        // A waiting worker may hold the last reference to `pending`: what
        // the work holds is released here, on the UI thread.
        pending->work = nullptr;
        std::lock_guard lock(m_mutex);
        pending->ran = true;
        pending->settled = true;
        pending->settled_signal.notify_all();
    }
}

void UiTaskRuntime::close_queue()
{
    std::lock_guard lock(m_mutex);
    m_closed = true;
    for (auto& pending : m_queue) {
        pending->settled = true;
        pending->settled_signal.notify_all();
        m_refused.push_back(std::move(pending));
    }
    m_queue.clear();
}

LRESULT CALLBACK UiTaskRuntime::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto const* create = reinterpret_cast<CREATESTRUCTW const*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == run_queued_message) {
        if (auto* runtime = reinterpret_cast<UiTaskRuntime*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            runtime->run_queued();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace vantaroks::windows_shell
