import { afterEach } from "vitest";

// Each test renders into a fresh document body and bridge. Tests that run
// outside jsdom (the stylesheet's) have neither.
afterEach(async () => {
  if (typeof window === "undefined") return;
  const { cleanup } = await import("@testing-library/react");
  cleanup();
  delete window.vantaroksBridge;
});
