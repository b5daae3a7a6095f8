// One run of the client's automation build, driven through WebKitGTK's own
// WebDriver server: the real window on the test's display, the page served
// by the host's request handler, the host's real bridge and services.
//
// Each window gets folders of its own for what the web view keeps, and a
// default handler for web addresses that only writes down what it was asked
// to open: the host's real opener runs, and the test sees its call without
// a browser starting.

import { spawn, type ChildProcess } from "node:child_process";
import { chmod, mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { Builder, type WebDriver } from "selenium-webdriver";

export interface WindowOptions {
  // The program to start; the automation build by default.
  client?: string;
  // The user's UI language (LANGUAGE), which the host hands to the page;
  // none when empty.
  language?: string;
  // The user's locale (LANG); none when left out.
  locale?: string;
}

export interface WindowSession {
  driver: WebDriver;
  // The addresses the system was asked to open, oldest first.
  openedAddresses(): Promise<string[]>;
  close(): Promise<void>;
}

const required = (name: string) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (scripts/test-webkit sets it)`);
  return value;
};

function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      server.close(() =>
        typeof address === "object" && address ? resolve(address.port) : reject(new Error("no port")),
      );
    });
  });
}

async function waitForDriver(url: string, driver: ChildProcess) {
  const deadline = Date.now() + 30_000;
  while (Date.now() < deadline) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended with status ${driver.exitCode}`);
    try {
      if ((await fetch(`${url}/status`)).ok) return;
    } catch {
      // Not listening yet.
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error("WebKitWebDriver did not answer within 30 s");
}

// A desktop entry that takes over http and https for this user only.
async function recordOpenedAddresses(scratch: string) {
  const recorder = join(scratch, "record-opened-address");
  const log = join(scratch, "opened-addresses");
  await writeFile(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`);
  await chmod(recorder, 0o755);
  await mkdir(join(scratch, "data", "applications"), { recursive: true });
  await writeFile(
    join(scratch, "data", "applications", "record-opened-address.desktop"),
    [
      "[Desktop Entry]",
      "Type=Application",
      "Name=Opened address recorder",
      `Exec=${recorder} %u`,
      "MimeType=x-scheme-handler/http;x-scheme-handler/https;",
      "NoDisplay=true",
      "",
    ].join("\n"),
  );
  await mkdir(join(scratch, "config"), { recursive: true });
  await writeFile(
    join(scratch, "config", "mimeapps.list"),
    [
      "[Default Applications]",
      "x-scheme-handler/http=record-opened-address.desktop",
      "x-scheme-handler/https=record-opened-address.desktop",
      "",
    ].join("\n"),
  );
  return async () => {
    const text = await readFile(log, "utf8").catch(() => "");
    return text.split("\n").filter(Boolean);
  };
}

export interface Driver {
  // WebKitWebDriver's address.
  url: string;
  // The addresses the system was asked to open, oldest first.
  openedAddresses: () => Promise<string[]>;
  // Ends the driver, and with it any client it started.
  stop: () => Promise<void>;
}

// WebKitWebDriver on a free port, with an environment of the window's own
// that the clients it starts inherit.
export async function startDriver({ language = "en_US", locale }: Omit<WindowOptions, "client"> = {}): Promise<Driver> {
  const scratch = await mkdtemp(join(tmpdir(), "vantaroks-webkit-"));
  const openedAddresses = await recordOpenedAddresses(scratch);

  // The client inherits the driver's environment.
  const environment: NodeJS.ProcessEnv = {
    ...process.env,
    XDG_DATA_HOME: join(scratch, "data"),
    XDG_CONFIG_HOME: join(scratch, "config"),
    XDG_CACHE_HOME: join(scratch, "cache"),
    TMPDIR: scratch,
    // Nothing worth keeping between windows, and nothing written into the
    // scratch folder while it is being removed.
    MESA_SHADER_CACHE_DISABLE: "true",
    LANGUAGE: language,
  };
  // The UI language alone by default: no locale the machine may not have
  // installed.
  for (const name of ["LANG", "LC_ALL", "LC_MESSAGES"]) delete environment[name];
  if (locale) environment.LANG = locale;

  const port = await freePort();
  const server = spawn("WebKitWebDriver", [`--port=${port}`], {
    env: environment,
    stdio: ["ignore", "ignore", "inherit"],
  });
  const url = `http://127.0.0.1:${port}`;
  const stop = async () => {
    if (server.exitCode === null) {
      server.kill();
      await new Promise((resolve) => server.once("exit", resolve));
    }
    // The client's own helper processes may still be ending.
    await rm(scratch, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  };
  try {
    await waitForDriver(url, server);
  } catch (error) {
    await stop();
    throw error;
  }
  return { url, openedAddresses, stop };
}

export async function openWindow({
  client = required("VANTAROKS_AUTOMATION_CLIENT"),
  ...options
}: WindowOptions = {}): Promise<WindowSession> {
  const { url, openedAddresses, stop } = await startDriver(options);
  let driver: WebDriver;
  try {
    driver = await new Builder()
      .disableEnvironmentOverrides()
      .usingServer(url)
      // The driver only starts a session in a program that names itself so.
      .withCapabilities({ browserName: "vantaroks", "webkitgtk:browserOptions": { binary: client, args: [] } })
      .build();
  } catch (error) {
    await stop();
    throw error;
  }

  return {
    driver,
    openedAddresses,
    async close() {
      try {
        await driver.quit();
      } finally {
        await stop();
      }
    },
  };
}
