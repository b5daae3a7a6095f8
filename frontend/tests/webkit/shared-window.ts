import { afterAll, beforeAll, beforeEach } from "vitest";

import { Page } from "./page";
import { openWindow, type WindowOptions, type WindowSession } from "./window-session";

// One window for all the tests of a file, opened before the first and closed
// after the last; each test starts on a fresh document with the code shown.
export function sharedWindow(options?: WindowOptions) {
  let session: WindowSession | undefined;
  const opened = () => {
    if (!session) throw new Error("the window is not open");
    return session;
  };
  const page = new Page(() => opened().driver);
  beforeAll(async () => {
    session = await openWindow(options);
  });
  afterAll(() => session?.close());
  beforeEach(() => page.reload());
  return { page, openedAddresses: () => opened().openedAddresses() };
}
