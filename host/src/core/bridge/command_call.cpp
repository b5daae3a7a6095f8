#include "bridge/command_call.h"

#include "bridge/json_text_repair.h"

namespace vantaroks {

namespace {

SystemError malformed(std::string reason)
{
    return SystemError { 0, std::move(reason) };
}

std::string dump(nlohmann::json const& value)
{
    // Every text in an outcome is valid UTF-8 already; replacing is only a
    // guard so that writing an outcome can never throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

Result<CommandCall> decode_call(std::string_view json_text)
{
    // The JSON reader stops at a NUL byte as at the end of its input, which
    // would answer a call whose text goes on after it. No JSON text holds
    // one: inside a string it is written \u0000.
    if (json_text.find('\0') != std::string_view::npos)
        return malformed("the message holds a NUL character");
    nlohmann::json message = nlohmann::json::parse(repair_json_text(json_text), nullptr, false);
    if (message.is_discarded())
        return malformed("the message is not JSON");
    if (!message.is_object())
        return malformed("a call is a JSON object");

    auto const args = message.find("args");
    if (args == message.end() || !args->is_object())
        return malformed("a call's \"args\" is a JSON object");

    auto const command = message.find("command");
    auto const group = message.find("group");
    auto const operation = message.find("operation");
    bool const names_group = group != message.end() || operation != message.end();

    if (command != message.end()) {
        if (names_group)
            return malformed(R"(a call names either a "command" or a "group" and an "operation", not both)");
        if (!command->is_string())
            return malformed(R"(a call's "command" is a string)");
        return CommandCall { OwnCommandCall { command->get<std::string>() } };
    }
    if (group == message.end() || operation == message.end())
        return malformed(R"(a call names a "command", or a "group" and an "operation")");
    if (!group->is_string() || !operation->is_string())
        return malformed(R"(a call's "group" and "operation" are strings)");
    return CommandCall { BuiltInCall { group->get<std::string>(), operation->get<std::string>(), std::move(*args) } };
}

std::string encode_outcome(Outcome const& outcome)
{
    if (auto const* reply = std::get_if<Reply>(&outcome))
        return dump(nlohmann::json { { "reply", reply->value } });
    return dump(nlohmann::json { { "rejection", std::get<Rejection>(outcome).text } });
}

std::string encode_malformed(std::string_view reason)
{
    return dump(nlohmann::json { { "malformed", reason } });
}

} // namespace vantaroks
