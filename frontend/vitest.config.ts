import { defineConfig, mergeConfig } from "vitest/config";

import viteConfig from "./vite.config";

// Unit tests run in jsdom; the browser tests under tests/e2e and
// tests/webkit have their own runners (playwright.config.ts,
// vitest.webkit.config.ts).
export default mergeConfig(
  viteConfig,
  defineConfig({
    resolve: { mainFields: ["module", "main"] },
    test: {
      environment: "jsdom",
      include: ["**/*.test.{ts,tsx}"],
      exclude: ["node_modules/**", "tests/e2e/**", "tests/webkit/**"],
      setupFiles: ["./tests/unit-setup.ts"],
      // Bundled like the page, so these reach the same runtime through the
      // page's aliases instead of loading React beside it.
      server: { deps: { inline: true } },
    },
  }),
);
