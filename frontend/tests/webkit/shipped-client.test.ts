// The request that starts every other test's session, made of the client
// as it is shipped. It has no automation in it, so it names no browser to
// the driver and starts no session: the driver refuses the request.

import { expect, test } from "vitest";

import { openWindow } from "./window-session";

const shipped = process.env.VANTAROKS_SHIPPED_CLIENT;

test.skipIf(!shipped)("the shipped client cannot be driven: the session is refused", async () => {
  await expect(openWindow({ client: shipped })).rejects.toMatchObject({ name: "SessionNotCreatedError" });
});
