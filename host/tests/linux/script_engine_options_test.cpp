/*
 * Checks that applying the script engine's options writes "false" to JSC_useJIT only when the
 * variable is absent, and keeps a value that is already there, even an empty one.
 */
#include "web_view/script_engine_options.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vantaroks::linux_shell;

namespace {

TEST(ScriptEngineOptions, CompilersOffUnlessTheUserChose)
{
    struct Case {
        char const* name;
        char const* before;
        char const* after;
    };
    Case const cases[] = {
        { "Unset", nullptr, "false" },
        { "UserTurnedThemOn", "true", "true" },
        { "UserSetItEmpty", "", "" },
    };
    for (Case const& c : cases) {
        if (c.before)
            setenv("JSC_useJIT", c.before, 1);
        else
            unsetenv("JSC_useJIT");
        apply_script_engine_options();
        char const* const now = std::getenv("JSC_useJIT");
        ASSERT_NE(now, nullptr) << c.name;
        EXPECT_STREQ(now, c.after) << c.name;
    }
    // Cleared so that later tests in this process do not inherit the last row's value.
    unsetenv("JSC_useJIT");
}

} // namespace
