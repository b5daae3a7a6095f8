/*
 * Turns a page's call, named by group and operation, into either a rejection or a task to run
 * later. Constant tables map each name to a decoder, which checks the arguments at once and packs
 * what it needs into the task it returns; a name with no decoder is known but refused. Simple
 * answers are fixed while decoding, whereas the clipboard and shell tasks reach the services only
 * when run, so those services must outlive the tasks.
 */
#include "bridge/builtin_groups.h"

#include "bridge/argument_fields.h"
#include "bridge/refusal_texts.h"
#include "services/shell_open.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace vantaroks {

namespace {

using Decoded = std::variant<Rejection, BuiltInTask>;

// Carries the names used in rejection texts. Both are views, filled from the constant tables, so
// they do not depend on the lifetime of the call's own strings.
struct OperationRef {
    std::string_view group;
    std::string_view operation;
};

// Decodes the arguments of one operation that the allowlist switches on.
using Decoder = Decoded (*)(nlohmann::json const& args, BuiltInServices const& services, OperationRef op);

// A listed name with a null decoder gets the allowlist text, while an unlisted one outside the
// window group gets the unknown-operation text, so removing a refused entry changes what the page
// reads.
struct OperationEntry {
    std::string_view name;
    Decoder decode; // null: the operation exists but the allowlist refuses it
};

struct GroupEntry {
    std::string_view name;
    std::span<OperationEntry const> operations;
    // The window group refuses the names it lacks with the allowlist text:
    // they are all window changes as far as the page can tell.
    bool refuses_unknown_operations;
};

// The lambda holds the value and copies it into each reply, so the task depends on no service and
// can run more than once.
BuiltInTask reply_with(nlohmann::json value)
{
    return [value = std::move(value)]() -> Outcome { return Reply { value }; };
}

Rejection invalid(OperationRef op, SystemError const& error)
{
    return Rejection { invalid_arguments_text(op.group, op.operation, error.context) };
}

// --- App --------------------------------------------------------------------

Decoded app_name(nlohmann::json const&, BuiltInServices const& services, OperationRef)
{
    return reply_with(services.config.app_name);
}

Decoded app_version(nlohmann::json const&, BuiltInServices const& services, OperationRef)
{
    return reply_with(services.config.app_version);
}

Decoded shell_version(nlohmann::json const&, BuiltInServices const& services, OperationRef)
{
    return reply_with(services.config.shell_version);
}

constexpr OperationEntry app_operations[] = {
    { "getName", app_name },
    { "getVersion", app_version },
    { "getShellVersion", shell_version },
    { "show", nullptr },
    { "hide", nullptr },
};

// --- Window -----------------------------------------------------------------

Decoded window_title(nlohmann::json const&, BuiltInServices const& services, OperationRef)
{
    return reply_with(services.config.window.title);
}

using WindowFact = bool WindowFacts::*;

// The member pointer is a template argument, so each flag gets its own plain function with the
// Decoder signature and can sit in the table; a capturing lambda would not convert to that pointer
// type.
template<WindowFact fact>
Decoded window_fact(nlohmann::json const&, BuiltInServices const& services, OperationRef)
{
    return reply_with(services.config.window.*fact);
}

constexpr OperationEntry window_operations[] = {
    { "title", window_title },
    { "isResizable", window_fact<&WindowFacts::resizable> },
    { "isMaximizable", window_fact<&WindowFacts::maximizable> },
    { "isMinimizable", window_fact<&WindowFacts::minimizable> },
    { "isClosable", window_fact<&WindowFacts::closable> },
    { "isDecorated", window_fact<&WindowFacts::decorated> },
};

// --- Event ------------------------------------------------------------------

// Event names are plain identifiers, so a page cannot smuggle anything into
// a listener's registration.
Result<std::string> event_name(nlohmann::json const& args)
{
    Result<std::string> name = string_field(args, "event");
    if (!name)
        return name;
    bool const plain = !name->empty() && std::all_of(name->begin(), name->end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '/'
            || c == ':' || c == '_';
    });
    if (!plain)
        return SystemError { 0, "field \"event\" must be a non-empty name of letters, digits, '-', '/', ':' and '_'" };
    return name;
}

// The host emits no events, so a listener is only acknowledged: the reply is
// the id under which the page registered it.
Decoded listen(nlohmann::json const& args, BuiltInServices const&, OperationRef op)
{
    // The event is checked before the handler, so when both are wrong the rejection names only the
    // event. The name itself is then discarded.
    if (auto const name = event_name(args); !name)
        return invalid(op, name.error());
    Result<std::uint32_t> const handler = id_field(args, "handler");
    if (!handler)
        return invalid(op, handler.error());
    return reply_with(*handler);
}

Decoded unlisten(nlohmann::json const& args, BuiltInServices const&, OperationRef op)
{
    if (auto const name = event_name(args); !name)
        return invalid(op, name.error());
    // The id is checked for form only, not matched against earlier listen calls, since none are
    // recorded; any whole number from 0 to 2^32 - 1 gets null.
    if (auto const id = id_field(args, "eventId"); !id)
        return invalid(op, id.error());
    return reply_with(nullptr);
}

Decoded emit(nlohmann::json const& args, BuiltInServices const&, OperationRef op)
{
    if (auto const name = event_name(args); !name)
        return invalid(op, name.error());
    return reply_with(nullptr);
}

constexpr OperationEntry event_operations[] = {
    { "listen", listen },
    { "unlisten", unlisten },
    { "emit", emit },
};

// --- Notification -------------------------------------------------------------

Decoded notification_granted(nlohmann::json const&, BuiltInServices const&, OperationRef)
{
    return reply_with(false);
}

Decoded notification_request(nlohmann::json const&, BuiltInServices const&, OperationRef)
{
    // Agrees with the false of isPermissionGranted; changing one answer alone would tell the page
    // two different things.
    return reply_with("denied");
}

constexpr OperationEntry notification_operations[] = {
    { "isPermissionGranted", notification_granted },
    { "requestPermission", notification_request },
    { "notify", nullptr },
};

// --- Clipboard ----------------------------------------------------------------

Decoded write_text(nlohmann::json const& args, BuiltInServices const& services, OperationRef op)
{
    Result<std::string> text = string_field(args, "data");
    if (!text)
        return invalid(op, text.error());
    // The task owns the text, since the arguments may be gone by the time it runs, but only refers
    // to the task runner and the clipboard. The inner lambda borrows the text by reference, which
    // relies on the call waiting until the UI thread has finished with it.
    return BuiltInTask([&tasks = services.tasks, &clipboard = services.clipboard,
                           text = std::move(*text)]() -> Outcome {
        // Only the UI thread touches the clipboard. A clipboard that cannot
        // be taken leaves it unchanged, and the page is not told: the reply
        // is null either way.
        (void)tasks.run_on_ui_thread_and_wait([&] { (void)clipboard.write_text(text); });
        return Reply { nullptr };
    });
}

constexpr OperationEntry clipboard_operations[] = {
    { "writeText", write_text },
    { "readText", nullptr },
};

// --- Shell --------------------------------------------------------------------

Decoded open(nlohmann::json const& args, BuiltInServices const& services, OperationRef op)
{
    Result<std::string> address = string_field(args, "path");
    if (!address)
        return invalid(op, address.error());
    Result<std::optional<std::string>> program = optional_string_field(args, "with");
    if (!program)
        return invalid(op, program.error());
    // Only field types have been checked so far. The address and the link scope first meet in
    // run_open, when the task runs, so getting a task back does not mean the address is accepted.
    return BuiltInTask([&link_scope = services.link_scope, &opener = services.opener,
                           request = OpenRequest { std::move(*address), std::move(*program) }]() -> Outcome {
        return run_open(request, link_scope, opener);
    });
}

constexpr OperationEntry shell_operations[] = {
    { "open", open },
    { "execute", nullptr },
    { "stdinWrite", nullptr },
    { "kill", nullptr },
};

constexpr GroupEntry groups[] = {
    { "App", app_operations, false },
    { "Window", window_operations, true },
    { "Shell", shell_operations, false },
    { "Event", event_operations, false },
    { "Notification", notification_operations, false },
    { "Clipboard", clipboard_operations, false },
};

std::vector<std::string_view> operation_names(GroupEntry const& group)
{
    std::vector<std::string_view> names;
    // Refused operations are listed too: an unknown Clipboard operation is answered with both
    // writeText and readText, in table order.
    for (auto const& operation : group.operations)
        names.push_back(operation.name);
    return names;
}

} // namespace

std::variant<Rejection, BuiltInTask> decode_builtin_call(BuiltInCall const& call, BuiltInServices const& services)
{
    auto const* const group = std::find_if(
        std::begin(groups), std::end(groups), [&](GroupEntry const& entry) { return entry.name == call.group; });
    if (group == std::end(groups))
        return Rejection { group_not_enabled_text(call.group) };

    auto const operation = std::find_if(group->operations.begin(), group->operations.end(),
        [&](OperationEntry const& entry) { return entry.name == call.operation; });
    if (operation == group->operations.end()) {
        // Shell "foo" gets the unknown-operation text with that group's four names; Window "foo"
        // gets the allowlist text without a list.
        if (group->refuses_unknown_operations)
            return Rejection { not_on_allowlist_text(call.group, call.operation) };
        return Rejection { unknown_operation_text(call.group, call.operation, operation_names(*group)) };
    }
    // This test must come before the call below, since the pointer is null for entries such as
    // Shell "execute".
    if (!operation->decode)
        return Rejection { not_on_allowlist_text(call.group, call.operation) };
    return operation->decode(call.args, services, OperationRef { group->name, operation->name });
}

} // namespace vantaroks
