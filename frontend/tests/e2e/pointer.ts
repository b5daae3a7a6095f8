import { expect, type Locator, type Page } from "@playwright/test";

import { openPage } from "./page";

// Pointer, clock and placement helpers for the pop-up tests. They move the
// mouse by coordinates, so nothing waits on animation frames while the page
// clock stands still.

// Opens the screen with the page's timers under the test's control: from
// here on time moves only by page.clock.runFor.
export async function openWithStoppedClock(page: Page) {
  await page.addInitScript(() => {
    document.addEventListener(
      "pointermove",
      (event) => Object.assign(window, { lastPointer: `${event.clientX},${event.clientY}` }),
      true,
    );
  });
  await page.clock.install();
  await openPage(page);
  // The code's arrival reflows the column; pop-ups are pointed at after it.
  await expect(page.locator("span.text-lg")).not.toHaveText("...");
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1000);
}

export async function centreOf(locator: Locator) {
  const box = await locator.boundingBox();
  if (!box) throw new Error(`${String(locator)} is not shown`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// Enter and exit animations run on the browser's own clock; measuring or
// aiming at a pop-up waits until they are over.
export async function animationsDone(page: Page) {
  await expect.poll(() => page.evaluate(() => document.getAnimations().length)).toBe(0);
}

// The browser hands pointer moves to the page with its next frame, after
// the move itself has returned; time must not run before the page saw it.
async function moveAndWait(page: Page, x: number, y: number) {
  await page.mouse.move(x, y);
  await expect
    .poll(() => page.evaluate(() => (window as unknown as { lastPointer?: string }).lastPointer))
    .toBe(`${Math.round(x)},${Math.round(y)}`);
}

// Two moves, so the element sees the pointer arrive and then move over it.
export async function pointAt(page: Page, locator: Locator) {
  const { x, y } = await centreOf(locator);
  await moveAndWait(page, Math.round(x) - 1, Math.round(y) - 1);
  await moveAndWait(page, Math.round(x), Math.round(y));
}

export async function pointTo(page: Page, x: number, y: number) {
  await moveAndWait(page, Math.round(x), Math.round(y));
}

// A spot on the page that no pop-up, trigger or the corridor between them
// covers: the top-right corner, by the header.
export async function pointAway(page: Page) {
  await moveAndWait(page, 460, 12);
  await moveAndWait(page, 462, 10);
}

// Pads the page above and below the content and scrolls so that the element
// sits a few pixels from the viewport's top or bottom edge.
export async function scrollNearEdge(page: Page, locator: Locator, edge: "top" | "bottom") {
  await page.evaluate(() => {
    for (const where of ["beforebegin", "afterend"] as const) {
      const pad = document.createElement("div");
      pad.style.height = "1200px";
      document.getElementById("root")!.insertAdjacentElement(where, pad);
    }
  });
  await locator.evaluate((element, near) => {
    const box = element.getBoundingClientRect();
    const target = near === "top" ? box.top - 8 : box.bottom - window.innerHeight + 8;
    window.scrollBy(0, target);
  }, edge);
}
