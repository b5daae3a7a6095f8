import { expect, test, type Page } from "@playwright/test";
import { renderToStaticMarkup } from "react-dom/server";

import { Button } from "../../ui/button";
import { Card, CardTitle } from "../../ui/card";
import { computedColour, openPage } from "./page";

// The real blocks, rendered to markup and placed in the served page, so the
// served stylesheet is what gives them their look.
const fixtures = renderToStaticMarkup(
  <div id="fixtures">
    <Card id="card">
      <CardTitle id="title">Node</CardTitle>
    </Card>
    <Button id="small-button" size="sm">
      Small
    </Button>
    <Button id="first-button">First</Button>
    <Button id="second-button">Second</Button>
    <div id="overlay" className="bg-background/80" />
    <div id="footer-row" className="mt-2 sm:mt-0" />
    <div id="pattern" className="h-10 w-64 bg-zinc-950 bg-wiggle" />
  </div>,
);

async function openWithFixtures(page: Page) {
  await openPage(page);
  await page.evaluate((markup) => document.body.insertAdjacentHTML("beforeend", markup), fixtures);
}

const style = (page: Page, selector: string, property: string) =>
  page.locator(selector).evaluate((element, name) => getComputedStyle(element).getPropertyValue(name), property);

test("corner radii follow the theme radius", async ({ page }) => {
  await openWithFixtures(page);
  expect(await style(page, "#card", "border-top-left-radius")).toBe("8px");
  expect(await style(page, "#small-button", "border-top-left-radius")).toBe("6px");
  expect(await style(page, "#root .bg-wiggle", "border-top-left-radius")).toBe("6px");
});

test("theme colours come from the dark scheme", async ({ page }) => {
  await openWithFixtures(page);
  expect(await style(page, "#overlay", "background-color")).toBe(await computedColour(page, "hsl(240 10% 3.9% / .8)"));
  expect(await style(page, "h2.text-secondary", "color")).toBe(await computedColour(page, "hsl(215 20% 65%)"));
  expect(await style(page, "#card", "background-color")).toBe(await computedColour(page, "hsl(217 33% 17%)"));
});

test("the code box lays the wiggle pattern over near-black", async ({ page }) => {
  await openWithFixtures(page);
  expect(await style(page, "#root .bg-wiggle", "background-color")).toBe("rgb(9, 9, 11)");
  expect(await style(page, "#root .bg-wiggle", "background-image")).toMatch(
    /^url\("data:image\/svg\+xml,%3Csvg width='52'/,
  );

  // The tile really draws: besides the near-black, an empty patterned box
  // shows faint slate pixels, and nothing brighter.
  const shot = await page.locator("#pattern").screenshot();
  const colours = await page.evaluate(async (png) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const context = new OffscreenCanvas(image.width, image.height).getContext("2d")!;
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set<string>();
    for (let index = 0; index < pixels.length; index += 4) seen.add(pixels.slice(index, index + 3).join(","));
    return [...seen].map((text) => text.split(",").map(Number));
  }, shot.toString("base64"));
  expect(colours).toContainEqual([9, 9, 11]);
  expect(colours.some(([red, green, blue]) => red > 15 && green > 15 && blue > 18)).toBe(true);
  expect(colours.every((channels) => channels.every((channel) => channel <= 30))).toBe(true);
});

test("text-2xl with leading-none sets the size with a line height of one", async ({ page }) => {
  await openWithFixtures(page);
  expect(await style(page, "#title", "font-size")).toBe("24px");
  expect(await style(page, "#title", "line-height")).toBe("24px");
});

test("sm:mt-0 takes over from 640 pixels", async ({ page }) => {
  await openWithFixtures(page);
  await page.setViewportSize({ width: 639, height: 730 });
  expect(await style(page, "#footer-row", "margin-top")).toBe("8px");
  await page.setViewportSize({ width: 640, height: 730 });
  expect(await style(page, "#footer-row", "margin-top")).toBe("0px");
});

test("the focus ring shows on keyboard focus, not on a click", async ({ page }) => {
  await openWithFixtures(page);
  const ring = [
    `${await computedColour(page, "hsl(240 10% 3.9%)")} 0px 0px 0px 2px`,
    `${await computedColour(page, "hsl(240 3.7% 15.9%)")} 0px 0px 0px 4px`,
  ].join(", ");

  await page.locator("#first-button").click();
  expect(await page.evaluate(() => document.activeElement?.id)).toBe("first-button");
  expect(await style(page, "#first-button", "box-shadow")).toBe("none");

  await page.keyboard.press("Tab");
  expect(await page.evaluate(() => document.activeElement?.id)).toBe("second-button");
  expect(await style(page, "#second-button", "box-shadow")).toContain(ring);
  expect(await style(page, "#second-button", "outline-style")).toBe("solid");
  expect(await style(page, "#second-button", "outline-color")).toBe("rgba(0, 0, 0, 0)");
});
