// The UI task runtime's guarantees that the web view relies on, and the
// rule that stops reloading a page whose process keeps failing.

#include "check.h"
#include "services/task_threads.h"
#include "suites.h"
#include "web_view/crash_loop_guard.h"

#include <atomic>
#include <memory>
#include <vector>

namespace vantaroks::windows_tests {
namespace {

using windows_shell::UiTaskRuntime;

// Records the thread that destroys it: stands for what a call's completion
// holds, such as a reference to the web view.
struct ReleaseWitness {
    std::atomic<DWORD>* released_on;
    ~ReleaseWitness() { *released_on = GetCurrentThreadId(); }
};

void no_work() { }

void run_runtime_cases(Checks& checks)
{
    {
        auto runtime = UiTaskRuntime::start();
        bool ran = false;
        bool const answered = runtime && (*runtime)->run_on_ui_thread_and_wait([&] { ran = true; });
        checks.expect(answered && ran, "waiting on the UI thread for the UI thread runs the work at once");
    }
    {
        // A worker's outcome arrives after the UI thread stopped running
        // work: it is refused, and released on the UI thread, not the worker.
        std::atomic<DWORD> released_on { 0 };
        auto runtime = UiTaskRuntime::start();
        if (!runtime) {
            checks.expect(false, "the task runtime starts", runtime.error().describe());
            return;
        }
        auto* tasks = runtime->get();
        // The worker must have started: a task still queued when the pool
        // stops is dropped unrun.
        HANDLE const started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        tasks->spawn([tasks, started, &released_on] {
            SetEvent(started);
            // Answered only when the runtime closes: this thread pumps nothing.
            (void)tasks->run_on_ui_thread_and_wait(no_work);
            // The task does nothing but hold the witness.
            tasks->post_to_ui_thread([witness = std::make_shared<ReleaseWitness>(&released_on)] { (void)witness; });
        });
        WaitForSingleObject(started, 30'000);
        runtime->reset();
        CloseHandle(started);
        checks.expect_equal(static_cast<unsigned long>(released_on.load()),
            static_cast<unsigned long>(GetCurrentThreadId()),
            "work refused at shutdown is released on the UI thread");
    }
}

struct FailureCase {
    char const* name;
    std::vector<int> seconds;   // when each failure happens
    std::vector<bool> too_many; // the rule's answer to each
};

void run_failure_rule_cases(Checks& checks)
{
    FailureCase const cases[] = {
        { "the third failure within a minute is one too many", { 0, 10, 20 }, { false, false, true } },
        { "three failures spread over more than a minute are not", { 0, 40, 61 }, { false, false, false } },
        { "a failure a minute old no longer counts", { 0, 59, 60, 70 }, { false, false, false, true } },
    };
    for (auto const& each : cases) {
        CrashLoopGuard failures(3, std::chrono::seconds(60));
        auto const start = CrashLoopGuard::Clock::time_point {};
        std::vector<bool> answers;
        for (int const second : each.seconds)
            answers.push_back(failures.record_failure(start + std::chrono::seconds(second)) == CrashLoopGuard::Verdict::give_up);
        checks.expect(answers == each.too_many, each.name);
    }
}

} // namespace

int run_task_runtime_tests()
{
    Checks checks("tasks");
    run_runtime_cases(checks);
    run_failure_rule_cases(checks);
    return checks.finish();
}

} // namespace vantaroks::windows_tests
