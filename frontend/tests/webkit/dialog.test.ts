// The whitelist dialog in WebKitGTK: the focus on opening, Tab kept inside,
// Escape against an overlay press, the focus given back, "Go to Website"
// reaching the system's opener once, and the exit animation, as in the
// Chromium tests (tests/e2e/dialog.test.ts). Here the host's real opener runs, and the
// system's default handler for web addresses only writes them down.

import { expect, test } from "vitest";

import { Key } from "./page";
import { sharedWindow } from "./shared-window";

const dialog = "[role=alertdialog]";
const goOnline = "button Go online";
const cancel = "button OK, got it";
const website = "button Go to Website";

const { page, openedAddresses } = sharedWindow();

async function openDialog() {
  await page.clickButton("Go online");
  await expect.poll(() => page.attribute(dialog, "data-state")).toBe("open");
}

const dialogGone = () => expect.poll(() => page.count(dialog)).toBe(0);

const cases: { name: string; run: () => Promise<void> }[] = [
  {
    name: "opens on Go online with the focus on OK, got it, traps Tab, ignores overlay presses and closes on Escape",
    async run() {
      await openDialog();
      await expect.poll(() => page.focused()).toBe(cancel);
      // The dialog sits at the end of the body, outside the screen.
      expect(
        await page.run((css: string) => {
          const element = document.querySelector(css)!;
          return element.closest("main") === null && element.closest("#root") === null;
        }, dialog),
      ).toBe(true);

      for (const [keys, focused] of [
        [[Key.TAB], website],
        [[Key.TAB], cancel],
        [[Key.SHIFT, Key.TAB], website],
        [[Key.SHIFT, Key.TAB], cancel],
      ] as const) {
        await page.press(...keys);
        await expect.poll(() => page.focused()).toBe(focused);
      }

      await page.pointTo(10, 10);
      await page.pointerDown();
      await page.pointerUp();
      expect(await page.attribute(dialog, "data-state")).toBe("open");

      await page.press(Key.ESCAPE);
      await dialogGone();
      await expect.poll(() => page.focused()).toBe(goOnline);
    },
  },
  {
    name: "OK, got it closes it by Enter, and each opening starts on it again",
    async run() {
      await openDialog();
      await page.press(Key.TAB);
      await page.press(Key.ESCAPE);
      await dialogGone();
      await openDialog();
      await expect.poll(() => page.focused()).toBe(cancel);
      await page.press(Key.ENTER);
      await dialogGone();
      await expect.poll(() => page.focused()).toBe(goOnline);
    },
  },
  {
    name: "Go to Website has the system open the product website once and closes",
    async run() {
      expect(await openedAddresses()).toEqual([]);
      await openDialog();
      await page.clickButton("Go to Website");
      await dialogGone();
      await expect.poll(() => openedAddresses()).toEqual(["https://vantarok.net"]);
      // A second call would have been made with the first: after one more
      // round through the dialog there is still only the one.
      await openDialog();
      await page.clickButton("OK, got it");
      await dialogGone();
      expect(await openedAddresses()).toEqual(["https://vantarok.net"]);
    },
  },
  {
    name: "closes with its exit animation, then leaves the document",
    async run() {
      await openDialog();
      // Note each state the dialog is seen in while it is still in the
      // document.
      await page.run((css: string) => {
        const seen: string[] = [];
        Object.assign(window, { dialogSeen: seen });
        const element = document.querySelector(css)!;
        new MutationObserver(() => {
          if (element.isConnected)
            seen.push(`${element.getAttribute("data-state")} ${getComputedStyle(element).animationName}`);
        }).observe(element, { attributes: true, attributeFilter: ["data-state"] });
      }, dialog);
      await page.clickButton("OK, got it");
      await dialogGone();
      expect(await page.run(() => (window as unknown as { dialogSeen: string[] }).dialogSeen)).toEqual(["closed exit"]);
    },
  },
];

for (const { name, run } of cases) test(name, run);
