import { afterEach } from "vitest";

// The page's runtime, set up as the page sets it up.
import "../lib/react-semantics-on-preact";

// Each test renders into a fresh document body and bridge. Tests that run
// outside jsdom (the stylesheet's) have neither.
afterEach(async () => {
  if (typeof window === "undefined") return;
  const { cleanup } = await import("@testing-library/react");
  cleanup();
  delete window.vantaroksBridge;
});
