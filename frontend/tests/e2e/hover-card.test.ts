import { expect, test, type Page } from "@playwright/test";

import { sitsOff } from "../placement";
import { animationsDone, centreOf, openWithStoppedClock, pointAt, pointAway, pointTo, scrollNearEdge } from "./pointer";

const icon = (page: Page) => page.locator("a[data-state]");
const placed = (page: Page) => page.locator("[data-radix-popper-content-wrapper]").filter({ has: page.locator("h5") });
const card = (page: Page) => placed(page).locator("> div");

async function openCard(page: Page) {
  await pointAt(page, icon(page));
  await page.clock.runFor(700);
  await expect(card(page)).toHaveAttribute("data-state", "open");
  // The card starts listening for outside presses a tick after it opens.
  await page.clock.runFor(1);
  await animationsDone(page);
}

async function dragAcross(page: Page, selector: string) {
  const box = (await page.locator(selector).first().boundingBox())!;
  await page.mouse.move(box.x + 2, box.y + 4);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width - 2, box.y + box.height - 4, { steps: 5 });
  await page.mouse.up();
  // The card looks at the selection a tick after the release.
  await page.clock.runFor(1);
  return page.evaluate(() => document.getSelection()?.toString() ?? "");
}

test("opens 700 ms after pointing, stays while the pointer crosses into it, and closes 300 ms after it left", async ({
  page,
}) => {
  await openWithStoppedClock(page);
  await pointAt(page, icon(page));
  await page.clock.runFor(699);
  await expect(card(page)).toHaveCount(0);
  await page.clock.runFor(1);
  await expect(card(page)).toHaveAttribute("data-state", "open");
  await expect(card(page)).toHaveAttribute("data-side", "bottom");
  await expect(card(page).locator("h5")).toHaveText("How it Works?");
  await expect(card(page).locator("p")).toHaveText([
    "Decentralization is critical to the proper operation of the pallimorn network. For this reason, we have developed the vantarok client, which allows you to participate in the network using ZK-proofs with a minimum load on the computer.",
    "An attempt to fake/modify the client will result in a ban and the loss of all accumulated tokens. HODL!",
  ]);
  // Rendered in place, it takes the description's small text.
  await expect(card(page).locator("p").first()).toHaveCSS("font-size", "14px");

  const trigger = (await icon(page).boundingBox())!;
  await pointTo(page, trigger.x + trigger.width / 2, trigger.y + trigger.height + 2);
  await page.clock.runFor(200);
  const shown = await centreOf(card(page));
  await pointTo(page, shown.x, shown.y);
  await page.clock.runFor(1000);
  await expect(icon(page)).toHaveAttribute("data-state", "open");

  await pointAway(page);
  await page.clock.runFor(299);
  await expect(icon(page)).toHaveAttribute("data-state", "open");
  await page.clock.runFor(1);
  await expect(icon(page)).toHaveAttribute("data-state", "closed");
  await expect(card(page)).toHaveCount(0);
});

test("Escape and a press outside close it at once", async ({ page }) => {
  await openWithStoppedClock(page);
  await openCard(page);
  await page.keyboard.press("Escape");
  await expect(icon(page)).toHaveAttribute("data-state", "closed");

  await pointAway(page);
  await openCard(page);
  await page.mouse.move(460, 700);
  await page.mouse.down();
  await expect(icon(page)).toHaveAttribute("data-state", "closed");
  await page.mouse.up();
});

test("its text can be selected, unlike the rest of the screen, and a selection keeps it open", async ({ page }) => {
  await openWithStoppedClock(page);
  await openCard(page);
  const selected = await dragAcross(page, "[data-radix-popper-content-wrapper] p");
  expect(selected.length).toBeGreaterThan(10);
  expect(await card(page).innerText()).toContain(selected.trim());

  await pointAway(page);
  await page.clock.runFor(1000);
  await expect(icon(page)).toHaveAttribute("data-state", "open");
  await page.keyboard.press("Escape");
  await expect(icon(page)).toHaveAttribute("data-state", "closed");
  // The card leaves after its exit animation; until then it still covers the
  // text below it.
  await expect(placed(page)).toHaveCount(0);

  await page.evaluate(() => document.getSelection()?.removeAllRanges());
  expect(await dragAcross(page, "h3.text-4xl")).toBe("");
});

test("goes above the icon near the window's bottom edge", async ({ page }) => {
  await openWithStoppedClock(page);
  await scrollNearEdge(page, icon(page), "bottom");
  await pointAt(page, icon(page));
  await page.clock.runFor(700);
  await expect(card(page)).toHaveAttribute("data-side", "top");
  const trigger = (await icon(page).boundingBox())!;
  await expect
    .poll(async () => {
      const box = (await placed(page).boundingBox())!;
      return sitsOff(trigger, box, "top", 4);
    })
    .toBe(true);
});
