/*
 * Changes variables of the running process and checks two views of each: the process itself sees
 * the changed value, while a program started through a GLib launch context gets what the user had,
 * or nothing where the user had nothing. The first loop plants the user's value, applies one
 * change and reads the process's environment. One launch context is then built from the record all
 * rows share, and the second loop reads what it would hand over.
 */
#include "web_view/own_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace vantaroks::linux_shell;

namespace {

// The value of `name` in the environment a launch context gives a program.
std::optional<std::string> launched_value(GAppLaunchContext* context, char const* name)
{
    char** const environment = g_app_launch_context_get_environment(context);
    char const* const value = g_environ_getenv(environment, name);
    // The pointer looks into the array, so the text is copied before the array is freed. An empty
    // value stays distinct from a missing one.
    std::optional<std::string> result = value ? std::optional<std::string>(value) : std::nullopt;
    g_strfreev(environment);
    return result;
}

void set_or_unset(char const* name, char const* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// Each case has a variable of its own: the process keeps one record.
TEST(OwnEnvironment, ProgramsTheClientStartsGetTheUsersValues)
{
    enum class Change { set,
        set_keeping_users,
        set_twice,
        unset };
    struct Case {
        char const* name;
        char const* users;
        Change change;
        char const* ours;     // what the client's own processes get
        char const* launched; // what a program it starts gets
    };
    // In the row that sets twice over the user's "0", the process goes from "0" to "1" to "2", yet
    // a launched program gets "0": the second change must not take the client's own "1" for the
    // user's value.
    Case const cases[] = {
        { "VANTAROKS_TEST_SET_OVER_NOTHING", nullptr, Change::set, "1", nullptr },
        { "VANTAROKS_TEST_SET_OVER_USERS", "0", Change::set, "1", "0" },
        { "VANTAROKS_TEST_SET_OVER_USERS_EMPTY", "", Change::set, "1", "" },
        { "VANTAROKS_TEST_KEPT_USERS", "true", Change::set_keeping_users, "true", "true" },
        { "VANTAROKS_TEST_KEPT_NOTHING", nullptr, Change::set_keeping_users, "false", nullptr },
        { "VANTAROKS_TEST_SET_TWICE", nullptr, Change::set_twice, "2", nullptr },
        { "VANTAROKS_TEST_SET_TWICE_OVER_USERS", "0", Change::set_twice, "2", "0" },
        { "VANTAROKS_TEST_REMOVED_USERS", "1", Change::unset, nullptr, "1" },
    };
    for (Case const& c : cases) {
        set_or_unset(c.name, c.users);
        switch (c.change) {
        case Change::set: set_own_variable(c.name, "1", KeepUsersValue::no); break;
        // Here "false" is written only where the user has no value: "true" stays as it was.
        case Change::set_keeping_users: set_own_variable(c.name, "false", KeepUsersValue::yes); break;
        case Change::set_twice:
            set_own_variable(c.name, "1", KeepUsersValue::no);
            set_own_variable(c.name, "2", KeepUsersValue::no);
            break;
        case Change::unset: unset_own_variable(c.name); break;
        }
        char const* const ours = std::getenv(c.name);
        EXPECT_EQ(ours ? std::optional<std::string>(ours) : std::nullopt,
            c.ours ? std::optional<std::string>(c.ours) : std::nullopt)
            << c.name;
    }

    setenv("VANTAROKS_TEST_UNTOUCHED", "as the user left it", 1);
    // Built after the last change, so the record it is given covers all the rows.
    auto const context = user_launch_context(own_variables().user_values());
    for (Case const& c : cases) {
        EXPECT_EQ(launched_value(context.get(), c.name),
            c.launched ? std::optional<std::string>(c.launched) : std::nullopt)
            << c.name;
        unsetenv(c.name);
    }
    EXPECT_EQ(launched_value(context.get(), "VANTAROKS_TEST_UNTOUCHED"), "as the user left it");
    unsetenv("VANTAROKS_TEST_UNTOUCHED");
}

} // namespace
