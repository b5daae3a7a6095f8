import { defineConfig, mergeConfig } from "vitest/config";

import viteConfig from "./vite.config";

// Unit tests run in jsdom; the browser tests under tests/e2e and
// tests/webkit have their own runners (playwright.config.ts,
// vitest.webkit.config.ts).
export default mergeConfig(
  viteConfig,
  defineConfig({
    test: {
      environment: "jsdom",
      include: ["**/*.test.{ts,tsx}"],
      exclude: ["node_modules/**", "tests/e2e/**", "tests/webkit/**"],
      setupFiles: ["./tests/unit-setup.ts"],
    },
  }),
);
