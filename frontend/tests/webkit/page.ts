// The screen as a test sees it through WebDriver: reading the DOM, moving
// the pointer, pressing keys and moving the page's clock. Written to read
// like the Chromium tests' helpers, so the same behaviour is checked the
// same way in both engines.

import { expect } from "vitest";
import { Key, Origin, type WebDriver } from "selenium-webdriver";

import type { Box } from "../placement";
import type { PageClock } from "./page-clock";

export { Key };

export class Page {
  // The driver may come later than the page: a file's window opens in its
  // first hook.
  constructor(private readonly driverOf: () => WebDriver) {}

  get driver() {
    return this.driverOf();
  }

  // A fresh document: state, timers and listeners of the last test gone.
  // Waits for the authorization code, whose arrival reflows the column.
  async reload() {
    await this.driver.navigate().refresh();
    await this.waitForCode();
    // The pointer moves a test waits on are those the page has seen.
    await this.run(() => {
      document.addEventListener(
        "pointermove",
        (event) => Object.assign(window, { lastPointer: `${event.clientX},${event.clientY}` }),
        true,
      );
    });
  }

  async waitForCode() {
    await expect.poll(() => this.text("span.text-lg"), { timeout: 20_000 }).not.toMatch(/^(\.\.\.)?$/);
  }

  // Runs `body` in the page with `args` and returns its result. The body is
  // sent as source text, so it may use nothing from the test's scope.
  run<T, A extends unknown[]>(body: (...args: A) => T, ...args: A): Promise<Awaited<T>> {
    return this.driver.executeScript(`return (${body.toString()})(...arguments);`, ...args);
  }

  count(selector: string) {
    return this.run((css: string) => document.querySelectorAll(css).length, selector);
  }

  // The first match's text, or null when there is none.
  text(selector: string) {
    return this.run((css: string) => document.querySelector(css)?.textContent ?? null, selector);
  }

  attribute(selector: string, name: string) {
    return this.run(
      (css: string, attribute: string) => document.querySelector(css)?.getAttribute(attribute) ?? null,
      selector,
      name,
    );
  }

  box(selector: string): Promise<Box | null> {
    return this.run((css: string) => {
      const element = document.querySelector(css);
      if (!element) return null;
      const { x, y, width, height } = element.getBoundingClientRect();
      return { x, y, width, height };
    }, selector);
  }

  async centreOf(selector: string) {
    const box = await this.box(selector);
    if (!box) throw new Error(`${selector} is not shown`);
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  }

  // "tag text" of the focused element, or "(out of the page)".
  focused() {
    return this.run(() => {
      const focused = document.activeElement;
      return !focused || focused === document.body
        ? "(out of the page)"
        : `${focused.tagName.toLowerCase()} ${focused.textContent}`;
    });
  }

  // Whether the focused element is the first match of `selector`.
  isFocused(selector: string) {
    return this.run((css: string) => document.activeElement === document.querySelector(css), selector);
  }

  // The first button whose text is `name`, clicked as a user would.
  async clickButton(name: string) {
    const button = await this.driver.findElement({ xpath: `//button[normalize-space()=${JSON.stringify(name)}]` });
    await button.click();
  }

  async press(...keys: string[]) {
    const actions = this.driver.actions();
    for (const key of keys) actions.keyDown(key);
    for (const key of [...keys].reverse()) actions.keyUp(key);
    await actions.perform();
  }

  // The engine hands a pointer move to the page in its own time; the clock
  // must not move before the page has seen it.
  async pointTo(x: number, y: number) {
    const [left, top] = [Math.round(x), Math.round(y)];
    await this.driver.actions().move({ x: left, y: top, origin: Origin.VIEWPORT, duration: 0 }).perform();
    await expect
      .poll(() => this.run(() => (window as unknown as { lastPointer?: string }).lastPointer))
      .toBe(`${left},${top}`);
  }

  // Two moves, so the element sees the pointer arrive and then move over it.
  async pointAt(selector: string) {
    const { x, y } = await this.centreOf(selector);
    await this.pointTo(x - 1, y - 1);
    await this.pointTo(x, y);
  }

  // A spot that no pop-up, trigger or the corridor between them covers: the
  // top-right corner, by the header.
  async pointAway() {
    await this.pointTo(460, 12);
    await this.pointTo(462, 10);
  }

  async pointerDown() {
    await this.driver.actions().press().perform();
  }

  async pointerUp() {
    await this.driver.actions().release().perform();
  }

  // Presses at the pointer's place, moves to (x, y) in `steps` moves and
  // releases there.
  async dragTo(x: number, y: number, steps: number) {
    const actions = this.driver.actions().press();
    const start = await this.run(() =>
      (window as unknown as { lastPointer: string }).lastPointer.split(",").map(Number),
    );
    for (let step = 1; step <= steps; step += 1) {
      const along = step / steps;
      actions.move({
        x: Math.round(start[0] + (x - start[0]) * along),
        y: Math.round(start[1] + (y - start[1]) * along),
        origin: Origin.VIEWPORT,
        duration: 0,
      });
    }
    await actions.release().perform();
  }

  // Stops the page's timers a second on from now; from then on time moves
  // only by runFor.
  async pauseClock() {
    await this.run(() => {
      const clock = (window as unknown as { pageClock: PageClock }).pageClock;
      clock.pauseAt(Date.now() + 1000);
    });
  }

  async runFor(milliseconds: number) {
    await this.run((ms: number) => (window as unknown as { pageClock: PageClock }).pageClock.runFor(ms), milliseconds);
  }

  // Enter and exit animations run on the engine's own clock; measuring or
  // aiming at a pop-up waits until they are over.
  async animationsDone() {
    await expect.poll(() => this.run(() => document.getAnimations().length)).toBe(0);
  }

  // Pads the page above and below the content and scrolls so that the first
  // match sits a few pixels from the viewport's top or bottom edge.
  async scrollNearEdge(selector: string, edge: "top" | "bottom") {
    await this.run(
      (css: string, near: string) => {
        for (const where of ["beforebegin", "afterend"] as const) {
          const pad = document.createElement("div");
          pad.style.height = "1200px";
          document.getElementById("root")!.insertAdjacentElement(where, pad);
        }
        const box = document.querySelector(css)!.getBoundingClientRect();
        window.scrollBy(0, near === "top" ? box.top - 8 : box.bottom - window.innerHeight + 8);
      },
      selector,
      edge,
    );
  }

  async addStyle(css: string) {
    await this.run((text: string) => {
      const style = document.createElement("style");
      style.textContent = text;
      document.head.append(style);
    }, css);
  }
}
