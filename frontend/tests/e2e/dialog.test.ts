import { expect, test, type Page } from "@playwright/test";

import { bridgeCalls, openPage } from "./page";

const goOnline = (page: Page) => page.getByRole("button", { name: "Go online" });
const dialog = (page: Page) => page.getByRole("alertdialog", { name: "Whitelist only" });
const cancel = (page: Page) => page.getByRole("button", { name: "OK, got it" });
const website = (page: Page) => page.getByRole("button", { name: "Go to Website" });

async function openDialog(page: Page) {
  await goOnline(page).click();
  await expect(dialog(page)).toBeVisible();
}

test("opens on Go online with the focus on OK, got it, traps Tab, ignores overlay presses and closes on Escape", async ({
  page,
}) => {
  await openPage(page);
  await openDialog(page);
  await expect(dialog(page)).toHaveAttribute("data-state", "open");
  await expect(dialog(page)).toHaveAccessibleDescription(
    "The vantarok client is available only to authorized users. Log in using the authorization code, you will receive a notification in the application when this function becomes available to you",
  );
  await expect(cancel(page)).toBeFocused();
  // The dialog sits at the end of the body, outside the screen.
  expect(
    await dialog(page).evaluate((element) => element.closest("main") === null && element.closest("#root") === null),
  ).toBe(true);

  for (const [key, focused] of [
    ["Tab", website],
    ["Tab", cancel],
    ["Shift+Tab", website],
    ["Shift+Tab", cancel],
  ] as const) {
    await page.keyboard.press(key);
    await expect(focused(page)).toBeFocused();
  }

  await page.mouse.click(10, 10);
  await expect(dialog(page)).toHaveAttribute("data-state", "open");

  await page.keyboard.press("Escape");
  await expect(dialog(page)).toHaveCount(0);
  await expect(goOnline(page)).toBeFocused();
});

test("OK, got it closes it by Enter, and each opening starts on it again", async ({ page }) => {
  await openPage(page);
  await openDialog(page);
  await page.keyboard.press("Tab");
  await page.keyboard.press("Escape");
  await expect(dialog(page)).toHaveCount(0);
  await openDialog(page);
  await expect(cancel(page)).toBeFocused();
  await page.keyboard.press("Enter");
  await expect(dialog(page)).toHaveCount(0);
  await expect(goOnline(page)).toBeFocused();
});

test("Go to Website asks the host once to open the product website and closes", async ({ page }) => {
  await openPage(page);
  await openDialog(page);
  await website(page).click();
  await expect(dialog(page)).toHaveCount(0);
  const opened = ((await bridgeCalls(page)) as { group?: string }[]).filter((call) => call.group === "Shell");
  expect(opened).toEqual([{ group: "Shell", operation: "open", args: { path: "https://vantarok.net" } }]);
});

test("closes with its exit animation, then leaves the document", async ({ page }) => {
  await openPage(page);
  await openDialog(page);
  // Note each state the dialog is seen in while it is still in the document.
  await page.evaluate(() => {
    const seen: string[] = [];
    Object.assign(window, { dialogSeen: seen });
    const element = document.querySelector("[role=alertdialog]")!;
    new MutationObserver(() => {
      if (element.isConnected)
        seen.push(`${element.getAttribute("data-state")} ${getComputedStyle(element).animationName}`);
    }).observe(element, { attributes: true, attributeFilter: ["data-state"] });
  });
  await cancel(page).click();
  await expect(dialog(page)).toHaveCount(0);
  expect(await page.evaluate(() => (window as unknown as { dialogSeen: string[] }).dialogSeen)).toEqual([
    "closed exit",
  ]);
});

const layouts = [
  {
    name: "at 470 pixels the actions stack, Go to Website on top, over the full width",
    width: 470,
    stacked: true,
    radius: "0px",
  },
  {
    name: "at 640 pixels the actions stand in a row at the right in their own order",
    width: 640,
    stacked: false,
    radius: "8px",
  },
];
for (const { name, width, stacked, radius } of layouts) {
  test(name, async ({ page }) => {
    await page.setViewportSize({ width, height: 730 });
    await openPage(page);
    await openDialog(page);
    await page.waitForFunction(() => document.getAnimations().length === 0);
    const panel = (await dialog(page).boundingBox())!;
    const first = (await cancel(page).boundingBox())!;
    const second = (await website(page).boundingBox())!;
    expect(await dialog(page).evaluate((element) => getComputedStyle(element).borderTopLeftRadius)).toBe(radius);
    if (stacked) {
      expect(panel.width).toBe(width);
      expect(second.y + second.height + 8).toBeCloseTo(first.y, 0);
      expect(first.width).toBeCloseTo(second.width, 0);
      expect(first.x).toBeCloseTo(second.x, 0);
    } else {
      expect(first.y).toBeCloseTo(second.y, 0);
      expect(first.x + first.width + 8).toBeCloseTo(second.x, 0);
      // Right-aligned inside the panel's 1.5rem padding.
      expect(second.x + second.width).toBeCloseTo(panel.x + panel.width - 1 - 24, 0);
    }
  });
}
