#include "bridge/call_ids.h"

#include <nlohmann/json.hpp>

namespace vantaroks::windows_shell {

using nlohmann::json;

std::optional<IdentifiedCall> read_identified_call(std::string const& message)
{
    json const parsed = json::parse(message, nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    auto const id = parsed.find("id");
    auto const call = parsed.find("call");
    if (id == parsed.end() || !id->is_string() || call == parsed.end() || !call->is_string())
        return std::nullopt;
    return IdentifiedCall { id->get<std::string>(), call->get<std::string>() };
}

std::optional<std::string> identified_envelope(std::string const& id, std::string const& answer_json)
{
    json envelope = json::parse(answer_json, nullptr, false);
    if (!envelope.is_object())
        return std::nullopt;
    envelope["id"] = id;
    // An id is whatever the page sent; text that is not UTF-8 must not stop
    // the answer.
    return envelope.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace vantaroks::windows_shell
