import { describe, expect, it } from "vitest";

import { buttonClassNames } from "./button-class-names";
import { mergeClassNames } from "./merge-class-names";

const base =
  "inline-flex items-center justify-center rounded-md text-sm font-medium ring-offset-background transition-colors " +
  "focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 " +
  "disabled:pointer-events-none disabled:opacity-50";
const defaultVariant = "bg-primary text-primary-foreground hover:bg-primary/90";
const defaultSize = "h-10 px-4 py-2";

// Options as an untyped caller could pass them.
const cases: { name: string; options: Record<string, unknown>; expected: string }[] = [
  { name: "no options: both defaults", options: {}, expected: `${base} ${defaultVariant} ${defaultSize}` },
  {
    name: "undefined takes the default",
    options: { variant: undefined, size: undefined },
    expected: `${base} ${defaultVariant} ${defaultSize}`,
  },
  {
    name: "empty string takes the default",
    options: { variant: "", size: "" },
    expected: `${base} ${defaultVariant} ${defaultSize}`,
  },
  {
    name: "null variant: nothing, not even the default",
    options: { variant: null },
    expected: `${base} ${defaultSize}`,
  },
  { name: "null size: nothing", options: { size: null }, expected: `${base} ${defaultVariant}` },
  {
    name: "unknown variant: nothing, no default either",
    options: { variant: "primary" },
    expected: `${base} ${defaultSize}`,
  },
  { name: "booleans read as text the table lacks", options: { variant: true, size: false }, expected: base },
  { name: '0 reads as "0"', options: { size: 0 }, expected: `${base} ${defaultVariant}` },
  {
    name: "inherited object keys are not table entries",
    options: { variant: "toString" },
    expected: `${base} ${defaultSize}`,
  },
  {
    name: "destructive",
    options: { variant: "destructive" },
    expected: `${base} bg-destructive text-destructive-foreground hover:bg-destructive/90 ${defaultSize}`,
  },
  {
    name: "outline",
    options: { variant: "outline" },
    expected: `${base} border border-input bg-background hover:bg-accent hover:text-accent-foreground ${defaultSize}`,
  },
  {
    name: "secondary",
    options: { variant: "secondary" },
    expected: `${base} bg-secondary text-secondary-foreground hover:bg-secondary/80 ${defaultSize}`,
  },
  {
    name: "ghost",
    options: { variant: "ghost" },
    expected: `${base} hover:bg-accent hover:text-accent-foreground ${defaultSize}`,
  },
  {
    name: "link",
    options: { variant: "link" },
    expected: `${base} text-primary underline-offset-4 hover:underline ${defaultSize}`,
  },
  {
    name: "sm repeats rounded-md, unmerged",
    options: { size: "sm" },
    expected: `${base} ${defaultVariant} h-9 rounded-md px-3`,
  },
  { name: "lg", options: { size: "lg" }, expected: `${base} ${defaultVariant} h-11 rounded-md px-8` },
  { name: "icon", options: { size: "icon" }, expected: `${base} ${defaultVariant} h-10 w-10` },
  {
    name: "class then className, appended",
    options: { class: "w-full", className: "h-9" },
    expected: `${base} ${defaultVariant} ${defaultSize} w-full h-9`,
  },
];

describe("buttonClassNames", () => {
  it.each(cases)("$name", ({ options, expected }) => {
    expect(buttonClassNames(options)).toBe(expected);
  });

  it.each(["sm", "lg"] as const)("merged, size %s holds rounded-md once, after the height", (size) => {
    const classes = mergeClassNames(buttonClassNames({ size })).split(" ");
    expect(classes.filter((name) => name === "rounded-md")).toHaveLength(1);
    expect(classes.indexOf("rounded-md")).toBeGreaterThan(classes.indexOf(size === "sm" ? "h-9" : "h-11"));
  });
});
