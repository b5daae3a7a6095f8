// The screen as a whole in WebKitGTK's layout at the window's own size, the
// keyboard's way through it and the focus ring, as in the Chromium tests
// (tests/e2e/main-screen.test.ts, tests/e2e/stylesheet.test.tsx).

import { expect, test } from "vitest";

import { computedColourOf } from "../in-page";
import { Key } from "./page";
import { sharedWindow } from "./shared-window";

const { page } = sharedWindow();

test("the column holds the header at the top, the node card and the code panel at the bottom edge", async () => {
  const header = (await page.box("h2"))!;
  const card = await page.run(() => {
    const title = [...document.querySelectorAll("h3")].find((heading) => heading.textContent === "Node")!;
    const { x, y, width, height } = title.parentElement!.parentElement!.getBoundingClientRect();
    return { x, y, width, height };
  });
  const panel = (await page.box("#root .rounded-t-lg"))!;
  expect(header.y).toBeLessThan(40);
  expect(card.y).toBeGreaterThan(header.y + header.height);
  expect(card.width).toBeCloseTo(470 * 0.8, 0);
  expect(panel.y).toBeGreaterThan(card.y + card.height);
  expect(panel.y + panel.height).toBeCloseTo(730, 0);
  expect(await page.run(() => document.querySelector<HTMLImageElement>("img[alt='Vantaroks Logo']")?.width)).toBe(36);
});

// The window holds nothing else that takes the focus, so a Tab past the last
// stop comes back to the first: unlike a browser tab (the Chromium tests),
// where it leaves the page for the browser's own controls.
test("the keyboard reaches the Withdraw wrapper, Go online and Copy to clipboard, in that order, and then starts again", async () => {
  const stops: string[] = [];
  for (let index = 0; index < 4; index += 1) {
    await page.press(Key.TAB);
    stops.push(await page.focused());
    if (index === 0)
      await expect.poll(() => page.text("[role=tooltip]")).toBe("Withdrawals will be avaliable after private beta");
  }
  expect(stops).toEqual(["span Withdraw", "button Go online", "button Copy to clipboard", "span Withdraw"]);
});

test("the focus ring shows on keyboard focus, not on a click", async () => {
  const style = (name: string, property: string) =>
    page.run(
      (text: string, css: string) => {
        const button = [...document.querySelectorAll("button")].find((element) => element.textContent === text)!;
        return getComputedStyle(button).getPropertyValue(css);
      },
      name,
      property,
    );
  const background = await page.run(computedColourOf, "hsl(240 10% 3.9%)");
  const ring = await page.run(computedColourOf, "hsl(240 3.7% 15.9%)");

  await page.clickButton("Copy to clipboard");
  expect(await page.focused()).toBe("button Copy to clipboard");
  expect(await style("Copy to clipboard", "box-shadow")).toBe("none");

  await page.press(Key.SHIFT, Key.TAB);
  await expect.poll(() => page.focused()).toBe("button Go online");
  expect(await style("Go online", "box-shadow")).toContain(`${background} 0px 0px 0px 2px, ${ring} 0px 0px 0px 4px`);
  expect(await style("Go online", "outline-style")).toBe("solid");
  expect(await style("Go online", "outline-color")).toBe("rgba(0, 0, 0, 0)");
});
