// The money line follows the user's UI language, which the host hands to
// the page; the rest of the screen stays English.

import { expect, test } from "vitest";

import { Page } from "./page";
import { openWindow } from "./window-session";

const languages = [
  { name: "an English UI language", options: { language: "en_US" }, money: "= $0.00" },
  { name: "a German UI language", options: { language: "de_DE" }, money: "= $0,00" },
  // The C locale names no language: the host leaves the web view's own
  // default, which WebKitGTK takes from that locale ("C").
  { name: "the C locale and no UI language", options: { language: "", locale: "C.UTF-8" }, money: "= $0.00" },
];

for (const { name, options, money } of languages) {
  test(`under ${name} the money line reads ${money} and the tokens stay 0 KORV`, async () => {
    const session = await openWindow(options);
    try {
      const page = new Page(() => session.driver);
      await page.waitForCode();
      expect(await page.text("h3.text-4xl + span")).toBe(money);
      expect(await page.text("h3.text-4xl")).toBe("0 KORV");
      expect(await page.attribute("html", "lang")).toBe("en");
    } finally {
      await session.close();
    }
  });
}
