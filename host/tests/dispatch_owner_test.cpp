/*
 * Checks the order in which a DispatchOwner takes its parts down. The fake parts share one log and
 * write a line in it from their destructors. The test builds an owner from them, destroys it and
 * reads which line came first.
 */
#include "bridge/dispatch_owner.h"

#include "fake_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vantaroks;
using namespace vantaroks::testing_support;

namespace {

using Log = std::vector<std::string>;

// Writes `what` in the log when the part it belongs to goes.
class LogsItsEnd {
public:
    LogsItsEnd(Log& log, std::string what) : m_log(log), m_what(std::move(what)) { }
    ~LogsItsEnd() { m_log.push_back(m_what); }

private:
    // Held by reference, so the log must outlive the parts. The test declares its log before the
    // owner for that reason.
    Log& m_log;
    std::string m_what;
};

// A runtime whose workers would still be in a task when it is stopped: the
// services that task uses must be there until then.
class RecordingTaskRuntime final : public TaskRuntime, LogsItsEnd {
public:
    // The line is written by the base's destructor, so the runtime needs no destructor of its own.
    // The other two fakes work the same way.
    explicit RecordingTaskRuntime(Log& log) : LogsItsEnd(log, "tasks stopped") { }

    void spawn(Work) override { }
    bool run_on_ui_thread_and_wait(Work) override { return false; }
    void post_to_ui_thread(Work) override { }
};

class RecordingClipboard final : public ClipboardWriter, LogsItsEnd {
public:
    explicit RecordingClipboard(Log& log) : LogsItsEnd(log, "clipboard gone") { }

    bool write_text(std::string_view) override { return true; }
};

class RecordingOpener final : public Opener, LogsItsEnd {
public:
    explicit RecordingOpener(Log& log) : LogsItsEnd(log, "opener gone") { }

    std::span<std::string_view const> known_programs() const override { return {}; }
    Result<Unit> open(std::string_view, std::string_view) override { return Unit {}; }
};

OperationConstants test_config()
{
    return OperationConstants { .private_origin = "vantaroks://app", .window_label = "main" };
}

TEST(DispatchOwner, StopsTheTaskRuntimeBeforeTheServicesItsTasksUse)
{
    Log log;
    auto surface = DispatchOwner::create(test_config(),
        DispatchParts {
            .registry = std::make_unique<FakeRegistry>(),
            .clipboard = std::make_unique<RecordingClipboard>(log),
            .opener = std::make_unique<RecordingOpener>(log),
            .tasks = std::make_unique<RecordingTaskRuntime>(log),
        });
    ASSERT_TRUE(surface.has_value()) << surface.error().describe();

    // Destroys the owner while the log is still in scope to be read.
    surface->reset();
    // The registry fake logs nothing, which leaves three lines. Only the first is compared: the
    // clipboard and the opener may go in either order.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.front(), "tasks stopped");
}

} // namespace
