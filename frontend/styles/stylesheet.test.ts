// @vitest-environment node
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

import postcss from "postcss";
import tailwindcss from "tailwindcss";
import { beforeAll, describe, expect, it } from "vitest";

import { percentEncodeTile } from "./look-plugin";
import { stringLiteralClasses } from "./string-literal-classes";
import { utilityClasses } from "./utility-classes";

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

let root: postcss.Root;
beforeAll(async () => {
  const result = await postcss([tailwindcss({ config: here("../tailwind.config.ts") })]).process(
    readFileSync(here("./index.css"), "utf8"),
    { from: here("./index.css") },
  );
  root = result.root;
});

// The class a selector names, unescaped: ".hover\:bg-accent:hover" gives
// "hover:bg-accent".
function classOf(selector: string): string | undefined {
  const match = /^\.((?:\\.|[\w-])+)/.exec(selector);
  return match?.[1].replace(/\\(.)/g, "$1");
}

// Every rule in document order as "[media] selector", with its declarations.
function rules() {
  const found: { key: string; className?: string; declarations: Record<string, string> }[] = [];
  root.walk((node) => {
    if (node.type !== "rule" && !(node.type === "atrule" && node.name === "keyframes")) return;
    if (node.type === "rule" && node.parent?.type === "atrule" && (node.parent as postcss.AtRule).name === "keyframes")
      return;
    const declarations: Record<string, string> = {};
    if (node.type === "rule")
      node.each((child) => void (child.type === "decl" && (declarations[child.prop] = child.value)));
    const media = node.parent?.type === "atrule" ? `@media ${(node.parent as postcss.AtRule).params} ` : "";
    const selector = node.type === "rule" ? node.selector : `@keyframes ${node.params}`;
    found.push({ key: media + selector, className: classOf(selector), declarations });
  });
  return found;
}

const position = (key: string, property?: string) => {
  const index = rules().findIndex((rule) => rule.key === key && (!property || property in rule.declarations));
  expect(index, key).toBeGreaterThanOrEqual(0);
  return index;
};

const declarationsOf = (key: string) => rules().find((rule) => rule.key === key)?.declarations;

describe("the generated stylesheet", () => {
  it("defines exactly the page's utility classes", () => {
    const defined = new Set(rules().flatMap((rule) => (rule.className ? [rule.className] : [])));
    defined.delete("dark");
    expect([...defined].sort()).toEqual([...new Set(utilityClasses)].sort());
  });

  it("has only the two breakpoints", () => {
    const media: string[] = [];
    root.walkAtRules("media", (rule) => void media.push(rule.params));
    expect(media).toEqual(["(min-width: 640px)", "(min-width: 768px)"]);
  });

  it.each([
    ["pt-0 after p-6", ".p-6", ".pt-0"],
    ["leading-none after every font size", ".text-4xl", ".leading-none"],
    ["leading-none after text-2xl", ".text-2xl", ".leading-none"],
    ["sm:mt-0 after mt-2", ".mt-2", "@media (min-width: 640px) .sm\\:mt-0"],
    ["sm:flex-row after flex-col-reverse", ".flex-col-reverse", "@media (min-width: 640px) .sm\\:flex-row"],
    ["sm:text-left after text-center", ".text-center", "@media (min-width: 640px) .sm\\:text-left"],
    ["md block after sm block", "@media (min-width: 640px) .sm\\:text-left", "@media (min-width: 768px) .md\\:w-full"],
    ["background images after colours", ".bg-zinc-950", ".bg-wiggle"],
    ["keyframes before animate-in", "@keyframes enter", ".animate-in"],
    ["plain animate-in before fade-in-0", ".animate-in", ".fade-in-0"],
    ["plain animate-in before zoom-in-95", ".animate-in", ".zoom-in-95"],
    [
      "open animate-in before the open modifiers",
      '.data-\\[state\\=open\\]\\:animate-in[data-state="open"]',
      '.data-\\[state\\=open\\]\\:fade-in-0[data-state="open"]',
    ],
    [
      "open animate-in before the side modifiers",
      '.data-\\[state\\=open\\]\\:animate-in[data-state="open"]',
      '.data-\\[side\\=bottom\\]\\:slide-in-from-top-2[data-side="bottom"]',
    ],
    [
      "closed animate-out before the closed modifiers",
      '.data-\\[state\\=closed\\]\\:animate-out[data-state="closed"]',
      '.data-\\[state\\=closed\\]\\:fade-out-0[data-state="closed"]',
    ],
    ["hover before focus-visible before disabled", ".hover\\:underline:hover", ".focus-visible\\:ring-2:focus-visible"],
    [
      "disabled before state-keyed",
      ".disabled\\:opacity-50:disabled",
      '.data-\\[state\\=open\\]\\:animate-in[data-state="open"]',
    ],
  ])("puts %s", (_, earlier, later) => {
    expect(position(earlier)).toBeLessThan(position(later));
  });

  it("lets duration-200 set transitions early and animations after animate-in and its modifiers", () => {
    const transition = position(".duration-200", "transition-duration");
    const animation = position(".duration-200", "animation-duration");
    expect(transition).toBeLessThan(position(".animate-in"));
    expect(animation).toBeGreaterThan(position(".zoom-in-95"));
    expect(declarationsOf(".animate-in")).toMatchObject({ "animation-name": "enter", "animation-duration": ".15s" });
  });

  it.each([
    [".animate-in", "enter"],
    ['.data-\\[state\\=open\\]\\:animate-in[data-state="open"]', "enter"],
    ['.data-\\[state\\=closed\\]\\:animate-out[data-state="closed"]', "exit"],
  ])("%s resets the five %s values", (key, kind) => {
    const declarations = declarationsOf(key)!;
    for (const value of ["opacity", "scale", "rotate", "translate-x", "translate-y"]) {
      expect(declarations[`--tw-${kind}-${value}`]).toBe("initial");
    }
  });

  it.each([
    ['.data-\\[side\\=bottom\\]\\:slide-in-from-top-2[data-side="bottom"]', "--tw-enter-translate-y", "-0.5rem"],
    ['.data-\\[side\\=top\\]\\:slide-in-from-bottom-2[data-side="top"]', "--tw-enter-translate-y", "0.5rem"],
    ['.data-\\[side\\=right\\]\\:slide-in-from-left-2[data-side="right"]', "--tw-enter-translate-x", "-0.5rem"],
    ['.data-\\[side\\=left\\]\\:slide-in-from-right-2[data-side="left"]', "--tw-enter-translate-x", "0.5rem"],
    ['.data-\\[state\\=open\\]\\:slide-in-from-left-1\\/2[data-state="open"]', "--tw-enter-translate-x", "-50%"],
    ['.data-\\[state\\=open\\]\\:slide-in-from-top-\\[48\\%\\][data-state="open"]', "--tw-enter-translate-y", "-48%"],
    ['.data-\\[state\\=closed\\]\\:slide-out-to-left-1\\/2[data-state="closed"]', "--tw-exit-translate-x", "-50%"],
    ['.data-\\[state\\=closed\\]\\:slide-out-to-top-\\[48\\%\\][data-state="closed"]', "--tw-exit-translate-y", "-48%"],
    ['.data-\\[state\\=closed\\]\\:zoom-out-95[data-state="closed"]', "--tw-exit-scale", ".95"],
    ['.data-\\[state\\=closed\\]\\:fade-out-0[data-state="closed"]', "--tw-exit-opacity", "0"],
  ])("%s sets %s to %s", (key, property, value) => {
    expect(declarationsOf(key)?.[property]).toBe(value);
  });

  it("sets only the image for the custom backgrounds, the tile escaped as written", () => {
    expect(declarationsOf(".bg-hero-top")).toEqual({
      "background-image": "linear-gradient(170deg,rgba(61,90,253,.33) 0%,transparent 80%)",
    });
    expect(declarationsOf(".bg-hero-bottom")).toEqual({
      "background-image": "radial-gradient(66.82% 66.74% at 53.51% 81.75%,#A855F7 0%,transparent 75%)",
    });
    const wiggle = declarationsOf(".bg-wiggle")!;
    expect(Object.keys(wiggle)).toEqual(["background-image"]);
    expect(wiggle["background-image"]).toMatch(
      /^url\("data:image\/svg\+xml,%3Csvg width='52' height='26' viewBox='0 0 52 26' /,
    );
    expect(wiggle["background-image"]).toContain("fill='%2394a3b8' fill-opacity='0.09'");
    expect(wiggle["background-image"].slice(4, -1)).not.toMatch(/[<>#]/);
  });

  it("percent-encodes only what would break the data URL", () => {
    expect(percentEncodeTile("<g fill='#fff' d='M1 1'/>")).toBe("%3Cg fill='%23fff' d='M1 1'/%3E");
  });

  const themeTable: [string, string, string][] = [
    ["--background", "0 0% 100%", "240 10% 3.9%"],
    ["--foreground", "240 10% 3.9%", "0 0% 98%"],
    ["--muted", "240 4.8% 95.9%", "240 3.7% 15.9%"],
    ["--muted-foreground", "240 3.8% 46.1%", "240 5% 64.9%"],
    ["--popover", "0 0% 100%", "240 10% 3.9%"],
    ["--popover-foreground", "240 10% 3.9%", "0 0% 98%"],
    ["--card", "0 0% 100%", "217 33% 17%"],
    ["--card-foreground", "240 10% 3.9%", "0 0% 98%"],
    ["--border", "240 5.9% 90%", "240 3.7% 15.9%"],
    ["--input", "240 5.9% 90%", "240 3.7% 15.9%"],
    ["--primary", "240 5.9% 10%", "0 0% 98%"],
    ["--primary-foreground", "0 0% 98%", "240 5.9% 10%"],
    ["--secondary", "240 4.8% 95.9%", "215 20% 65%"],
    ["--secondary-foreground", "240 5.9% 10%", "0 0% 98%"],
    ["--accent", "240 4.8% 95.9%", "240 3.7% 15.9%"],
    ["--accent-foreground", "240 5.9% 10%", "0 0% 98%"],
    ["--destructive", "0 84.2% 60.2%", "0 62.8% 30.6%"],
    ["--destructive-foreground", "0 0% 98%", "0 85.7% 97.3%"],
    ["--ring", "240 5% 64.9%", "240 3.7% 15.9%"],
  ];

  it("holds the light scheme and radius on :root and the dark scheme, without radius, on .dark", () => {
    const light = declarationsOf(":root")!;
    const dark = declarationsOf(".dark")!;
    expect(light).toEqual({
      ...Object.fromEntries(themeTable.map(([name, value]) => [name, value])),
      "--radius": "0.5rem",
    });
    expect(dark).toEqual(Object.fromEntries(themeTable.map(([name, , value]) => [name, value])));
  });
});

describe("stringLiteralClasses", () => {
  it.each([
    ["words of string literals", `const a = "p-6 pt-0"; const b = 'flex';`, ["p-6", "pt-0", "flex"]],
    ["template literals across lines", "const a = `h-10\n w-10`;", ["h-10", "w-10"]],
    ["no comments or identifiers", `// a block of the table\n/* "fixed" */ const table = 1;`, []],
    ["an apostrophe in prose is not a string", `<p>It's a block</p>\nconst a = "grid";`, ["grid"]],
    ["escaped quotes stay inside", `const a = "a\\"b c";`, ['a\\"b', "c"]],
  ])("%s", (_, source, expected) => {
    expect(stringLiteralClasses(source)).toEqual(expected);
  });
});
