import { expect, test, type Page } from "@playwright/test";

import { computedColour, copiedTexts, openPage } from "./page";

const code = (page: Page) => page.locator("span.text-lg");
const copyButton = (page: Page) => page.getByRole("button", { name: "Copy to clipboard" });

test("shows the identifier upper-cased and copies it by click, Enter and Space", async ({ page }) => {
  await openPage(page, { guid: { reply: "3f2504e0-4f89-11d3-9a0c-0305e82c33aa" } });
  await expect(code(page)).toHaveText("3F2504E0-4F89-11D3-9A0C-0305E82C33AA");
  const heading = page.getByRole("heading", { level: 2, name: "Your authorization code", exact: true });
  await expect(heading).toHaveText("Your authorization code");
  expect(await heading.innerText()).toBe("YOUR AUTHORIZATION CODE");

  await copyButton(page).click();
  await page.keyboard.press("Enter");
  await page.keyboard.press("Space");
  await expect.poll(() => copiedTexts(page)).toEqual(Array(3).fill("3F2504E0-4F89-11D3-9A0C-0305E82C33AA"));
});

test("copies the placeholder while get_guid is unanswered", async ({ page }) => {
  await openPage(page, {});
  await copyButton(page).click();
  await expect.poll(() => copiedTexts(page)).toEqual(["..."]);
  await expect(code(page)).toHaveText("...");
});

test("keeps the placeholder after a rejected get_guid and keeps working", async ({ page }) => {
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await openPage(page, { guid: { rejection: "Access is denied. (os error 5)" } });
  await copyButton(page).click();
  await expect.poll(() => copiedTexts(page)).toEqual(["..."]);
  await expect(code(page)).toHaveText("...");
  // Left uncaught on purpose: the browser reports it and nothing else happens.
  expect(errors.join("\n")).toContain("Access is denied. (os error 5)");
});

test("the first frame the script renders is already styled", async ({ page }) => {
  await page.addInitScript(() => {
    new MutationObserver((_, observer) => {
      const tray = document.querySelector("#root .rounded-t-lg");
      if (!tray) return;
      observer.disconnect();
      const heading = tray.querySelector("h2")!;
      Object.assign(window, {
        firstFrame: {
          trayBackground: getComputedStyle(tray).backgroundColor,
          headingTransform: getComputedStyle(heading).textTransform,
          bodyBackground: getComputedStyle(document.body).backgroundColor,
        },
      });
    }).observe(document, { childList: true, subtree: true });
  });
  await openPage(page);
  const firstFrame = await page.evaluate(
    () => (window as unknown as { firstFrame: Record<string, string> }).firstFrame,
  );
  expect(firstFrame).toEqual({
    trayBackground: await computedColour(page, "hsl(217 33% 17%)"),
    headingTransform: "uppercase",
    bodyBackground: await computedColour(page, "hsl(240 10% 3.9%)"),
  });
});
