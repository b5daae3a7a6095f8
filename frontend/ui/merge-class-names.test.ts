import { describe, expect, it } from "vitest";

import { mergeClassNames, type ClassValue } from "./merge-class-names";

const cases: { name: string; inputs: ClassValue[]; expected: string }[] = [
  // Joining
  { name: "nothing at all", inputs: [], expected: "" },
  { name: "falsy inputs contribute nothing", inputs: [null, undefined, false, 0, "", "p-4"], expected: "p-4" },
  {
    name: "arrays flatten recursively",
    inputs: [["flex", ["items-center", ["gap-2"]]]],
    expected: "flex items-center gap-2",
  },
  {
    name: "object keys with truthy values, in key order",
    inputs: [{ flex: true, grid: false, "gap-2": 1 }],
    expected: "flex gap-2",
  },
  { name: "runs of white space collapse", inputs: ["  flex \n\t items-center  "], expected: "flex items-center" },
  {
    name: "unknown classes pass through",
    inputs: ["my-widget", "animate-in", "fade-in-0"],
    expected: "my-widget animate-in fade-in-0",
  },
  // Conflicts the blocks rely on
  { name: "all-side padding replaces all and top padding", inputs: ["p-6 pt-0", "p-4"], expected: "p-4" },
  { name: "horizontal padding keeps all-side and top", inputs: ["p-6 pt-0", "px-8"], expected: "p-6 pt-0 px-8" },
  {
    name: "margin and fraction width are separate groups",
    inputs: ["rounded-lg border bg-card text-card-foreground shadow-sm", "mx-auto w-4/5"],
    expected: "rounded-lg border bg-card text-card-foreground shadow-sm mx-auto w-4/5",
  },
  { name: "a later height replaces an earlier one", inputs: ["h-10 px-4 py-2", "h-9"], expected: "px-4 py-2 h-9" },
  { name: "width is added beside height", inputs: ["h-10 px-4 py-2", "w-full"], expected: "h-10 px-4 py-2 w-full" },
  {
    name: "custom backgrounds are images, not colours",
    inputs: ["bg-zinc-950 bg-wiggle"],
    expected: "bg-zinc-950 bg-wiggle",
  },
  {
    name: "hero images stack on a colour",
    inputs: ["bg-[#0F172A] bg-hero-top", "bg-hero-bottom"],
    expected: "bg-[#0F172A] bg-hero-bottom",
  },
  {
    name: "a later colour replaces an earlier one, alpha or not",
    inputs: ["bg-primary", "bg-background/80"],
    expected: "bg-background/80",
  },
  {
    name: "repeated radius kept once, at its last place",
    inputs: ["rounded-md text-sm h-9 rounded-md px-3"],
    expected: "text-sm h-9 rounded-md px-3",
  },
  { name: "all-corner radius replaces a side's", inputs: ["rounded-t-lg", "rounded-md"], expected: "rounded-md" },
  { name: "font size keeps a later leading", inputs: ["text-2xl leading-none"], expected: "text-2xl leading-none" },
  {
    name: "font size with line-height postfix replaces leading",
    inputs: ["leading-none", "text-lg/7"],
    expected: "text-lg/7",
  },
  // Keys: prefixes and importance
  {
    name: "prefixed classes are keyed apart",
    inputs: ["mt-2 sm:mt-0 hover:bg-accent bg-background"],
    expected: "mt-2 sm:mt-0 hover:bg-accent bg-background",
  },
  {
    name: "prefix order does not matter",
    inputs: ["sm:hover:bg-accent", "hover:sm:bg-primary"],
    expected: "hover:sm:bg-primary",
  },
  {
    name: "state-keyed prefixes conflict among themselves",
    inputs: ["data-[state=open]:fade-in-0 data-[state=open]:bg-card", "data-[state=open]:bg-popover"],
    expected: "data-[state=open]:fade-in-0 data-[state=open]:bg-popover",
  },
  { name: "important is keyed apart", inputs: ["!p-4 p-6", "p-2"], expected: "!p-4 p-2" },
];

describe("mergeClassNames", () => {
  it.each(cases)("$name", ({ inputs, expected }) => {
    expect(mergeClassNames(...inputs)).toBe(expected);
  });

  it("gives the same answer from its memory", () => {
    expect(mergeClassNames("p-6 pt-0 p-4")).toBe("p-4");
    expect(mergeClassNames("p-6 pt-0 p-4")).toBe("p-4");
  });
});
