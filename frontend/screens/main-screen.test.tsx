import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";

import { installBridgeDouble } from "../tests/bridge-double";
import { MainScreen } from "./main-screen";

describe("MainScreen", () => {
  it("lays out its tree with the screen's classes and texts", () => {
    installBridgeDouble();
    const { container } = render(<MainScreen />);
    const tree: [string, string, string?][] = [
      ["main", "h-screen select-none bg-[#0F172A]"],
      ["main > div:nth-child(1)", "absolute left-0 right-0 top-0 h-1/2 bg-hero-top"],
      ["main > div:nth-child(2)", "absolute bottom-0 left-0 right-0 h-1/2 bg-hero-bottom"],
      ["main > div:nth-child(3)", "relative flex h-full flex-col justify-between"],
      ["main > div:nth-child(3) > div:nth-child(1)", "flex items-center gap-2 p-2"],
      ["img", "", ""],
      ["h2", "font-bold text-foreground", "vantaroks"],
      [
        "main > div:nth-child(3) > div:nth-child(2)",
        "rounded-lg border bg-card text-card-foreground shadow-sm mx-auto w-4/5",
      ],
      ["h3", "text-2xl font-semibold leading-none tracking-tight", "Node"],
      ["p", "text-sm text-muted-foreground flex items-center gap-2", "How it Works?"],
      ["p > a > svg", ""],
      ["h5", "text-xs uppercase text-secondary", "Tokens earned"],
      ["h5 + div > h3", "text-4xl font-bold", "0 KORV"],
      ["h5 + div > span", "text-muted-foreground"],
      ["main > div:nth-child(3) > div:nth-child(2) > div:nth-child(3)", "flex items-center p-6 pt-0 gap-4"],
      ["span[tabindex='0']", "flex-1", "Withdraw"],
      ["span[tabindex='0'] > button", expect.stringContaining("bg-secondary"), "Withdraw"],
      ["button[aria-haspopup='dialog']", expect.stringContaining("bg-primary"), "Go online"],
    ];
    for (const [selector, className, text] of tree) {
      const element = container.querySelector(selector);
      expect(element, selector).not.toBeNull();
      expect(element!.getAttribute("class") ?? "", selector).toEqual(className);
      if (text !== undefined) expect(element!.textContent, selector).toBe(text);
    }
    expect(screen.getByRole("img", { name: "Vantaroks Logo" }).getAttribute("src")).toMatch(/logo.*\.svg$/);
    expect(screen.getByRole("button", { name: "Withdraw" })).toHaveProperty("disabled", true);
    // The keyboard stops on the wrapper, so assistive technology names it.
    expect(screen.getByRole("group", { name: "Withdraw" })).toBe(container.querySelector("span[tabindex='0']"));
    expect(container.querySelector("main > div:nth-child(3)")!.lastElementChild!.textContent).toContain(
      "Your authorization code",
    );
  });

  it("draws the info icon as a 16-pixel stroke drawing on a 24-unit grid", () => {
    installBridgeDouble();
    const { container } = render(<MainScreen />);
    const icon = container.querySelector("p > a > svg")!;
    expect(
      ["width", "height", "viewBox", "fill", "stroke", "stroke-width", "stroke-linecap", "stroke-linejoin"].map(
        (name) => icon.getAttribute(name),
      ),
    ).toEqual(["16", "16", "0 0 24 24", "none", "currentColor", "2", "round", "round"]);
    expect(icon.innerHTML).toBe(
      '<circle cx="12" cy="12" r="10"></circle><path d="M12 16v-4"></path><path d="M12 8h.01"></path>',
    );
  });
});
