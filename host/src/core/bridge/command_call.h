#pragma once

// A command call from the page and its one outcome, and their JSON forms on
// the bridge (docs/bridge.md).

#include "result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <variant>

namespace vantaroks {

// The program's own command, addressed by its name alone. Its arguments are
// checked to be an object and otherwise ignored: get_guid takes none.
struct OwnCommandCall {
    std::string name;
};

// An operation of one of the built-in groups.
struct BuiltInCall {
    std::string group;
    std::string operation;
    nlohmann::json args; // always an object
};

using CommandCall = std::variant<OwnCommandCall, BuiltInCall>;

struct Reply {
    nlohmann::json value;
};

struct Rejection {
    std::string text;
};

using Outcome = std::variant<Reply, Rejection>;

// The message the page sent, as JSON text. A message that is not a
// well-formed call fails with a text that says why (and no error code): the
// bridge reports it on the page's console and answers nothing.
[[nodiscard]] Result<CommandCall> decode_call(std::string_view json_text);

// {"reply": value} or {"rejection": "text"}.
[[nodiscard]] std::string encode_outcome(Outcome const& outcome);

// {"malformed": "why"}: the page side logs it and leaves the call unsettled.
[[nodiscard]] std::string encode_malformed(std::string_view reason);

} // namespace vantaroks
