// The client as it is shipped, started by WebKitGTK's WebDriver server as
// every other test's client is. The request names no browser, so any build
// with automation in it, whatever it calls itself, would get its session
// within moments of showing its window. A client without automation starts,
// shows its window and never answers the request.

import { execFile } from "node:child_process";
import { setTimeout as delay } from "node:timers/promises";
import { promisify } from "node:util";

import { expect, onTestFinished, test } from "vitest";

import { startDriver } from "./window-session";

const shipped = process.env.VANTAROKS_SHIPPED_CLIENT;

// Far longer than the automation build takes from its window to its session.
const unanswered = 15_000;

async function clientWindows() {
  try {
    const { stdout } = await promisify(execFile)("xdotool", ["search", "--onlyvisible", "--name", "^vantaroks$"]);
    return stdout.split("\n").filter(Boolean);
  } catch {
    return []; // xdotool fails when it finds none
  }
}

test.skipIf(!shipped)(
  "the shipped client starts and shows its window, and a WebDriver session is never started in it",
  { timeout: 120_000 },
  async () => {
    const driver = await startDriver();
    onTestFinished(() => driver.stop());
    const request = new AbortController();
    onTestFinished(() => request.abort());
    const answer = fetch(`${driver.url}/session`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({
        capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: shipped, args: [] } } },
      }),
      signal: request.signal,
    }).then(
      async (response) => `${response.status} ${await response.text()}`,
      (error: unknown) => (request.signal.aborted ? "unanswered" : `failed: ${String(error)}`),
    );

    await expect.poll(clientWindows, { timeout: 60_000, interval: 200 }).toHaveLength(1);
    expect(await Promise.race([answer, delay(unanswered, "unanswered")])).toBe("unanswered");
    expect(await clientWindows()).toHaveLength(1);
  },
);
