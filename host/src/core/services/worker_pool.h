#pragma once

// A small fixed set of background threads that run queued tasks in order of
// arrival. The window shell's task runtime hands its background work here.

#include "result.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vantaroks {

class WorkerPool {
public:
    using Task = std::function<void()>;

    // Fails when the system will not start the threads.
    [[nodiscard]] static Result<std::unique_ptr<WorkerPool>> start(std::size_t thread_count);

    // Tasks still waiting are dropped; running ones are waited for. A task
    // must therefore not wait for the thread that destroys the pool.
    ~WorkerPool();

    WorkerPool(WorkerPool const&) = delete;
    WorkerPool& operator=(WorkerPool const&) = delete;

    void submit(Task task);

private:
    WorkerPool() = default;
    void run_worker();

    std::mutex m_mutex;
    std::condition_variable m_task_ready;
    std::deque<Task> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace vantaroks
