/*
 * Workers share one queue, guarded by a mutex together with the stop flag. A submitted task wakes
 * one worker, which takes it from the front; destruction sets the flag, wakes them all and joins
 * them.
 */
#include "services/worker_pool.h"

#include <system_error>

namespace vantaroks {

Result<std::unique_ptr<WorkerPool>> WorkerPool::start(std::size_t thread_count)
{
    std::unique_ptr<WorkerPool> pool(new WorkerPool());
    try {
        // Moving the unique_ptr out later leaves the pool itself in place, so the raw pointer
        // stays good until the destructor has joined the threads.
        for (std::size_t i = 0; i < thread_count; ++i)
            pool->m_threads.emplace_back([raw = pool.get()] { raw->run_worker(); });
    } catch (std::system_error const& error) {
        // The destructor stops and joins the threads that did start.
        return SystemError { static_cast<std::uint32_t>(error.code().value()),
            std::string("starting the background workers: ") + error.what() };
    }
    return pool;
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_task_ready.notify_all();
    for (auto& thread : m_threads)
        thread.join();
}

void WorkerPool::submit(Task task)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_queue.push_back(std::move(task));
    }
    m_task_ready.notify_one();
}

void WorkerPool::run_worker()
{
    for (;;) {
        Task task;
        {
            std::unique_lock lock(m_mutex);
            m_task_ready.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            // Stopping wins over waiting tasks.
            if (m_stopping)
                return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Runs unlocked, so other workers can take tasks meanwhile. An exception leaving the task
        // would end the program.
        task();
    }
}

} // namespace vantaroks
