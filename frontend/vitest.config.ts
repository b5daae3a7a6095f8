import { defineConfig, mergeConfig } from "vitest/config";

import viteConfig from "./vite.config";

// Unit tests run in jsdom; the browser tests under tests/e2e and
// tests/webkit have their own runners (playwright.config.ts,
// vitest.webkit.config.ts).
export default mergeConfig(
  viteConfig,
  defineConfig({
    // Dependencies are bundled like the page's, from their module builds,
    // so the page's aliases reach them: they run on the page's runtime
    // instead of loading React beside it.
    resolve: { mainFields: ["module", "main"] },
    test: {
      environment: "jsdom",
      include: ["**/*.test.{ts,tsx}"],
      exclude: ["node_modules/**", "tests/e2e/**", "tests/webkit/**"],
      setupFiles: ["./tests/unit-setup.ts"],
      server: { deps: { inline: true } },
    },
  }),
);
