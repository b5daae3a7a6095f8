import { useEffect } from "react";
import { createRoot } from "react-dom/client";
import { afterEach, describe, expect, it, vi } from "vitest";

import "./react-semantics-on-preact";

afterEach(() => {
  vi.useRealTimers();
  document.body.replaceChildren();
});

describe("the page's runtime", () => {
  it("runs effects in the task after the commit, with no frame or timer", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "requestAnimationFrame", "cancelAnimationFrame"] });
    const seen: string[] = [];
    function Listener() {
      useEffect(() => {
        seen.push("effect");
      }, []);
      return null;
    }
    createRoot(document.body.appendChild(document.createElement("div"))).render(<Listener />);
    // A few turns of the event loop, none of them a timer or a frame (which
    // vi.waitFor would advance).
    for (let turn = 0; turn < 10 && seen.length === 0; turn += 1) await new Promise((settle) => setImmediate(settle));
    expect(seen).toEqual(["effect"]);
  });

  const keys = [
    { name: "Shift+Tab reported as Unidentified", key: "Unidentified", keyCode: 9, shiftKey: true, seen: "Tab" },
    { name: "Escape reported as Unidentified", key: "Unidentified", keyCode: 27, shiftKey: false, seen: "Escape" },
    { name: "a key the browser names", key: "Tab", keyCode: 9, shiftKey: false, seen: "Tab" },
    {
      name: "an unknown code stays unidentified",
      key: "Unidentified",
      keyCode: 255,
      shiftKey: false,
      seen: "Unidentified",
    },
  ];
  it.each(keys)("hands handlers React's key name: $name", ({ key, keyCode, shiftKey, seen }) => {
    let handled = "";
    const host = document.body.appendChild(document.createElement("div"));
    createRoot(host).render(<input aria-label="field" onKeyDown={(event) => (handled = event.key)} />);
    return vi.waitFor(() => {
      const input = host.querySelector("input")!;
      const event = new KeyboardEvent("keydown", { key, shiftKey, bubbles: true });
      Object.defineProperty(event, "keyCode", { value: keyCode });
      input.dispatchEvent(event);
      expect(handled).toBe(seen);
    });
  });
});
