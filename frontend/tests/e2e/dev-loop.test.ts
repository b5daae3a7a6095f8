import { readdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

import { expect, test } from "@playwright/test";
import { createServer, type ViteDevServer } from "vite";

import { sampleIdentifier } from "../../dev/dev-bridge";
import { distDir } from "../serve-through-probe";

const configFile = fileURLToPath(new URL("../../vite.config.ts", import.meta.url));

test.describe("the development server", () => {
  let server: ViteDevServer;

  test.beforeAll(async () => {
    // Any free port: the configured one may be taken by a developer's own server.
    server = await createServer({ configFile, logLevel: "silent", server: { port: 0, strictPort: false } });
    await server.listen();
  });
  test.afterAll(async () => server?.close());

  test("serves the dashboard with the stand-in bridge, which answers get_guid and logs the copy", async ({
    page,
  }, testInfo) => {
    const logged: string[] = [];
    page.on("console", (message) => logged.push(message.text()));
    await page.goto(server.resolvedUrls!.local[0]);
    const code = page.locator("span.text-lg");
    await expect(code).toHaveText(sampleIdentifier.toUpperCase());
    await page.screenshot({ path: testInfo.outputPath("dashboard.png") });

    await page.getByRole("button", { name: "Copy to clipboard" }).click();
    await expect.poll(() => logged).toContain(`[dev bridge] Clipboard.writeText ${sampleIdentifier.toUpperCase()}`);
  });

  test("is where the host's settings look for it", async () => {
    const settings = await readFile(new URL("../../../host/src/core/app_settings.cpp", import.meta.url), "utf8");
    const address = /dev_server_address = "([^"]+)"/.exec(settings)?.[1];
    const configured = (await import("../../vite.config")).default.server;
    expect(address).toBe(`http://${configured?.host as string}:${configured?.port}/`);
  });
});

async function filesBelow(folder: string): Promise<string[]> {
  const entries = await readdir(folder, { withFileTypes: true, recursive: true });
  return entries.filter((entry) => entry.isFile()).map((entry) => join(entry.parentPath, entry.name));
}

test("the embedded page never holds the stand-in bridge", async () => {
  const files = await filesBelow(distDir);
  expect(files.length).toBeGreaterThan(0);
  for (const file of files) {
    const text = await readFile(file, "latin1");
    expect(text, file).not.toContain("dev-bridge");
    expect(text, file).not.toContain(sampleIdentifier);
  }
});
