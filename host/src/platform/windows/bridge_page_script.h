#pragma once

// The page side of the command bridge on WebView2, run in the top frame
// before any page script. It is the only global the host adds:
// `window.vantaroksBridge`, whose `invoke(call)` posts the call with an id
// and settles the promise when the host's envelope with that id comes back
// (docs/bridge.md). Ids carry a per-document nonce, so an answer meant for a
// page that has since been reloaded settles nothing.

#include <string_view>

namespace vantaroks::windows_shell {

inline constexpr std::string_view bridge_page_script = R"js((() => {
  "use strict";
  if (window.top !== window) return;
  const channel = window.chrome && window.chrome.webview;
  if (!channel || typeof channel.postMessage !== "function") return;
  const post = channel.postMessage.bind(channel);
  const hasOwn = Object.prototype.hasOwnProperty;
  const nonce = Math.random().toString(36).slice(2) + Date.now().toString(36);
  const waiting = new Map();
  let counter = 0;
  const never = () => new Promise(() => {});
  const reportMalformed = (reason, call) => {
    console.error("vantaroks bridge: not a well-formed call (" + reason + "); it gets no answer", call);
  };
  channel.addEventListener("message", (event) => {
    const envelope = event.data;
    if (envelope === null || typeof envelope !== "object" || typeof envelope.id !== "string") return;
    const call = waiting.get(envelope.id);
    if (!call) return;
    waiting.delete(envelope.id);
    if (hasOwn.call(envelope, "reply")) call.resolve(envelope.reply);
    else if (typeof envelope.rejection === "string") call.reject(envelope.rejection);
    else if (typeof envelope.malformed === "string") reportMalformed(envelope.malformed, call.call);
    else call.reject("the host dropped the call without an answer");
  });
  const invoke = (call) => {
    // The call travels as JSON text, so what reaches the host is exactly
    // what JSON can say; a call that JSON cannot say is malformed here.
    let text;
    try {
      text = JSON.stringify(call);
    } catch (error) {
      reportMalformed(String(error), call);
      return never();
    }
    if (typeof text !== "string") {
      reportMalformed("the call cannot be written as JSON", call);
      return never();
    }
    counter += 1;
    const id = nonce + ":" + counter;
    return new Promise((resolve, reject) => {
      waiting.set(id, { resolve, reject, call });
      try {
        post(JSON.stringify({ id, call: text }));
      } catch (error) {
        waiting.delete(id);
        reject("the host could not take the call: " + String(error));
      }
    });
  };
  Object.defineProperty(window, "vantaroksBridge", {
    value: Object.freeze({ invoke }),
    writable: false,
    enumerable: false,
    configurable: false,
  });
})();
)js";

} // namespace vantaroks::windows_shell
