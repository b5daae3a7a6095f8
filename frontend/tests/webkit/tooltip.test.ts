// The Withdraw button's label in WebKitGTK: its delays, its skip window, the
// keyboard and its place, as in the Chromium tests
// (tests/e2e/tooltip.test.ts).

import { beforeEach, expect, test } from "vitest";

import { sitsOff } from "../placement";
import { Key } from "./page";
import { sharedWindow } from "./shared-window";

const wrapper = "span[tabindex='0']";
const label = "[data-radix-popper-content-wrapper] > div";
const labelText = "Withdrawals will be avaliable after private beta";

const { page } = sharedWindow();

beforeEach(async () => {
  await page.pointAway();
  await page.pauseClock();
});

const wrapperState = () => page.attribute(wrapper, "data-state");

const cases: { name: string; run: () => Promise<void> }[] = [
  {
    name: "hover opens after 700 ms, at once within 300 ms of a close, and with the delay again after",
    async run() {
      await page.pointAt(wrapper);
      await page.runFor(699);
      expect(await wrapperState()).toBe("closed");
      expect(await page.count(label)).toBe(0);
      await page.runFor(1);
      await expect.poll(wrapperState).toBe("delayed-open");
      await expect.poll(() => page.attribute(label, "data-state")).toBe("delayed-open");
      expect(await page.text("[role=tooltip]")).toBe(labelText);
      expect(await page.attribute(wrapper, "aria-describedby")).toBe(await page.attribute("[role=tooltip]", "id"));

      // Coming back while the label still fades out must not close it again.
      await page.addStyle("[data-state=closed] { animation-duration: 60s !important; }");
      await page.pointAway();
      await expect.poll(wrapperState).toBe("closed");
      await expect.poll(() => page.attribute(label, "data-state")).toBe("closed");
      await page.runFor(299);
      await page.pointAt(wrapper);
      await expect.poll(wrapperState).toBe("instant-open");
      await page.runFor(1000);
      expect(await wrapperState()).toBe("instant-open");

      await page.pointAway();
      await page.runFor(300);
      await page.pointAt(wrapper);
      expect(await wrapperState()).toBe("closed");
      await page.runFor(700);
      await expect.poll(wrapperState).toBe("delayed-open");
    },
  },
  {
    name: "leaving the trigger before 700 ms cancels the opening",
    async run() {
      await page.pointAt(wrapper);
      await page.runFor(500);
      await page.pointAway();
      await page.runFor(1000);
      expect(await wrapperState()).toBe("closed");
    },
  },
  {
    name: "the label stays open while the pointer crosses into it, and closes once it leaves for Go online",
    async run() {
      await page.pointAt(wrapper);
      await page.runFor(700);
      await expect.poll(wrapperState).toBe("delayed-open");
      await page.animationsDone();

      const trigger = await page.centreOf(wrapper);
      const onLabel = await page.centreOf(label);
      for (const share of [0.25, 0.5, 0.75, 1]) {
        await page.pointTo(trigger.x + (onLabel.x - trigger.x) * share, trigger.y + (onLabel.y - trigger.y) * share);
        expect(await wrapperState()).toBe("delayed-open");
      }
      await page.runFor(1000);
      expect(await wrapperState()).toBe("delayed-open");

      await page.pointAt(wrapper);
      const goOnline = await page.centreOf("button[aria-haspopup='dialog']");
      for (const share of [0.25, 0.5, 0.75, 1])
        await page.pointTo(trigger.x + (goOnline.x - trigger.x) * share, trigger.y + (goOnline.y - trigger.y) * share);
      await expect.poll(wrapperState).toBe("closed");
    },
  },
  {
    name: "Tab opens it at once and Escape closes it; a pointer press does not open it through focus, and a click closes it",
    async run() {
      await page.press(Key.TAB);
      await expect.poll(() => page.isFocused(wrapper)).toBe(true);
      await expect.poll(wrapperState).toBe("instant-open");
      await page.press(Key.ESCAPE);
      await expect.poll(wrapperState).toBe("closed");
      expect(await page.isFocused(wrapper)).toBe(true);

      await page.press(Key.SHIFT, Key.TAB);
      await page.pointAt(wrapper);
      await page.pointerDown();
      await expect.poll(() => page.isFocused(wrapper)).toBe(true);
      expect(await wrapperState()).toBe("closed");
      await page.pointerUp();
      await page.runFor(1000);
      expect(await wrapperState()).toBe("closed");

      await page.pointAway();
      await page.runFor(300);
      await page.pointAt(wrapper);
      await page.runFor(700);
      await expect.poll(wrapperState).toBe("delayed-open");
      await page.pointerDown();
      await page.pointerUp();
      await expect.poll(wrapperState).toBe("closed");
    },
  },
];

for (const { name, run } of cases) test(name, run);

const placements = [
  { name: "above the button, 4 pixels off", nearTop: false, side: "top" },
  { name: "below the button near the window's top edge", nearTop: true, side: "bottom" },
] as const;
for (const { name, nearTop, side } of placements) {
  test(`the label sits ${name}`, async () => {
    if (nearTop) await page.scrollNearEdge(wrapper, "top");
    await page.pointAt(wrapper);
    await page.runFor(700);
    await expect.poll(() => page.attribute(label, "data-side")).toBe(side);
    // The positioned wrapper, not the label itself, which slides in.
    const trigger = (await page.box(wrapper))!;
    const placedBox = async () => (await page.box("[data-radix-popper-content-wrapper]"))!;
    await expect
      .poll(async () => {
        const placed = await placedBox();
        return sitsOff(trigger, placed, side, 4);
      })
      .toBe(true);
    const placed = await placedBox();
    // Too wide to centre on the button at this width: shifted along to stay
    // in the window, still over the button.
    expect(placed.x).toBeGreaterThanOrEqual(0);
    expect(placed.x + placed.width).toBeLessThanOrEqual(470);
    expect(placed.x).toBeLessThan(trigger.x + trigger.width);
  });
}
