#pragma once

// How the page script's calls reach the host on WebView2: postMessage has no
// reply, so each call is posted with an id and its promise is settled when
// the host's envelope with that id comes back as a message. Ids carry a
// per-document nonce, so an answer meant for a page that has since been
// reloaded settles nothing. The rest of the page script is the same on
// every platform (bridge/page_script.h).

#include <string_view>

namespace vantaroks::windows_shell {

// WebView2 runs the script in every frame; only the top frame gets a bridge.
inline constexpr std::string_view bridge_transport_script = R"js(
  if (window.top !== window) return;
  const channel = window.chrome && window.chrome.webview;
  if (!channel || typeof channel.postMessage !== "function") return;
  const post = channel.postMessage.bind(channel);
  const nonce = Math.random().toString(36).slice(2) + Date.now().toString(36);
  const waiting = new Map();
  let counter = 0;
  channel.addEventListener("message", (event) => {
    const envelope = event.data;
    if (envelope === null || typeof envelope !== "object" || typeof envelope.id !== "string") return;
    const settle = waiting.get(envelope.id);
    if (!settle) return;
    waiting.delete(envelope.id);
    settle(envelope);
  });
  const send = (text) => {
    counter += 1;
    const id = nonce + ":" + counter;
    return new Promise((resolve, reject) => {
      waiting.set(id, resolve);
      try {
        post(JSON.stringify({ id, call: text }));
      } catch (error) {
        waiting.delete(id);
        reject(error);
      }
    });
  };
)js";

} // namespace vantaroks::windows_shell
