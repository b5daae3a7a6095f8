#pragma once

// The page side of the command bridge, run in the top frame before any page
// script. It is the only global the host adds: `window.vantaroksBridge`, whose
// `invoke(call)` posts the call to the host and turns the host's envelope
// into the promise's outcome (docs/bridge.md). How the call travels is the
// window shell's: each platform's transport script, in bridge/transport_script.h
// of its own folder (src/platform/linux/ or src/platform/windows/), stands in
// for `bridge_transport_marker`.

#include <string>
#include <string_view>

namespace vantaroks {

inline constexpr std::string_view bridge_transport_marker = "/*@transport@*/";

inline constexpr std::string_view bridge_page_script_template = R"js((() => {
  "use strict";
  // The transport returns here, leaving the page without a bridge, when the
  // page has no channel to the host. Otherwise it defines `send(text)`, which
  // hands the call's JSON text to the host and gives the host's envelope, or
  // a promise of it that is rejected when the host cannot take the call.
  /*@transport@*/
  const hasOwn = Object.prototype.hasOwnProperty;
  const never = () => new Promise(() => {});
  const reportMalformed = (reason, call) => {
    console.error("vantaroks bridge: not a well-formed call (" + reason + "); it gets no answer", call);
    return never();
  };
  const invoke = (call) => {
    // The call travels as JSON text, so what reaches the host is exactly what
    // JSON can say: a web view's own cloning could silently drop a message
    // holding a function or a symbol, and no answer would come. A call that
    // JSON cannot say is malformed here.
    let text;
    try {
      text = JSON.stringify(call);
    } catch (error) {
      return reportMalformed(String(error), call);
    }
    if (typeof text !== "string") return reportMalformed("the call cannot be written as JSON", call);
    let answer;
    try {
      answer = send(text);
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

static_assert(bridge_page_script_template.find(bridge_transport_marker) != std::string_view::npos);

// The whole page script, with `transport` in its place.
[[nodiscard]] inline std::string bridge_page_script(std::string_view transport)
{
    std::string script(bridge_page_script_template);
    script.replace(script.find(bridge_transport_marker), bridge_transport_marker.size(), transport);
    return script;
}

} // namespace vantaroks
