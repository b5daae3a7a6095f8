/*
 * Notes the user's value of an environment variable just before this process sets or removes it,
 * and later replays such values onto a launch context. Both changing functions write to one
 * process-wide record, which own_variables hands out read-only.
 */
#include "web_view/own_environment.h"

#include <algorithm>
#include <cstdlib>

namespace vantaroks::linux_shell {
namespace {

OwnVariables& process_record()
{
    static OwnVariables record;
    return record;
}

} // namespace

void OwnVariables::note_change(std::string_view name, char const* current)
{
    // With a user's value of 0, setting the variable to 1 and then to 2 notes 0 first; the second
    // call finds the name and returns before it can store 1.
    if (std::ranges::any_of(m_user_values, [&](UserVariable const& seen) { return seen.name == name; }))
        return;
    m_user_values.push_back({ std::string(name), current ? std::optional<std::string>(current) : std::nullopt });
}

OwnVariables const& own_variables() { return process_record(); }

void set_own_variable(char const* name, char const* value, KeepUsersValue keep)
{
    char const* const current = std::getenv(name);
    if (keep == KeepUsersValue::yes && current != nullptr)
        return;
    // Noted before setenv, because the change may invalidate the storage that current points to.
    process_record().note_change(name, current);
    ::setenv(name, value, 1);
}

void unset_own_variable(char const* name)
{
    process_record().note_change(name, std::getenv(name));
    ::unsetenv(name);
}

GObjectPtr<GAppLaunchContext> user_launch_context(std::vector<UserVariable> const& user_values)
{
    GObjectPtr<GAppLaunchContext> context(g_app_launch_context_new());
    // The context starts from this process's environment (g_get_environ) and
    // applies these edits to it for each program it launches.
    for (UserVariable const& variable : user_values) {
        if (variable.value)
            g_app_launch_context_setenv(context.get(), variable.name.c_str(), variable.value->c_str());
        else
            g_app_launch_context_unsetenv(context.get(), variable.name.c_str());
    }
    return context;
}

} // namespace vantaroks::linux_shell
