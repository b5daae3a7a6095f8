// What the machine itself says, read beside the client: its identifier and
// what the X clipboard holds.

import { execFile } from "node:child_process";
import { readFile } from "node:fs/promises";
import { promisify } from "node:util";

// The machine's identifier as the host reads it: its 32 digits in the usual
// 8-4-4-4-12 grouping, lower-cased.
export async function machineIdentifier() {
  const text = await readFile("/etc/machine-id", "utf8").catch(() => readFile("/var/lib/dbus/machine-id", "utf8"));
  const id = text.trim().toLowerCase();
  return [id.slice(0, 8), id.slice(8, 12), id.slice(12, 16), id.slice(16, 20), id.slice(20, 32)].join("-");
}

// The text on the X clipboard, or null when nobody holds it.
export async function clipboardText() {
  try {
    return (await promisify(execFile)("xclip", ["-o", "-selection", "clipboard"], { timeout: 2000 })).stdout;
  } catch {
    return null;
  }
}
