// The page side of the WebView2 bridge (bridge/page_script.h with
// bridge/transport_script.h), run in Node against a stand-in for
// window.chrome.webview: no WebView2 runtime exists on the machines that
// build the program.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

// The script as the host puts it together: the transport in place of its marker.
const rawScript = (header) =>
  readFileSync(new URL(header, import.meta.url), "utf8").match(/R"js\(([\s\S]*?)\)js"/)[1];
const transport = rawScript("../../src/platform/windows/bridge/transport_script.h");
const script = rawScript("../../src/core/bridge/page_script.h").replace("/*@transport@*/", () => transport);

// A document with the WebView2 channel; `answer` plays the host.
function loadPage({ topFrame = true } = {}) {
  const posted = [];
  const listeners = [];
  const errors = [];
  const window = {
    chrome: {
      webview: {
        postMessage: (message) => posted.push(message),
        addEventListener: (type, listener) => type === "message" && listeners.push(listener),
      },
    },
  };
  window.top = topFrame ? window : {};
  const console = { error: (...args) => errors.push(args) };
  new Function("window", "console", script)(window, console);
  const answer = (envelope) => listeners.forEach((listener) => listener({ data: envelope }));
  return { window, posted, errors, answer };
}

const flush = () => new Promise((resolve) => setImmediate(resolve));

function track(promise) {
  const state = { settled: false };
  promise.then(
    (value) => Object.assign(state, { settled: true, value }),
    (reason) => Object.assign(state, { settled: true, reason }),
  );
  return state;
}

test("the bridge is the page's one fixed global", () => {
  const { window } = loadPage();
  assert.equal(typeof window.vantaroksBridge.invoke, "function");
  const descriptor = Object.getOwnPropertyDescriptor(window, "vantaroksBridge");
  assert.equal(descriptor.writable, false);
  assert.equal(descriptor.configurable, false);
  assert.ok(Object.isFrozen(window.vantaroksBridge));
});

test("a frame inside the page gets no bridge", () => {
  const { window } = loadPage({ topFrame: false });
  assert.equal(window.vantaroksBridge, undefined);
});

test("a call goes out as JSON text with an id, and its reply settles it", async () => {
  const { window, posted, answer } = loadPage();
  const call = { command: "get_guid", args: {} };
  const result = track(window.vantaroksBridge.invoke(call));
  assert.equal(posted.length, 1);
  const identified = JSON.parse(posted[0]);
  assert.equal(identified.call, JSON.stringify(call));
  assert.match(identified.id, /^[0-9a-z]+:1$/);

  answer({ id: identified.id, reply: "guid" });
  await flush();
  assert.deepEqual(result, { settled: true, value: "guid" });
});

test("replies, rejections and null replies reach their own calls in any order", async () => {
  const { window, posted, answer } = loadPage();
  const first = track(window.vantaroksBridge.invoke({ group: "Clipboard", operation: "writeText", args: { data: "x" } }));
  const second = track(window.vantaroksBridge.invoke({ command: "nope", args: {} }));
  const [firstId, secondId] = posted.map((message) => JSON.parse(message).id);
  assert.notEqual(firstId, secondId);

  answer({ id: secondId, rejection: "command nope not found" });
  answer({ id: firstId, reply: null });
  await flush();
  assert.deepEqual(first, { settled: true, value: null });
  assert.deepEqual(second, { settled: true, reason: "command nope not found" });
});

test("an answer meant for another document settles nothing", async () => {
  const earlier = loadPage();
  earlier.window.vantaroksBridge.invoke({ command: "get_guid", args: {} });
  const staleId = JSON.parse(earlier.posted[0]).id;

  const { window, posted, answer } = loadPage();
  const result = track(window.vantaroksBridge.invoke({ command: "get_guid", args: {} }));
  assert.notEqual(JSON.parse(posted[0]).id, staleId);
  answer({ id: staleId, reply: "stale" });
  answer("not an envelope");
  await flush();
  assert.equal(result.settled, false);
});

test("a malformed call is reported on the console and never settles", async () => {
  const { window, posted, errors, answer } = loadPage();
  const result = track(window.vantaroksBridge.invoke({ args: {} }));
  answer({ id: JSON.parse(posted[0]).id, malformed: "no command and no group" });
  const unwritable = track(window.vantaroksBridge.invoke({ command: "get_guid", args: { big: 1n } }));
  await flush();
  assert.equal(result.settled, false);
  assert.equal(unwritable.settled, false);
  assert.equal(posted.length, 1, "a call that JSON cannot write is not sent");
  assert.equal(errors.length, 2);
});
