// axe-core over the screen and over the open dialog, in WebKitGTK's own
// layout, colours and accessibility tree.

import { readFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";

import { expect, test } from "vitest";

import { sharedWindow } from "./shared-window";

const axeSource = fileURLToPath(new URL("../../node_modules/axe-core/axe.min.js", import.meta.url));

const { page } = sharedWindow();

// The WCAG A and AA rules, as in the Chromium tests: the heading levels are
// the screen's design, and no success criterion asks otherwise.
async function accessibilityViolations() {
  await page.driver.executeScript(await readFile(axeSource, "utf8"));
  return page.driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    window.axe
      .run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] } })
      .then(({ violations }) => done(violations.map(({ id, nodes }) => ({ id, targets: nodes.map((node) => node.target) }))))
      .catch((error) => done([{ id: "axe failed: " + error, targets: [] }]));
  `);
}

const scans: { name: string; prepare: () => Promise<void> }[] = [
  { name: "the screen, once the code is shown", prepare: async () => {} },
  {
    name: "the open dialog",
    async prepare() {
      await page.clickButton("Go online");
      await expect.poll(() => page.attribute("[role=alertdialog]", "data-state")).toBe("open");
      await page.animationsDone();
    },
  },
];

for (const { name, prepare } of scans) {
  test(`an accessibility audit finds nothing on ${name}`, async () => {
    await prepare();
    expect(await accessibilityViolations()).toEqual([]);
  });
}
