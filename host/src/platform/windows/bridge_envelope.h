#pragma once

// The WebView2 bridge's wire format (docs/bridge.md): the page's call comes
// wrapped with an id, and the host's answer goes back with the same id.

#include <optional>
#include <string>

namespace vantaroks::windows_shell {

// {"id": "...", "call": "<the call as JSON text>"}.
struct BridgeEnvelope {
    std::string id;
    std::string call_text;
};

// Nothing when the message is not such an envelope: it is none of the
// bridge's, and without an id it cannot be answered either.
[[nodiscard]] std::optional<BridgeEnvelope> read_bridge_envelope(std::string const& message);

// The answer (a JSON object, as encode_outcome and encode_malformed write
// it) with "id" added; nothing if the answer is not an object.
[[nodiscard]] std::optional<std::string> answer_envelope(std::string const& id, std::string const& answer_json);

} // namespace vantaroks::windows_shell
