import type { BridgeCall, VantaroksBridge } from "../lib/bridge";

// The development server's stand-in for the host (docs/bridge.md), so the
// dashboard can be worked on in any browser without building the host.

export const sampleIdentifier = "6f1c2e8a-3b4d-4e5f-8a9b-0c1d2e3f4a5b";

// Long enough to see the placeholder, as a real read takes a moment.
const guidDelayMilliseconds = 400;

function answer(call: BridgeCall): Promise<unknown> {
  if ("command" in call) {
    if (call.command === "get_guid")
      return new Promise((resolve) => setTimeout(() => resolve(sampleIdentifier), guidDelayMilliseconds));
    return Promise.reject(`command ${call.command} not found`);
  }
  if (call.group === "Clipboard" && call.operation === "writeText") {
    console.info("[dev bridge] Clipboard.writeText", call.args.data);
    return Promise.resolve(null);
  }
  if (call.group === "Shell" && call.operation === "open") {
    console.info("[dev bridge] Shell.open", call.args.path);
    return Promise.resolve(null);
  }
  return Promise.reject(`the development bridge does not answer ${call.group} > ${call.operation}`);
}

export const devBridge: VantaroksBridge = Object.freeze({ invoke: answer });
