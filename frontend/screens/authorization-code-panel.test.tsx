import { act, fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, onTestFinished, vi } from "vitest";

import { installBridgeDouble } from "../tests/bridge-double";
import { AuthorizationCodePanel } from "./authorization-code-panel";

const shownCode = () => screen.getByText((_, element) => element?.tagName === "SPAN").textContent;
const copy = () => fireEvent.click(screen.getByRole("button", { name: "Copy to clipboard" }));

// The panel deliberately leaves a rejected get_guid uncaught. While a test
// expects that, the rejection is taken from the runner (which would fail the
// run on it) and kept here, so the test can check it really went unhandled.
function captureUnhandledRejections() {
  const captured: unknown[] = [];
  const runnerListeners = process.listeners("unhandledRejection");
  process.removeAllListeners("unhandledRejection");
  const capture = (reason: unknown) => captured.push(reason);
  process.on("unhandledRejection", capture);
  onTestFinished(() => {
    process.off("unhandledRejection", capture);
    for (const listener of runnerListeners) process.on("unhandledRejection", listener);
  });
  return captured;
}

describe("AuthorizationCodePanel", () => {
  it("renders the tray, heading, code box and copy action with their classes", () => {
    installBridgeDouble();
    const { container } = render(<AuthorizationCodePanel />);
    expect(container.innerHTML).toBe(
      '<div class="space-y-2 rounded-t-lg bg-card px-4 py-6 text-center">' +
        '<h2 class="text-sm font-semibold uppercase text-secondary">Your authorization code</h2>' +
        '<div class="rounded-md bg-zinc-950 bg-wiggle px-4 py-2"><span class="text-lg font-bold">...</span></div>' +
        '<button class="text-xs text-muted-foreground hover:underline">Copy to clipboard</button>' +
        "</div>",
    );
  });

  it("shows the reply upper-cased, and copies what it shows", async () => {
    const bridge = installBridgeDouble();
    render(<AuthorizationCodePanel />);
    expect(shownCode()).toBe("...");
    await act(async () => bridge.pendingGuid().resolve("3f2504e0-4f89-11d3-9a0c-0305e82c3301-aBcDeF"));
    expect(shownCode()).toBe("3F2504E0-4F89-11D3-9A0C-0305E82C3301-ABCDEF");
    copy();
    copy();
    expect(bridge.copied()).toEqual([
      "3F2504E0-4F89-11D3-9A0C-0305E82C3301-ABCDEF",
      "3F2504E0-4F89-11D3-9A0C-0305E82C3301-ABCDEF",
    ]);
  });

  it("asks for the code once per showing: not again as it redraws, again when shown anew", async () => {
    const bridge = installBridgeDouble();
    const first = render(<AuthorizationCodePanel />);
    expect(bridge.guidCalls()).toEqual([{ command: "get_guid", args: {} }]);
    first.rerender(<AuthorizationCodePanel />);
    await act(async () => bridge.pendingGuid(0).resolve("abc"));
    copy();
    expect(bridge.guidCalls()).toHaveLength(1);

    first.unmount();
    render(<AuthorizationCodePanel />);
    expect(bridge.guidCalls()).toHaveLength(2);
    expect(shownCode()).toBe("...");
    await act(async () => bridge.pendingGuid(1).resolve("def"));
    expect(shownCode()).toBe("DEF");
    expect(bridge.guidCalls()).toHaveLength(2);
  });

  it("copies the placeholder while the reply is still under way", async () => {
    const bridge = installBridgeDouble();
    render(<AuthorizationCodePanel />);
    copy();
    await act(async () => bridge.pendingGuid().resolve("abc"));
    copy();
    expect(bridge.copied()).toEqual(["...", "ABC"]);
  });

  it("shows an empty box for an empty identifier and copies the empty text", async () => {
    const bridge = installBridgeDouble();
    render(<AuthorizationCodePanel />);
    await act(async () => bridge.pendingGuid().resolve(""));
    expect(shownCode()).toBe("");
    copy();
    expect(bridge.copied()).toEqual([""]);
  });

  it("keeps the placeholder for good when get_guid is rejected, leaving the rejection uncaught", async () => {
    const unhandled = captureUnhandledRejections();
    const bridge = installBridgeDouble();
    render(<AuthorizationCodePanel />);
    await act(async () => bridge.pendingGuid().reject("The system cannot find the file specified. (os error 2)"));
    await vi.waitFor(() => expect(unhandled).toEqual(["The system cannot find the file specified. (os error 2)"]));
    expect(shownCode()).toBe("...");
    copy();
    expect(bridge.copied()).toEqual(["..."]);
    expect(bridge.guidCalls()).toHaveLength(1);
  });
});
