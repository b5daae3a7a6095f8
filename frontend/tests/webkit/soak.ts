// A long stream of calls through the real bridge, in one page session of the
// client's real window: the machine's code, clipboard writes, opens the link
// scope refuses, unknown commands and well-formed calls with wrong arguments,
// with a bounded number in flight. Fails when a call does not settle with
// its kind's outcome, when the host answered a call more or less than once
// (by its own count), when anything was opened, or when the clipboard does
// not hold the last text written; prints the rate and the resident
// memory of the client and of its web process along the way, which are
// reported, never judged.
//
// Usage (scripts/soak builds the client and starts the display):
//   node soak.js [calls]      (default 1,000,000)

import { readdir, readFile } from "node:fs/promises";
import { basename } from "node:path";

import type { WebDriver } from "selenium-webdriver";

import type { BridgeCall } from "../../lib/bridge";
import { clipboardText, machineIdentifier } from "./desktop";
import { openWindow } from "./window-session";

const checkpoints = [10_000, 100_000, 1_000_000];
// One page script runs this many calls; memory is read between two. A
// divisor of every checkpoint.
const chunkSize = 10_000;
// Calls sent and not yet settled, at most.
const inFlight = 256;
// A chunk whose calls have all been quiet this long ends with those still
// waiting counted as never settled.
const quietLimitMs = 30_000;

type Expected = { resolves: unknown } | { rejectsWith: string };
type Outcome = { resolved: unknown } | { rejected: unknown };

interface KindTally {
  name: string;
  sent: number;
  resolved: number;
  rejected: number;
  wrong: number;
  // The first call of the kind whose outcome was not the expected one.
  example?: string;
}

interface ChunkTally {
  // In the same order in every chunk.
  kinds: KindTally[];
  // Calls still waiting when the chunk gave up on them.
  unsettled: number;
}

// Runs in the page: calls start..start+count-1, each kind in turn, never
// more than `most` waiting. Sent as source text, so it uses nothing from
// this file's scope but types.
function runChunk(
  start: number,
  count: number,
  most: number,
  guid: string,
  quietLimit: number,
  done: (tally: ChunkTally) => void,
) {
  const texts = ["soak", "ünïcödé ✓", "😀 and 中文", "two\nlines", "tab\tand  spaces ", "x".repeat(4096)];
  const refusedAddresses = [
    "file:///etc/passwd",
    "javascript:alert(1)",
    "data:text/html,hi",
    "ftp://example.com/",
    "vantaroks://app/",
    "HTTPS://example.com",
    " https://example.com",
    "https://-example.com",
    "http://.example.com",
    "http://a\n",
    "https://",
    "mailto:",
    "tel:+1",
  ];
  const unknownCommands = ["get_guid2", "GET_GUID", "get-guid", "soak", "Clipboard.writeText"];
  const wrongArguments: [string, string, BridgeCall["args"]][] = [
    ["Clipboard", "writeText", {}],
    ["Clipboard", "writeText", { data: 5 }],
    ["Clipboard", "writeText", { data: null }],
    ["Shell", "open", {}],
    ["Shell", "open", { path: 42 }],
    ["Shell", "open", { path: ["https://example.com"] }],
    // An address the scope admits: the wrong program must stop it first.
    ["Shell", "open", { path: "https://example.com", with: 3 }],
  ];
  const pick = <T>(list: T[], n: number) => list[n % list.length];
  const kinds: [string, (n: number) => [BridgeCall, Expected]][] = [
    ["get_guid", () => [{ command: "get_guid", args: {} }, { resolves: guid }]],
    [
      "clipboard write",
      (n) => [
        { group: "Clipboard", operation: "writeText", args: { data: n % 101 === 0 ? "" : `${pick(texts, n)} ${n}` } },
        { resolves: null },
      ],
    ],
    [
      "refused open",
      (n) => [
        { group: "Shell", operation: "open", args: { path: pick(refusedAddresses, n) } },
        { rejectsWith: "the argument at position 0 failed the regular-expression check" },
      ],
    ],
    [
      "unknown command",
      (n) => {
        const name = pick(unknownCommands, n);
        return [{ command: name, args: {} }, { rejectsWith: `command ${name} not found` }];
      },
    ],
    [
      "wrong arguments",
      (n) => {
        const [group, operation, args] = pick(wrongArguments, n);
        return [{ group, operation, args }, { rejectsWith: `invalid arguments for ${group} > ${operation}: ` }];
      },
    ],
  ];
  const meets = (outcome: Outcome, expected: Expected) =>
    "resolves" in expected
      ? "resolved" in outcome && JSON.stringify(outcome.resolved) === JSON.stringify(expected.resolves)
      : "rejected" in outcome &&
        typeof outcome.rejected === "string" &&
        outcome.rejected.startsWith(expected.rejectsWith);

  const tally: ChunkTally = {
    kinds: kinds.map(([name]) => ({ name, sent: 0, resolved: 0, rejected: 0, wrong: 0 })),
    unsettled: 0,
  };
  let next = 0;
  let waiting = 0;
  let lastSettled = performance.now();
  let finished = false;
  const finish = () => {
    if (finished) return;
    finished = true;
    clearInterval(watch);
    tally.unsettled = waiting;
    done(tally);
  };
  const watch = setInterval(() => {
    if (performance.now() - lastSettled > quietLimit) finish();
  }, 1000);

  const sendMore = () => {
    while (!finished && waiting < most && next < count) {
      const index = start + next;
      next += 1;
      const make = kinds[index % kinds.length][1];
      const [call, expected] = make(Math.floor(index / kinds.length));
      const kind = tally.kinds[index % kinds.length];
      kind.sent += 1;
      waiting += 1;
      const settle = (outcome: Outcome) => {
        waiting -= 1;
        lastSettled = performance.now();
        if ("resolved" in outcome) kind.resolved += 1;
        else kind.rejected += 1;
        if (!meets(outcome, expected)) {
          kind.wrong += 1;
          kind.example ??= JSON.stringify({ call, outcome });
        }
        if (next < count) sendMore();
        else if (waiting === 0) finish();
      };
      window.vantaroksBridge!.invoke(call).then(
        (value) => settle({ resolved: value }),
        (reason) => settle({ rejected: reason }),
      );
    }
  };
  sendMore();
  if (count === 0) finish();
}

// What is wrong with a tally, as lines; none when every call settled once
// with its kind's outcome.
function faults(tally: ChunkTally) {
  const found: string[] = [];
  if (tally.unsettled > 0)
    found.push(`${tally.unsettled} calls never settled (none settled for ${quietLimitMs / 1000} s)`);
  for (const { name, sent, resolved, rejected, wrong, example } of tally.kinds) {
    if (resolved + rejected !== sent) found.push(`${name}: ${sent} calls, settled ${resolved + rejected} times`);
    if (wrong > 0) found.push(`${name}: ${wrong} calls had another outcome, first ${example}`);
  }
  return found;
}

function add(total: ChunkTally, chunk: ChunkTally) {
  total.unsettled += chunk.unsettled;
  chunk.kinds.forEach((kind, i) => {
    const sum = (total.kinds[i] ??= { name: kind.name, sent: 0, resolved: 0, rejected: 0, wrong: 0 });
    sum.sent += kind.sent;
    sum.resolved += kind.resolved;
    sum.rejected += kind.rejected;
    sum.wrong += kind.wrong;
    sum.example ??= kind.example;
  });
}

function runInPage(driver: WebDriver, start: number, count: number, guid: string) {
  return driver.executeAsyncScript<ChunkTally>(
    `return (${runChunk.toString()})(...arguments);`,
    start,
    count,
    inFlight,
    guid,
    quietLimitMs,
  );
}

// The last write, alone once everything else has settled: the clipboard's
// writes run on several threads, so only one made alone is the last.
function writeAlone(driver: WebDriver, text: string) {
  return driver.executeAsyncScript<string>(
    `const [text, done] = arguments;
     window.vantaroksBridge.invoke({ group: "Clipboard", operation: "writeText", args: { data: text } }).then(
       (value) => done(JSON.stringify({ resolved: value })),
       (reason) => done(JSON.stringify({ rejected: reason })));`,
    text,
  );
}

interface ReplyTally {
  calls: number;
  answered: number;
  answeredAgain: number[];
}

// The automation build's channel to the bridge's tally of its answers.
function replyTally(driver: WebDriver) {
  return driver.executeAsyncScript<ReplyTally | { error: string }>(
    `const done = arguments[0];
     window.webkit.messageHandlers.vantaroksReplyTally.postMessage(null).then(done, (error) => done({ error: String(error) }));`,
  );
}

// Each process's parent and command name (as the kernel truncates it).
async function processTable() {
  const table = new Map<number, { parent: number; name: string }>();
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    // Gone since the listing: not one of ours.
    const stat = await readFile(`/proc/${entry}/stat`, "utf8").catch(() => "");
    const close = stat.lastIndexOf(")");
    if (close < 0) continue;
    const parent = Number(stat.slice(close + 2).split(" ")[1]);
    table.set(Number(entry), { parent, name: stat.slice(stat.indexOf("(") + 1, close) });
  }
  return table;
}

// The client this program started (through the driver) and its web process.
async function clientProcesses(client: string) {
  const table = await processTable();
  const descends = (pid: number): boolean => {
    const parent = table.get(pid)?.parent ?? 0;
    return parent === process.pid || (parent > 1 && descends(parent));
  };
  const named = (prefix: string, where: (pid: number) => boolean) =>
    [...table].filter(([pid, { name }]) => name.startsWith(prefix) && where(pid)).map(([pid]) => pid);
  const clients = named(basename(client).slice(0, 15), descends);
  if (clients.length !== 1) throw new Error(`expected one client process, found ${clients.length}`);
  const webs = named("WebKitWebProces", (pid) => table.get(pid)?.parent === clients[0]);
  if (webs.length !== 1) throw new Error(`expected one web process of the client, found ${webs.length}`);
  return { client: clients[0], web: webs[0] };
}

interface Memory {
  rss: number;
  anon: number;
}

// Resident memory in KiB: all of it, and what no file backs.
async function residentMemory(pid: number): Promise<Memory> {
  const status = await readFile(`/proc/${pid}/status`, "utf8");
  const field = (name: string) => Number(new RegExp(`^${name}:\\s+(\\d+) kB`, "m").exec(status)?.[1]);
  return { rss: field("VmRSS"), anon: field("RssAnon") };
}

const mib = (kib: number) => (kib / 1024).toFixed(1);
const grouped = (n: number) => n.toLocaleString("en-US");
const loadAverage = async () => (await readFile("/proc/loadavg", "utf8")).split(" ").slice(0, 3).join(" ");

async function soak(calls: number) {
  const client = process.env.VANTAROKS_AUTOMATION_CLIENT;
  if (!client) throw new Error("VANTAROKS_AUTOMATION_CLIENT is not set (scripts/soak sets it)");
  const guid = await machineIdentifier();
  const session = await openWindow({ client });
  const failures: string[] = [];
  try {
    const { driver } = session;
    await driver.manage().setTimeouts({ script: 10 * quietLimitMs });
    await driver.wait(() => driver.executeScript("return typeof window.vantaroksBridge === 'object'"), 20_000);
    const pids = await clientProcesses(client);
    console.log(`${grouped(calls)} calls, ${inFlight} in flight at most; load average ${await loadAverage()}`);
    if (calls >= checkpoints[0]) {
      console.log();
      console.log("| calls | calls/s | client RSS (anonymous), MiB | web process RSS (anonymous), MiB |");
      console.log("|---:|---:|---:|---:|");
    }

    const total: ChunkTally = { kinds: [], unsettled: 0 };
    const rows: { calls: number; client: Memory; web: Memory }[] = [];
    const started = performance.now();
    let rowStarted = started;
    let rowCalls = 0;
    // A chunk that fails ends the stream.
    let done = 0;
    while (done < calls && failures.length === 0) {
      const count = Math.min(chunkSize, calls - done);
      const chunk = await runInPage(driver, done, count, guid);
      add(total, chunk);
      failures.push(
        ...faults(chunk).map((fault) => `calls ${grouped(done + 1)} to ${grouped(done + count)}: ${fault}`),
      );
      done += count;
      if (!checkpoints.includes(done)) continue;
      const now = performance.now();
      const row = { calls: done, client: await residentMemory(pids.client), web: await residentMemory(pids.web) };
      rows.push(row);
      const rate = ((done - rowCalls) * 1000) / (now - rowStarted);
      console.log(
        `| ${grouped(done)} | ${grouped(Math.round(rate))} | ${mib(row.client.rss)} (${mib(row.client.anon)}) | ${mib(row.web.rss)} (${mib(row.web.anon)}) |`,
      );
      [rowStarted, rowCalls] = [performance.now(), done];
    }
    const seconds = (performance.now() - started) / 1000;
    console.log();
    console.log(
      `${grouped(done)} calls in ${seconds.toFixed(1)} s: ${grouped(Math.round(done / seconds))} calls/s; load average ${await loadAverage()}`,
    );
    if (rows.length >= 2) {
      const [from, to] = rows.slice(-2);
      const growth = (field: "client" | "web") =>
        `${mib(to[field].rss - from[field].rss)} MiB (anonymous ${mib(to[field].anon - from[field].anon)})`;
      console.log(
        `growth ${grouped(from.calls)} → ${grouped(to.calls)} calls: client ${growth("client")}, web process ${growth("web")}`,
      );
    }
    console.log();
    console.log("| kind | calls | resolved | rejected | another outcome |");
    console.log("|---|---:|---:|---:|---:|");
    for (const kind of total.kinds)
      console.log(
        `| ${kind.name} | ${grouped(kind.sent)} | ${grouped(kind.resolved)} | ${grouped(kind.rejected)} | ${kind.wrong} |`,
      );

    const lastText = `the soak's last text, after ${grouped(calls)} calls`;
    const lastOutcome = await writeAlone(driver, lastText);
    if (lastOutcome !== JSON.stringify({ resolved: null }))
      failures.push(`the last write had the outcome ${lastOutcome}`);
    const onClipboard = await clipboardText();
    if (onClipboard !== lastText)
      failures.push(`the clipboard holds ${JSON.stringify(onClipboard)}, not the last text written`);
    // The host's own count of its answers per call it took: a call answered
    // twice or never, which no promise in the page can show (it settles
    // once), fails here.
    const tally = await replyTally(driver);
    if ("error" in tally) failures.push(`the host's count of its answers could not be read: ${tally.error}`);
    else {
      console.log(
        `the host took ${grouped(tally.calls)} calls and answered ${grouped(tally.answered)}; more than once: ${tally.answeredAgain.length}`,
      );
      if (tally.answeredAgain.length > 0)
        failures.push(`the host answered calls more than once, by its numbers: ${tally.answeredAgain.join(", ")}`);
      if (tally.answered !== tally.calls)
        failures.push(`the host took ${grouped(tally.calls)} calls and answered ${grouped(tally.answered)} of them`);
      if (tally.calls < calls + 1)
        failures.push(`the host took ${grouped(tally.calls)} calls, fewer than the ${grouped(calls + 1)} sent`);
    }
    const opened = await session.openedAddresses();
    if (opened.length > 0)
      failures.push(`the system was asked to open ${opened.length} addresses, first ${JSON.stringify(opened[0])}`);
  } finally {
    await session.close();
  }
  return failures;
}

const calls = Number(process.argv[2] ?? 1_000_000);
if (!Number.isSafeInteger(calls) || calls < 1) {
  console.error(`usage: soak [calls]: a whole number of calls, at least 1, not ${process.argv[2]}`);
  process.exit(2);
}
soak(calls).then(
  (failures) => {
    for (const failure of failures) console.error(`soak: ${failure}`);
    process.exitCode = failures.length > 0 ? 1 : 0;
  },
  (error: unknown) => {
    console.error("soak:", error);
    process.exitCode = 1;
  },
);
