import { fileURLToPath } from "node:url";

import { expect, test, type Page } from "@playwright/test";

import { openPage } from "./page";

test("the column holds the header at the top, the node card and the code panel at the bottom edge", async ({
  page,
}) => {
  await openPage(page);
  const header = (await page.getByRole("heading", { name: "vantaroks", exact: true }).boundingBox())!;
  const card = (await page.getByRole("heading", { name: "Node", exact: true }).locator("xpath=../..").boundingBox())!;
  const panel = (await page.locator("#root .rounded-t-lg").boundingBox())!;
  expect(header.y).toBeLessThan(40);
  expect(card.y).toBeGreaterThan(header.y + header.height);
  expect(card.width).toBeCloseTo(470 * 0.8, 0);
  expect(panel.y).toBeGreaterThan(card.y + card.height);
  expect(panel.y + panel.height).toBeCloseTo(730, 0);
  await expect(page.getByRole("img", { name: "Vantaroks Logo" })).toHaveJSProperty("width", 36);
  await expect(page.locator("h3.text-4xl")).toHaveText("0 KORV");
  expect(await page.locator("h5.text-xs").innerText()).toBe("TOKENS EARNED");
  await expect(page.locator("h5.text-xs")).toHaveText("Tokens earned");
  await expect(page.getByRole("button", { name: "Withdraw" })).toBeDisabled();
});

test("the keyboard reaches the Withdraw wrapper, Go online and Copy to clipboard, in that order", async ({ page }) => {
  await openPage(page);
  const stops: string[] = [];
  for (let index = 0; index < 4; index += 1) {
    await page.keyboard.press("Tab");
    stops.push(
      await page.evaluate(() => {
        const focused = document.activeElement!;
        return focused === document.body
          ? "(out of the page)"
          : `${focused.tagName.toLowerCase()} ${focused.textContent}`;
      }),
    );
    if (index === 0)
      await expect(page.getByRole("tooltip")).toHaveText("Withdrawals will be avaliable after private beta");
  }
  expect(stops).toEqual(["span Withdraw", "button Go online", "button Copy to clipboard", "(out of the page)"]);
});

const locales = [
  { name: "English", locale: "en-US", money: "= $0.00" },
  { name: "German", locale: "de-DE", money: "= $0,00" },
];
for (const { name, locale, money } of locales) {
  test.describe(`${name} locale`, () => {
    test.use({ locale });
    test(`the money line reads ${money} and the tokens stay 0 KORV`, async ({ page }) => {
      await openPage(page);
      await expect(page.locator("h3.text-4xl + span")).toHaveText(money);
      await expect(page.locator("h3.text-4xl")).toHaveText("0 KORV");
      await expect(page.locator("html")).toHaveAttribute("lang", "en");
    });
  });
}

const axeSource = fileURLToPath(new URL("../../node_modules/axe-core/axe.min.js", import.meta.url));

interface Axe {
  run(context: Document, options: object): Promise<{ violations: { id: string; nodes: { target: unknown }[] }[] }>;
}

// The WCAG A and AA rules. axe's best-practice advice on heading levels
// (one h1, no skipped level) is left out: the screen's h2, h3 and h5 are its
// design, and no success criterion asks for either.
async function accessibilityViolations(page: Page) {
  await page.addScriptTag({ path: axeSource });
  return page.evaluate(async () => {
    const { violations } = await (window as unknown as { axe: Axe }).axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] },
    });
    return violations.map(({ id, nodes }) => ({ id, targets: nodes.map((node) => node.target) }));
  });
}

test("an accessibility audit finds nothing on the screen or in the open dialog", async ({ page }) => {
  await openPage(page);
  await expect(page.locator("span.text-lg")).not.toHaveText("...");
  expect(await accessibilityViolations(page)).toEqual([]);

  await page.getByRole("button", { name: "Go online" }).click();
  await expect(page.getByRole("alertdialog")).toBeVisible();
  await page.waitForFunction(() => document.getAnimations().length === 0);
  expect(await accessibilityViolations(page)).toEqual([]);
});
