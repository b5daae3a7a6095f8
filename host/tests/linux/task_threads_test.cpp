#include "services/task_threads.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <atomic>
#include <thread>

using vantaroks::linux_shell::GlibTaskRuntime;

namespace {

// The test's thread runs GLib's default main context, as the GTK main loop
// does in the application.
TEST(GlibTaskRuntime, WorkerWaitsForWorkDoneOnTheUiThreadAndPostsBack)
{
    auto runtime = GlibTaskRuntime::start(2);
    ASSERT_TRUE(runtime.has_value());
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    std::thread::id const ui_thread = std::this_thread::get_id();
    std::thread::id waited_work_thread;
    std::thread::id posted_work_thread;
    bool waited = false;

    (*runtime)->spawn([&] {
        waited = (*runtime)->run_on_ui_thread_and_wait([&] { waited_work_thread = std::this_thread::get_id(); });
        (*runtime)->post_to_ui_thread([&] {
            posted_work_thread = std::this_thread::get_id();
            g_main_loop_quit(loop);
        });
    });
    g_main_loop_run(loop);
    g_main_loop_unref(loop);

    EXPECT_TRUE(waited);
    EXPECT_EQ(waited_work_thread, ui_thread);
    EXPECT_EQ(posted_work_thread, ui_thread);
}

// A window closing while a worker waits for the UI thread must neither hang
// nor later run the work, whose references belong to the released worker.
TEST(GlibTaskRuntime, ClosingReleasesWaitingWorkersWithoutRunningTheirWork)
{
    auto runtime = GlibTaskRuntime::start(2);
    ASSERT_TRUE(runtime.has_value());
    GlibTaskRuntime* tasks = runtime->get();
    std::atomic<bool> work_ran = false;
    for (int i = 0; i < 4; ++i)
        tasks->spawn([&, tasks] { (void)tasks->run_on_ui_thread_and_wait([&] { work_ran = true; }); });
    // The UI thread never iterates before closing: whatever the workers
    // posted is still queued when the runtime goes.
    runtime->reset();
    while (g_main_context_iteration(nullptr, FALSE)) { }

    EXPECT_FALSE(work_ran);
}

} // namespace
