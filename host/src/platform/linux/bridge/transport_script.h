#pragma once

// How the page script's calls reach the host on WebKitGTK: the script
// message handler registered with a reply, whose postMessage answers with a
// promise of the host's envelope. The rest of the page script is the same on
// every platform (bridge/page_script.h).

#include <string_view>

namespace vantaroks::linux_shell {

// The script message handler's name: window.webkit.messageHandlers.<name>.
inline constexpr std::string_view bridge_channel_name = "vantaroks";

inline constexpr std::string_view bridge_transport_script = R"js(
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.vantaroks;
  if (!channel || typeof channel.postMessage !== "function") return;
  const send = channel.postMessage.bind(channel);
)js";

} // namespace vantaroks::linux_shell
