// The authorization code panel in WebKitGTK with the host behind it: the
// machine's own identifier shown upper-cased, and "Copy to clipboard"
// putting it on the X clipboard, by pointer and by keyboard.

import { spawn } from "node:child_process";

import { expect, test } from "vitest";

import { clipboardText as clipboard, machineIdentifier } from "./desktop";
import { Key } from "./page";
import { sharedWindow } from "./shared-window";

const { page } = sharedWindow();

// The code the host reads from the machine, upper-cased by the page.
const machineCode = async () => (await machineIdentifier()).toUpperCase();

// Something else on the clipboard first, so each copy is seen arriving.
async function fillClipboard(text: string) {
  const xclip = spawn("xclip", ["-i", "-selection", "clipboard"], { stdio: ["pipe", "ignore", "ignore"] });
  xclip.stdin.end(text);
  await expect.poll(clipboard).toBe(text);
}

// Tab order: the Withdraw wrapper, Go online, then the copy button.
async function pressOnCopyButton(key: string) {
  for (let stop = 0; stop < 3; stop += 1) await page.press(Key.TAB);
  await expect.poll(() => page.focused()).toBe("button Copy to clipboard");
  await page.press(key);
}

const ways: { name: string; copy: () => Promise<void> }[] = [
  { name: "a click", copy: () => page.clickButton("Copy to clipboard") },
  { name: "Enter on the focused button", copy: () => pressOnCopyButton(Key.ENTER) },
  { name: "Space on the focused button", copy: () => pressOnCopyButton(Key.SPACE) },
];

test("shows the machine's identifier upper-cased under its heading", async () => {
  expect(await page.text("span.text-lg")).toBe(await machineCode());
  expect(await page.run(() => (document.querySelector("#root .rounded-t-lg h2") as HTMLElement).innerText)).toBe(
    "YOUR AUTHORIZATION CODE",
  );
});

for (const { name, copy } of ways) {
  test(`Copy to clipboard puts the code on the X clipboard by ${name}`, async () => {
    await fillClipboard("not the code");
    await copy();
    await expect.poll(clipboard).toBe(await machineCode());
  });
}
