#pragma once

// The threads a command call may touch, as the window shell provides them:
// background workers for the built-in operations, and the UI thread, the only
// one that may answer the page or touch the clipboard.

#include <functional>

namespace vantaroks {

class TaskRuntime {
public:
    using Work = std::function<void()>;

    virtual ~TaskRuntime() = default;

    // Runs `task` on a background worker, some time later.
    virtual void spawn(Work task) = 0;

    // From a worker: runs `work` on the UI thread and returns once it has
    // run. Returns false, without running it, when the UI thread is shutting
    // down and will not run it any more.
    virtual bool run_on_ui_thread_and_wait(Work work) = 0;

    // Queues `work` for the UI thread; never runs it before returning.
    virtual void post_to_ui_thread(Work work) = 0;
};

} // namespace vantaroks
