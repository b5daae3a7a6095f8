// The page's only way to the host: the entry point the host installs in the
// top frame before any page script runs (docs/bridge.md). Every call settles
// once, with the operation's JSON value or a rejection text. Callers start a
// call and leave it: the page never waits on the host.

export type JsonValue = null | boolean | number | string | JsonValue[] | { [key: string]: JsonValue };
export type JsonObject = { [key: string]: JsonValue };

export type BridgeCall = { command: string; args: JsonObject } | { group: string; operation: string; args: JsonObject };

export interface VantaroksBridge {
  invoke(call: BridgeCall): Promise<unknown>;
}

declare global {
  interface Window {
    vantaroksBridge?: VantaroksBridge;
  }
}

function bridge(): VantaroksBridge {
  const installed = window.vantaroksBridge;
  if (!installed) {
    // Outside the host (a plain browser) there is nobody to answer: the call
    // fails like any other rejected call instead of breaking the render.
    return { invoke: () => Promise.reject("the host's bridge is not installed") };
  }
  return installed;
}

// The program's own command, by name.
export function invoke<T = unknown>(command: string, args: JsonObject = {}): Promise<T> {
  return bridge().invoke({ command, args }) as Promise<T>;
}

export function writeText(data: string): Promise<null> {
  return bridge().invoke({ group: "Clipboard", operation: "writeText", args: { data } }) as Promise<null>;
}

// A web, mail or telephone address for the system's default handler; the host
// refuses anything outside its link scope.
export function openAddress(path: string): Promise<null> {
  return bridge().invoke({ group: "Shell", operation: "open", args: { path } }) as Promise<null>;
}
