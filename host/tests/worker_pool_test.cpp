/*
 * Floods a dispatcher with 2000 calls over a pool of four real threads and checks that each is
 * answered exactly once, on the UI thread. Spawned work goes to the pool, while work for the UI
 * thread goes through a locked queue that the test's own thread drains after making the calls. The
 * answer counters need no lock because they belong to that one thread.
 */
#include "bridge/dispatcher.h"
#include "services/worker_pool.h"

#include "fake_command_services.h"
#include "fake_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

using namespace vantaroks;
using namespace vantaroks::testing_support;

namespace {

// Real background threads; the test's own thread plays the UI thread and
// runs what is posted to it until every call has its answer.
class ThreadedRuntime final : public TaskRuntime {
public:
    // The pool is held by reference and must outlive the runtime.
    explicit ThreadedRuntime(WorkerPool& pool) : m_pool(pool) { }

    void spawn(Work task) override { m_pool.submit(std::move(task)); }

    bool run_on_ui_thread_and_wait(Work work) override
    {
        // The posted lambda refers to these locals, which stay alive because this call blocks
        // until it has run. Calling it from the UI thread would deadlock, since nobody would be
        // left to drain the queue.
        std::mutex done_mutex;
        std::condition_variable done_changed;
        bool done = false;
        post_to_ui_thread([&] {
            work();
            std::lock_guard lock(done_mutex);
            done = true;
            // Notifying under the lock keeps the waiter from returning and destroying the
            // condition variable during the call.
            done_changed.notify_all();
        });
        std::unique_lock lock(done_mutex);
        done_changed.wait(lock, [&] { return done; });
        return true;
    }

    void post_to_ui_thread(Work work) override
    {
        std::lock_guard lock(m_mutex);
        m_ui.push_back(std::move(work));
        m_posted.notify_all();
    }

    // On the UI thread: runs posted work until `finished` holds.
    template<typename Predicate>
    void run_ui_until(Predicate finished)
    {
        // The predicate is tested between pieces of work and without the lock, so it should depend
        // on state changed by that work. An answer that never comes leaves the wait blocked.
        while (!finished()) {
            Work work;
            {
                // The lock ends with this scope, before the work runs, because that work may post
                // more and take the same mutex.
                std::unique_lock lock(m_mutex);
                m_posted.wait(lock, [&] { return !m_ui.empty(); });
                work = std::move(m_ui.front());
                m_ui.pop_front();
            }
            work();
        }
    }

private:
    WorkerPool& m_pool;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Work> m_ui;
};

class CountingClipboard final : public ClipboardWriter {
public:
    // Taken at construction, so the fake must be created on the thread that plays the UI.
    std::thread::id ui_thread = std::this_thread::get_id();
    int writes = 0;
    bool off_ui_thread = false;

    bool write_text(std::string_view) override
    {
        off_ui_thread = off_ui_thread || std::this_thread::get_id() != ui_thread;
        ++writes;
        return true;
    }
};

class CountingOpener final : public Opener {
public:
    // Atomic so that pool threads can open at the same time without losing a count.
    std::atomic<int> opened = 0;

    std::span<std::string_view const> known_programs() const override { return {}; }

    Result<Unit> open(std::string_view, std::string_view) override
    {
        ++opened;
        return Unit {};
    }
};

TEST(WorkerPoolDispatch, FloodOfCallsOnRealThreadsIsAnsweredOncePerCallOnTheUiThread)
{
    auto pool = WorkerPool::start(4);
    ASSERT_TRUE(pool.has_value());
    ThreadedRuntime tasks(**pool);
    FakeRegistry registry;
    registry.data = utf16le(u"id\0");
    CountingClipboard clipboard;
    CountingOpener opener;
    OperationConstants config;
    config.private_origin = "vantaroks://app";
    Result<Dispatcher> dispatcher
        = Dispatcher::create(config, DispatcherServices { registry, tasks, clipboard, opener });
    ASSERT_TRUE(dispatcher.has_value());

    constexpr int call_count = 2000;
    // One slot per call exposes a double answer that hides a missing one, which the total alone
    // would not.
    std::vector<int> answers(call_count, 0);
    int answered = 0;
    bool answered_off_ui_thread = false;
    std::thread::id const ui_thread = std::this_thread::get_id();
    for (int i = 0; i < call_count; ++i) {
        char const* message = i % 3 == 0 ? R"({"group":"Clipboard","operation":"writeText","args":{"data":"x"}})"
            : i % 3 == 1                 ? R"({"group":"Shell","operation":"open","args":{"path":"https://ab"}})"
                                         : R"({"command":"get_guid","args":{}})";
        // The index is captured by value because the loop moves on before the answer arrives.
        dispatcher->dispatch(decode_call(message).value(), "vantaroks://app/", [&, i](Outcome const&) {
            answered_off_ui_thread = answered_off_ui_thread || std::this_thread::get_id() != ui_thread;
            ++answers[static_cast<std::size_t>(i)];
            ++answered;
        });
    }
    tasks.run_ui_until([&] { return answered == call_count; });

    EXPECT_EQ(std::count(answers.begin(), answers.end(), 1), call_count);
    EXPECT_FALSE(answered_off_ui_thread);
    // Remainder 0 covers 0 to 1998, which is 667 calls, and 2002 / 3 gives the same. Remainder 1
    // also has 667, leaving 666 for the third kind.
    EXPECT_EQ(clipboard.writes, (call_count + 2) / 3);
    EXPECT_FALSE(clipboard.off_ui_thread);
    EXPECT_EQ(opener.opened, (call_count + 1) / 3);
}

} // namespace
