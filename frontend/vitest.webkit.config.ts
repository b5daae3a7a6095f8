import { defineConfig } from "vitest/config";

// The page in WebKitGTK, in the client's real window, driven over WebDriver
// (scripts/test-webkit builds the client and starts the display). One window
// at a time: each test file opens its own.
export default defineConfig({
  test: {
    environment: "node",
    include: ["tests/webkit/**/*.test.ts"],
    globalSetup: ["./tests/webkit/global-setup.ts"],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 120_000,
    // A bound that turns a hang into a failure, far above what a busy machine needs.
    expect: { poll: { timeout: 10_000 } },
  },
});
