import { expect, test, type Page } from "@playwright/test";

import { sitsOff } from "../placement";
import { animationsDone, centreOf, openWithStoppedClock, pointAt, pointAway, pointTo, scrollNearEdge } from "./pointer";

const wrapper = (page: Page) => page.locator("span[tabindex='0']");
const label = (page: Page) => page.locator("[data-radix-popper-content-wrapper] > div");
const labelText = "Withdrawals will be avaliable after private beta";

test("hover opens after 700 ms, at once within 300 ms of a close, and with the delay again after", async ({ page }) => {
  await openWithStoppedClock(page);

  await pointAt(page, wrapper(page));
  await page.clock.runFor(699);
  await expect(wrapper(page)).toHaveAttribute("data-state", "closed");
  await expect(label(page)).toHaveCount(0);
  await page.clock.runFor(1);
  await expect(wrapper(page)).toHaveAttribute("data-state", "delayed-open");
  await expect(label(page)).toHaveAttribute("data-state", "delayed-open");
  await expect(page.getByRole("tooltip")).toHaveText(labelText);
  await expect(wrapper(page)).toHaveAttribute(
    "aria-describedby",
    (await page.getByRole("tooltip").getAttribute("id"))!,
  );

  // Coming back while the label still fades out must not close it again.
  await page.addStyleTag({ content: "[data-state=closed] { animation-duration: 60s !important; }" });
  await pointAway(page);
  await expect(wrapper(page)).toHaveAttribute("data-state", "closed");
  await expect(label(page)).toHaveAttribute("data-state", "closed");
  await page.clock.runFor(299);
  await pointAt(page, wrapper(page));
  await expect(wrapper(page)).toHaveAttribute("data-state", "instant-open");
  await page.clock.runFor(1000);
  await expect(wrapper(page)).toHaveAttribute("data-state", "instant-open");

  await pointAway(page);
  await page.clock.runFor(300);
  await pointAt(page, wrapper(page));
  await expect(wrapper(page)).toHaveAttribute("data-state", "closed");
  await page.clock.runFor(700);
  await expect(wrapper(page)).toHaveAttribute("data-state", "delayed-open");
});

test("leaving the trigger before 700 ms cancels the opening", async ({ page }) => {
  await openWithStoppedClock(page);
  await pointAt(page, wrapper(page));
  await page.clock.runFor(500);
  await pointAway(page);
  await page.clock.runFor(1000);
  await expect(wrapper(page)).toHaveAttribute("data-state", "closed");
});

test("the label stays open while the pointer crosses into it, and closes once it leaves for Go online", async ({
  page,
}) => {
  await openWithStoppedClock(page);
  await pointAt(page, wrapper(page));
  await page.clock.runFor(700);
  await expect(wrapper(page)).toHaveAttribute("data-state", "delayed-open");
  await animationsDone(page);

  const trigger = await centreOf(wrapper(page));
  const onLabel = await centreOf(label(page));
  for (const share of [0.25, 0.5, 0.75, 1]) {
    await pointTo(page, trigger.x + (onLabel.x - trigger.x) * share, trigger.y + (onLabel.y - trigger.y) * share);
    await expect(wrapper(page)).toHaveAttribute("data-state", "delayed-open");
  }
  await page.clock.runFor(1000);
  await expect(wrapper(page)).toHaveAttribute("data-state", "delayed-open");

  await pointAt(page, wrapper(page));
  const goOnline = await centreOf(page.getByRole("button", { name: "Go online" }));
  for (const share of [0.25, 0.5, 0.75, 1])
    await pointTo(page, trigger.x + (goOnline.x - trigger.x) * share, trigger.y + (goOnline.y - trigger.y) * share);
  await expect(wrapper(page)).toHaveAttribute("data-state", "closed");
});

test("Tab opens it at once and Escape closes it; a pointer press does not open it through focus, and a click closes it", async ({
  page,
}) => {
  await openWithStoppedClock(page);
  await page.keyboard.press("Tab");
  await expect(wrapper(page)).toBeFocused();
  await expect(wrapper(page)).toHaveAttribute("data-state", "instant-open");
  await page.keyboard.press("Escape");
  await expect(wrapper(page)).toHaveAttribute("data-state", "closed");
  await expect(wrapper(page)).toBeFocused();

  await page.keyboard.press("Shift+Tab");
  await pointAt(page, wrapper(page));
  await page.mouse.down();
  await expect(wrapper(page)).toBeFocused();
  await expect(wrapper(page)).toHaveAttribute("data-state", "closed");
  await page.mouse.up();
  await page.clock.runFor(1000);
  await expect(wrapper(page)).toHaveAttribute("data-state", "closed");

  await pointAway(page);
  await page.clock.runFor(300);
  await pointAt(page, wrapper(page));
  await page.clock.runFor(700);
  await expect(wrapper(page)).toHaveAttribute("data-state", "delayed-open");
  await page.mouse.down();
  await page.mouse.up();
  await expect(wrapper(page)).toHaveAttribute("data-state", "closed");
});

const placements = [
  { name: "above the button, 4 pixels off", nearTop: false, side: "top" },
  { name: "below the button near the window's top edge", nearTop: true, side: "bottom" },
] as const;
for (const { name, nearTop, side } of placements) {
  test(`the label sits ${name}`, async ({ page }) => {
    await openWithStoppedClock(page);
    if (nearTop) await scrollNearEdge(page, wrapper(page), "top");
    await pointAt(page, wrapper(page));
    await page.clock.runFor(700);
    await expect(label(page)).toHaveAttribute("data-side", side);
    // The positioned wrapper, not the label itself, which slides in.
    const trigger = (await wrapper(page).boundingBox())!;
    const placedBox = async () => (await page.locator("[data-radix-popper-content-wrapper]").boundingBox())!;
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
