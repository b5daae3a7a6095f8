#pragma once

// The task runtime over GLib's default main context: the thread that runs
// that context's loop (the GTK main loop) is the UI thread.

#include "services/task_runtime.h"
#include "services/worker_pool.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace vantaroks::linux_shell {

class GlibTaskRuntime final : public TaskRuntime {
public:
    static constexpr std::size_t default_worker_count = 4;

    [[nodiscard]] static Result<std::unique_ptr<GlibTaskRuntime>> start(
        std::size_t worker_count = default_worker_count);

    // On the UI thread. Releases every worker that waits for the UI thread
    // (its work is then not run), drops queued tasks and waits for the
    // running ones, so that no task outlives the runtime.
    ~GlibTaskRuntime() override;

    GlibTaskRuntime(GlibTaskRuntime const&) = delete;
    GlibTaskRuntime& operator=(GlibTaskRuntime const&) = delete;

    void spawn(Work task) override;
    bool run_on_ui_thread_and_wait(Work work) override;
    void post_to_ui_thread(Work work) override;

    // Shared by a waiting worker and the UI-thread work it posted.
    struct Wait;

private:
    explicit GlibTaskRuntime(std::unique_ptr<WorkerPool> pool);

    std::mutex m_mutex;
    bool m_closing = false;
    std::vector<std::shared_ptr<Wait>> m_waits;
    std::unique_ptr<WorkerPool> m_pool;
};

} // namespace vantaroks::linux_shell
