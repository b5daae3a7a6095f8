// The page's timers under the tests' control, in WebKitGTK. The automation
// build runs this bundle at the start of every document, before the page's
// own scripts, so every timer the page sets is one of ours. Time first runs
// with the wall clock, so the page starts as it would for a user; a test
// stops it with pauseAt and from then on moves it only with runFor. The same
// model as the clock the Chromium tests get from their runner, with the same
// functions faked, so a test reads alike in both engines.

import { withGlobal } from "@sinonjs/fake-timers";

export interface PageClock {
  // Jumps to `time` (milliseconds since the epoch), firing every timer due
  // on the way, and stops there.
  pauseAt(time: number): void;
  // Moves a stopped clock on by `milliseconds`, firing the timers due.
  runFor(milliseconds: number): void;
}

declare global {
  interface Window {
    pageClock?: PageClock;
  }
}

// Taken before the clock replaces them: what drives the clock while it runs.
const wallTime = performance.now.bind(performance);
const wallInterval = window.setInterval.bind(window);
const stopWallInterval = window.clearInterval.bind(window);

const faked = [
  "setTimeout",
  "clearTimeout",
  "setInterval",
  "clearInterval",
  "Date",
  "requestAnimationFrame",
  "cancelAnimationFrame",
  "requestIdleCallback",
  "cancelIdleCallback",
  "performance",
] as const;

// WebKitGTK has no requestIdleCallback (Chromium has): only what the engine
// offers can be faked.
const clock = withGlobal(window).install({
  now: Date.now(),
  toFake: faked.filter((name) => name in window),
});

let running = true;
let wallThen = wallTime();
const follower = wallInterval(() => {
  const wallNow = wallTime();
  const elapsed = Math.round(wallNow - wallThen);
  if (elapsed <= 0) return;
  wallThen += elapsed;
  clock.tick(elapsed);
}, 10);

window.pageClock = {
  pauseAt(time) {
    if (running) {
      running = false;
      stopWallInterval(follower);
    }
    if (time < clock.now) throw new Error(`the page clock cannot go back to ${time}; it is at ${clock.now}`);
    clock.tick(time - clock.now);
  },
  runFor(milliseconds) {
    if (running) throw new Error("the page clock still follows the wall clock: pause it first");
    clock.tick(milliseconds);
  },
};
