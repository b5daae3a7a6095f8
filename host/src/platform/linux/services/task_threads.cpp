#include "services/task_threads.h"

#include <glib.h>

#include <algorithm>

namespace vantaroks::linux_shell {

struct GlibTaskRuntime::Wait {
    std::mutex mutex;
    std::condition_variable settled;
    bool done = false;
    bool cancelled = false; // set on the UI thread only
    Work work;
};

namespace {

gboolean run_posted_work(gpointer data)
{
    (*static_cast<TaskRuntime::Work*>(data))();
    return G_SOURCE_REMOVE;
}

void free_posted_work(gpointer data)
{
    delete static_cast<TaskRuntime::Work*>(data);
}

bool on_ui_thread()
{
    return g_main_context_is_owner(g_main_context_default());
}

} // namespace

GlibTaskRuntime::GlibTaskRuntime(std::unique_ptr<WorkerPool> pool) : m_pool(std::move(pool)) { }

Result<std::unique_ptr<GlibTaskRuntime>> GlibTaskRuntime::start(std::size_t worker_count)
{
    Result<std::unique_ptr<WorkerPool>> pool = WorkerPool::start(worker_count);
    if (!pool)
        return pool.error();
    return std::unique_ptr<GlibTaskRuntime>(new GlibTaskRuntime(std::move(*pool)));
}

GlibTaskRuntime::~GlibTaskRuntime()
{
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
        for (auto const& wait : m_waits) {
            std::lock_guard wait_lock(wait->mutex);
            wait->cancelled = true;
            wait->settled.notify_all();
        }
    }
    // Joined here, while the members the workers use are still alive.
    m_pool.reset();
}

void GlibTaskRuntime::spawn(Work task)
{
    m_pool->submit(std::move(task));
}

void GlibTaskRuntime::post_to_ui_thread(Work work)
{
    g_idle_add_full(G_PRIORITY_DEFAULT, run_posted_work, new Work(std::move(work)), free_posted_work);
}

bool GlibTaskRuntime::run_on_ui_thread_and_wait(Work work)
{
    if (on_ui_thread()) {
        work();
        return true;
    }

    auto wait = std::make_shared<Wait>();
    wait->work = std::move(work);
    {
        std::lock_guard lock(m_mutex);
        if (m_closing)
            return false;
        m_waits.push_back(wait);
    }

    // The UI thread is also the one that cancels, so a cancelled wait's
    // work, whose references may point into the worker's returned frame, is
    // never started; a started one is always waited for.
    post_to_ui_thread([wait] {
        {
            std::lock_guard lock(wait->mutex);
            if (wait->cancelled)
                return;
        }
        wait->work();
        std::lock_guard lock(wait->mutex);
        wait->done = true;
        wait->settled.notify_all();
    });

    bool done = false;
    {
        std::unique_lock lock(wait->mutex);
        wait->settled.wait(lock, [&] { return wait->done || wait->cancelled; });
        done = wait->done;
    }
    std::lock_guard lock(m_mutex);
    m_waits.erase(std::find(m_waits.begin(), m_waits.end(), wait));
    return done;
}

} // namespace vantaroks::linux_shell
