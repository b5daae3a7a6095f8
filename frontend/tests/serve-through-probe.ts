// Serves the page to the browser tests over loopback HTTP. With VANTAROKS_PROBE
// naming the host's probe, every request is answered by the host's own request
// handler over its embedded files (`vantaroks-probe request <address>`), so the
// tests see exactly what the window would get. Without it, dist/ is served as
// it lies, which is enough to work on the page before the host is built.

import { execFile } from "node:child_process";
import { readFile } from "node:fs/promises";
import { createServer, type IncomingMessage, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { extname, join, normalize, sep } from "node:path";
import { fileURLToPath } from "node:url";

export const distDir = fileURLToPath(new URL("../../dist/", import.meta.url));

// The origin the probe answers for (the Linux shell's private origin).
const privateOrigin = "vantaroks://app";

interface Answer {
  status: number;
  headers: [string, string][];
  body: Buffer;
}

function runProbe(probe: string, args: string[]): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    execFile(probe, args, { encoding: "buffer", maxBuffer: 64 * 1024 * 1024 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${probe} ${args.join(" ")}: ${error.message}\n${stderr.toString()}`));
      else resolve(stdout);
    });
  });
}

// The probe prints "status N", one "Name: value" line per header, an empty
// line and then a summary of the body; --body prints the raw body alone.
async function answerThroughProbe(probe: string, path: string): Promise<Answer> {
  const address = privateOrigin + path;
  const [head, body] = await Promise.all([
    runProbe(probe, ["request", address]),
    runProbe(probe, ["request", address, "--body"]),
  ]);
  const [statusLine, ...headerLines] = head.toString("utf8").split("\n\n")[0].split("\n");
  const status = Number(/^status (\d+)$/.exec(statusLine)?.[1]);
  if (!Number.isInteger(status)) throw new Error(`unexpected probe answer for ${address}:\n${head.toString("utf8")}`);
  const headers = headerLines.map((line): [string, string] => {
    const colon = line.indexOf(":");
    return [line.slice(0, colon).trim(), line.slice(colon + 1).trim()];
  });
  return { status, headers, body };
}

const contentTypes: Record<string, string> = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
  ".svg": "image/svg+xml",
};

async function answerFromDist(path: string): Promise<Answer> {
  const relative = normalize(decodeURIComponent(path.split("?")[0])).replace(/^[/\\]+/, "") || "index.html";
  const file = join(distDir, relative);
  if (!file.startsWith(distDir) || relative.split(sep).includes("..")) {
    return { status: 404, headers: [], body: Buffer.alloc(0) };
  }
  try {
    const body = await readFile(file);
    return {
      status: 200,
      headers: [["Content-Type", contentTypes[extname(file)] ?? "application/octet-stream"]],
      body,
    };
  } catch {
    return { status: 404, headers: [], body: Buffer.alloc(0) };
  }
}

export interface PageServer {
  origin: string;
  servedBy: "probe" | "dist";
  close(): Promise<void>;
}

export async function startPageServer(probe = process.env.VANTAROKS_PROBE): Promise<PageServer> {
  const answer = (path: string) => (probe ? answerThroughProbe(probe, path) : answerFromDist(path));
  const server = createServer((request: IncomingMessage, response: ServerResponse) => {
    answer(request.url ?? "/").then(
      ({ status, headers, body }) => {
        response.writeHead(status, Object.fromEntries(headers));
        response.end(body);
      },
      (error: Error) => {
        response.writeHead(500, { "Content-Type": "text/plain" });
        response.end(error.message);
      },
    );
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    servedBy: probe ? "probe" : "dist",
    close: () => new Promise((resolve, reject) => server.close((error) => (error ? reject(error) : resolve()))),
  };
}
