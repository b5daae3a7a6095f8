#pragma once

// The texts with which the command surface refuses a call, by the reason of
// the refusal. Only "command {} not found" is fixed for the page; the others
// are worded to tell a developer what to change.

#include <span>
#include <string>
#include <string_view>

namespace vantaroks {

// A call from a page that is not on the private origin.
[[nodiscard]] std::string foreign_page_text(std::string_view window_label, std::string_view page_address);

// A group that the host does not know.
[[nodiscard]] std::string group_not_enabled_text(std::string_view group);

// A known operation that the allowlist switches off: "clipboard > readText".
[[nodiscard]] std::string not_on_allowlist_text(std::string_view group, std::string_view operation);

// An operation name that a known group does not have.
[[nodiscard]] std::string unknown_operation_text(
    std::string_view group, std::string_view operation, std::span<std::string_view const> known_operations);

// Arguments that do not decode; `problem` says which field and how.
[[nodiscard]] std::string invalid_arguments_text(
    std::string_view group, std::string_view operation, std::string_view problem);

// A name that begins with "plugin:".
[[nodiscard]] std::string plugin_not_found_text(std::string_view name);

// Any other name sent without a group, exactly as sent.
[[nodiscard]] std::string command_not_found_text(std::string_view name);

} // namespace vantaroks
