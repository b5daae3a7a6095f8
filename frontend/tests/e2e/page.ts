import { expect, type Page } from "@playwright/test";

import { computedColourOf } from "../in-page";

export const pageOrigin = () => {
  const origin = process.env.VANTAROKS_PAGE_ORIGIN;
  if (!origin) throw new Error("the page server is not running (global setup)");
  return origin;
};

export interface BridgeScript {
  // What get_guid settles with; leave out to never settle.
  guid?: { reply: string } | { rejection: string };
}

// Installs a stand-in for the host's bridge before any page script runs, as
// the host does, and records the calls on window.bridgeCalls.
export async function openPage(
  page: Page,
  script: BridgeScript = { guid: { reply: "3f2504e0-4f89-11d3-9a0c-0305e82c3301" } },
) {
  await page.addInitScript((guid) => {
    const calls: unknown[] = [];
    Object.assign(window, { bridgeCalls: calls });
    Object.assign(window, {
      vantaroksBridge: {
        invoke(call: { command?: string }) {
          calls.push(call);
          if (call.command !== "get_guid") return Promise.resolve(null);
          if (!guid) return new Promise(() => {});
          return "reply" in guid ? Promise.resolve(guid.reply) : Promise.reject(guid.rejection);
        },
      },
    });
  }, script.guid);
  const response = await page.goto(pageOrigin() + "/");
  expect(response?.status()).toBe(200);
  // The load event can come before the first render; a key pressed then
  // would fall on an empty document.
  await expect(page.getByRole("button", { name: "Copy to clipboard" })).toBeVisible();
}

export const bridgeCalls = (page: Page) =>
  page.evaluate(() => (window as unknown as { bridgeCalls: unknown[] }).bridgeCalls);

export const copiedTexts = async (page: Page) =>
  ((await bridgeCalls(page)) as { group?: string; operation?: string; args: { data?: string } }[])
    .filter((call) => call.group === "Clipboard" && call.operation === "writeText")
    .map((call) => call.args.data);

export const computedColour = (page: Page, colour: string) => page.evaluate(computedColourOf, colour);
