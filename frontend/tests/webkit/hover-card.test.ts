// The "How it Works?" card in WebKitGTK: its delays, the pointer's way from
// the icon into it, Escape and outside presses, a selection inside it and
// its place near the window's edge, as in the Chromium tests
// (tests/e2e/hover-card.test.ts).

import { beforeEach, expect, test } from "vitest";

import { sitsOff } from "../placement";
import { Key } from "./page";
import { sharedWindow } from "./shared-window";

const icon = "a[data-state]";
const placed = "[data-radix-popper-content-wrapper]:has(h5)";
const card = `${placed} > div`;

const { page } = sharedWindow();

beforeEach(async () => {
  await page.pointAway();
  await page.pauseClock();
});

const iconState = () => page.attribute(icon, "data-state");

async function openCard() {
  await page.pointAt(icon);
  await page.runFor(700);
  await expect.poll(() => page.attribute(card, "data-state")).toBe("open");
  // The card starts listening for outside presses a tick after it opens.
  await page.runFor(1);
  await page.animationsDone();
}

// Drags across the first match from just inside its top-left corner to just
// inside its bottom-right one; returns the selected text.
async function dragAcross(selector: string) {
  const box = (await page.box(selector))!;
  await page.pointTo(box.x + 2, box.y + 4);
  await page.dragTo(box.x + box.width - 2, box.y + box.height - 4, 5);
  // The card looks at the selection a tick after the release.
  await page.runFor(1);
  return page.run(() => document.getSelection()?.toString() ?? "");
}

const cases: { name: string; run: () => Promise<void> }[] = [
  {
    name: "opens 700 ms after pointing, stays while the pointer crosses into it, and closes 300 ms after it left",
    async run() {
      await page.pointAt(icon);
      await page.runFor(699);
      expect(await page.count(card)).toBe(0);
      await page.runFor(1);
      await expect.poll(() => page.attribute(card, "data-state")).toBe("open");
      expect(await page.attribute(card, "data-side")).toBe("bottom");
      expect(await page.text(`${card} h5`)).toBe("How it Works?");

      const trigger = (await page.box(icon))!;
      await page.pointTo(trigger.x + trigger.width / 2, trigger.y + trigger.height + 2);
      await page.runFor(200);
      await page.animationsDone();
      const shown = await page.centreOf(card);
      await page.pointTo(shown.x, shown.y);
      await page.runFor(1000);
      expect(await iconState()).toBe("open");

      await page.pointAway();
      await page.runFor(299);
      expect(await iconState()).toBe("open");
      await page.runFor(1);
      await expect.poll(iconState).toBe("closed");
      await expect.poll(() => page.count(card)).toBe(0);
    },
  },
  {
    name: "Escape and a press outside close it at once",
    async run() {
      await openCard();
      await page.press(Key.ESCAPE);
      await expect.poll(iconState).toBe("closed");

      await page.pointAway();
      await openCard();
      await page.pointTo(460, 700);
      await page.pointerDown();
      await expect.poll(iconState).toBe("closed");
      await page.pointerUp();
    },
  },
  {
    name: "its text can be selected, unlike the rest of the screen, and a selection keeps it open",
    async run() {
      await openCard();
      const selected = await dragAcross(`${placed} p`);
      expect(selected.length).toBeGreaterThan(10);
      expect(await page.text(card)).toContain(selected.trim());

      await page.pointAway();
      await page.runFor(1000);
      expect(await iconState()).toBe("open");
      await page.press(Key.ESCAPE);
      await expect.poll(iconState).toBe("closed");
      // The card leaves after its exit animation; until then it still covers
      // the text below it.
      await expect.poll(() => page.count(placed)).toBe(0);

      await page.run(() => document.getSelection()?.removeAllRanges());
      expect(await dragAcross("h3.text-4xl")).toBe("");
    },
  },
];

for (const { name, run } of cases) test(name, run);

test("goes above the icon near the window's bottom edge", async () => {
  await page.scrollNearEdge(icon, "bottom");
  await page.pointAt(icon);
  await page.runFor(700);
  await expect.poll(() => page.attribute(card, "data-side")).toBe("top");
  const trigger = (await page.box(icon))!;
  await expect
    .poll(async () => {
      const box = (await page.box(placed))!;
      return sitsOff(trigger, box, "top", 4);
    })
    .toBe(true);
});
