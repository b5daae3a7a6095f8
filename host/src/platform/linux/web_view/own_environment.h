#pragma once

// What the client sets in its own environment is meant for its web view's
// processes alone (the rendering path, the script engine's options). The
// programs it starts for the user, such as the browser that "Go to Website"
// opens, get the environment the user started the client with: a browser
// built on the same engine would otherwise run every page it shows without
// the script engine's compilers, or paint them on the CPU.

#include "gobject_ptr.h"

#include <gio/gio.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantaroks::linux_shell {

// One variable the client changed, and the value the user had given it
// (none: the user had not set it). In a program the client starts, the
// variable gets that value back, or is removed.
struct UserVariable {
    std::string name;
    std::optional<std::string> value;
};

// The record of the client's own changes to its environment.
class OwnVariables {
public:
    // To be called before each change, with the variable's value at that
    // moment (nullptr: unset). Only the first call for a name keeps what it
    // sees: later ones would see the client's own value.
    void note_change(std::string_view name, char const* current);

    // Each variable the client changed, with the user's value.
    [[nodiscard]] std::vector<UserVariable> const& user_values() const { return m_user_values; }

private:
    std::vector<UserVariable> m_user_values;
};

// The process's record. It is written before any other thread runs (see
// set_own_variable) and only read afterwards.
[[nodiscard]] OwnVariables const& own_variables();

enum class KeepUsersValue { no,
    yes };

// Sets a variable for this process and the web view's processes, and notes
// it. With KeepUsersValue::yes, a value already there is left as it is, and
// nothing is noted. Like setenv itself, only before any other thread runs.
void set_own_variable(char const* name, char const* value, KeepUsersValue keep);
void unset_own_variable(char const* name);

// A launch context whose environment is the user's: each variable in
// `user_values` gets the user's value back, or is removed.
[[nodiscard]] GObjectPtr<GAppLaunchContext> user_launch_context(std::vector<UserVariable> const& user_values);

} // namespace vantaroks::linux_shell
