#pragma once

// The page side of the command bridge, run in the top frame before any page
// script. It is the only global the host adds: `window.vantaroksBridge`, whose
// `invoke(call)` posts the call to the host and turns the host's envelope
// into the promise's outcome (docs/bridge.md).

#include <string_view>

namespace vantaroks::linux_shell {

// The script message handler's name: window.webkit.messageHandlers.<name>.
inline constexpr std::string_view bridge_channel_name = "vantaroks";

inline constexpr std::string_view bridge_page_script = R"js((() => {
  "use strict";
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.vantaroks;
  if (!channel || typeof channel.postMessage !== "function") return;
  const post = channel.postMessage.bind(channel);
  const hasOwn = Object.prototype.hasOwnProperty;
  const never = () => new Promise(() => {});
  const reportMalformed = (reason, call) => {
    console.error("vantaroks bridge: not a well-formed call (" + reason + "); it gets no answer", call);
    return never();
  };
  const invoke = (call) => {
    // The call travels as JSON text: WebKit's own cloning would silently drop
    // a message holding a function or a symbol, and no answer would come.
    let text;
    try {
      text = JSON.stringify(call);
    } catch (error) {
      return reportMalformed(String(error), call);
    }
    if (typeof text !== "string") return reportMalformed("the call cannot be written as JSON", call);
    let answer;
    try {
      answer = post(text);
    } catch (error) {
      return reportMalformed(String(error), call);
    }
    return Promise.resolve(answer).then(
      (envelope) => {
        if (envelope !== null && typeof envelope === "object") {
          if (hasOwn.call(envelope, "reply")) return envelope.reply;
          if (typeof envelope.rejection === "string") throw envelope.rejection;
          if (typeof envelope.malformed === "string") return reportMalformed(envelope.malformed, call);
        }
        throw "the host dropped the call without an answer";
      },
      (error) => {
        throw "the host could not take the call: " + String(error);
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

} // namespace vantaroks::linux_shell
