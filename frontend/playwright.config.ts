import { defineConfig } from "@playwright/test";

// Debian's Chromium, never a downloaded browser.
export default defineConfig({
  testDir: "./tests/e2e",
  globalSetup: "./tests/e2e/global-setup.ts",
  outputDir: "./test-results",
  reporter: "list",
  workers: 1,
  use: {
    browserName: "chromium",
    headless: true,
    viewport: { width: 470, height: 730 },
    launchOptions: {
      executablePath: "/usr/bin/chromium",
      args: [
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
      ],
    },
  },
});
