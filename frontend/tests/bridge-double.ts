import type { BridgeCall } from "../lib/bridge";

export interface Deferred {
  resolve(value: unknown): void;
  reject(reason: unknown): void;
}

// Stands in for the host's side of the bridge: records every call and lets
// the test settle get_guid when it likes. Other calls reply null at once.
export function installBridgeDouble() {
  const calls: BridgeCall[] = [];
  const pendingGuids: Deferred[] = [];
  window.vantaroksBridge = {
    invoke(call) {
      calls.push(call);
      if ("command" in call && call.command === "get_guid") {
        return new Promise((resolve, reject) => pendingGuids.push({ resolve, reject }));
      }
      return Promise.resolve(null);
    },
  };
  return {
    calls,
    guidCalls: () => calls.filter((call) => "command" in call && call.command === "get_guid"),
    copied: () =>
      calls.flatMap((call) =>
        "group" in call && call.group === "Clipboard" && call.operation === "writeText" ? [call.args.data] : [],
      ),
    pendingGuid: (index = 0) => pendingGuids[index],
  };
}
