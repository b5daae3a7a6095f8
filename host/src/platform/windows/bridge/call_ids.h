#pragma once

// The WebView2 bridge's ids (docs/bridge.md): the page's call comes with an
// id beside it, and the host's envelope (its answer) goes back with the same
// id added.

#include <optional>
#include <string>

namespace vantaroks::windows_shell {

// {"id": "...", "call": "<the call as JSON text>"}.
struct IdentifiedCall {
    std::string id;
    std::string call_text;
};

// Nothing when the message is not such a call: it is none of the bridge's,
// and without an id it cannot be answered either.
[[nodiscard]] std::optional<IdentifiedCall> read_identified_call(std::string const& message);

// The envelope (a JSON object, as encode_outcome and encode_malformed write
// it) with "id" added; nothing if it is not an object.
[[nodiscard]] std::optional<std::string> identified_envelope(std::string const& id, std::string const& answer_json);

} // namespace vantaroks::windows_shell
