#pragma once

// The task runtime on Windows: background work on a small worker pool, and
// work for the UI thread queued and announced to a message-only window, so
// it runs inside the thread's message loop (modal loops included, such as a
// window being dragged) and never on a worker.

#include "result.h"
#include "services/task_runtime.h"
#include "services/worker_pool.h"

#include <windows.h>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace vantaroks::windows_shell {

class UiTaskRuntime final : public TaskRuntime {
public:
    // On the UI thread, which must also be the one that destroys it.
    [[nodiscard]] static Result<std::unique_ptr<UiTaskRuntime>> start();

    // Work still queued for the UI thread is dropped, and workers waiting
    // for it are told that it will not run; then the workers are stopped.
    ~UiTaskRuntime() override;

    UiTaskRuntime(UiTaskRuntime const&) = delete;
    UiTaskRuntime& operator=(UiTaskRuntime const&) = delete;

    void spawn(Work task) override;
    bool run_on_ui_thread_and_wait(Work work) override;
    void post_to_ui_thread(Work work) override;

private:
    struct Pending;

    UiTaskRuntime() = default;
    [[nodiscard]] bool enqueue(std::shared_ptr<Pending> pending);
    void run_queued();
    void close_queue();
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HWND m_window = nullptr;
    std::mutex m_mutex;
    std::deque<std::shared_ptr<Pending>> m_queue;
    bool m_closed = false;
    std::vector<std::shared_ptr<Pending>> m_refused; // released on the UI thread, last
    DWORD m_thread = 0;
    std::unique_ptr<WorkerPool> m_workers;
};

} // namespace vantaroks::windows_shell
