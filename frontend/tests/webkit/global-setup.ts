import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";

import { build } from "esbuild";

// The page clock, bundled into one plain script for the automation build to
// run at the start of every document. The windows find it through the
// environment, which the test workers and the programs they start inherit.
export default async function globalSetup() {
  const folder = await mkdtemp(join(tmpdir(), "vantaroks-page-clock-"));
  const script = join(folder, "page-clock.js");
  await build({
    entryPoints: [fileURLToPath(new URL("./page-clock.ts", import.meta.url))],
    outfile: script,
    bundle: true,
    format: "iife",
    platform: "browser",
    target: "es2022",
    // Only reached under Node, never in a page.
    external: ["util"],
    logLevel: "warning",
  });
  process.env.VANTAROKS_AUTOMATION_PAGE_SCRIPT = script;
  return () => rm(folder, { recursive: true, force: true });
}
