/*
 * Builds each refusal text from the names the caller passes in, with no state and no check of
 * those names. The functions do not decide whether a call is refused; they only word a decision
 * already taken, and the dispatcher sends the result as the text of a rejection.
 */
#include "bridge/refusal_texts.h"

#include <cctype>

namespace vantaroks {

namespace {

std::string quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string lower_case(std::string_view text)
{
    std::string lowered(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for bytes above 127.
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

} // namespace

std::string foreign_page_text(std::string_view window_label, std::string_view page_address)
{
    return "no scope is defined for window " + quoted(window_label) + " and page address " + quoted(page_address)
        + ": only pages of the private origin may call the host";
}

std::string group_not_enabled_text(std::string_view group)
{
    return "group " + quoted(group) + " is not enabled: enable one of its operations in the allowlist to use it";
}

std::string not_on_allowlist_text(std::string_view group, std::string_view operation)
{
    // Only the group is lowered: "Clipboard" and "readText" give "clipboard > readText".
    return lower_case(group) + " > " + std::string(operation)
        + " is not on the allowlist; docs/bridge.md lists the operations the page may call";
}

std::string unknown_operation_text(
    std::string_view group, std::string_view operation, std::span<std::string_view const> known_operations)
{
    // Known operations "a" and "b" end the text with "expected one of a, b"; an empty list leaves
    // nothing after "one of".
    std::string text = "unknown operation " + quoted(operation) + " of group " + std::string(group) + ", expected one of ";
    for (std::size_t i = 0; i < known_operations.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += known_operations[i];
    }
    return text;
}

std::string invalid_arguments_text(std::string_view group, std::string_view operation, std::string_view problem)
{
    return "invalid arguments for " + std::string(group) + " > " + std::string(operation) + ": " + std::string(problem);
}

std::string plugin_not_found_text(std::string_view name)
{
    return "plug-in command " + quoted(name) + " not found: the host registers no plug-ins";
}

std::string command_not_found_text(std::string_view name)
{
    return "command " + std::string(name) + " not found";
}

} // namespace vantaroks
