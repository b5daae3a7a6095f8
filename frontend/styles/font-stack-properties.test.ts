// @vitest-environment node
import postcss from "postcss";
import { describe, expect, it } from "vitest";

import { FontStackCollection } from "./font-stack-properties";

async function build(css: string) {
  const collection = new FontStackCollection();
  const result = await postcss([collection.postcssPlugin()]).process(css, { from: undefined });
  return { css: result.css, stacks: collection.manifest().stacks };
}

const familiesOf = (stacks: Awaited<ReturnType<typeof build>>["stacks"]) =>
  stacks.map((stack) => stack.families.map((family) => `${family.kind}:${family.name}`));

describe("font stacks as custom properties", () => {
  it.each([
    {
      name: "a stack becomes a property whose fallback is the stack as written",
      css: `p { font-family: ui-sans-serif, system-ui, "Segoe UI", Noto Sans, sans-serif }`,
      out: `p { font-family: var(--vantaroks-font-0, ui-sans-serif, system-ui, "Segoe UI", Noto Sans, sans-serif) }`,
      stacks: [["system:ui-sans-serif", "system:system-ui", "named:Segoe UI", "named:Noto Sans", "generic:sans-serif"]],
    },
    {
      name: "a family declared by @font-face is the build's own, the rule itself untouched",
      css: `@font-face { font-family: "Brand Face"; src: url(brand.woff2) }
p { font-family: "Brand Face", Arial, sans-serif }`,
      out: `@font-face { font-family: "Brand Face"; src: url(brand.woff2) }
p { font-family: var(--vantaroks-font-0, "Brand Face", Arial, sans-serif) }`,
      stacks: [["face:Brand Face", "named:Arial", "generic:sans-serif"]],
    },
    {
      name: "a family written with escapes is the family they decode to, written back as it stands",
      css: String.raw`p { font-family: "\5FAE\8F6F\96C5\9ED1", Font\ Awesome, \4E oto Sans, sans-serif }`,
      out: String.raw`p { font-family: var(--vantaroks-font-0, "\5FAE\8F6F\96C5\9ED1", Font\ Awesome, \4E oto Sans, sans-serif) }`,
      stacks: [["named:微软雅黑", "named:Font Awesome", "named:Noto Sans", "generic:sans-serif"]],
    },
    {
      name: "an @font-face family is the build's own however each rule writes it",
      css: String.raw`@font-face { font-family: Brand\ Face; src: url(brand.woff2) }
p { font-family: "Brand Face", Arial, sans-serif }`,
      out: String.raw`@font-face { font-family: Brand\ Face; src: url(brand.woff2) }
p { font-family: var(--vantaroks-font-0, "Brand Face", Arial, sans-serif) }`,
      stacks: [["face:Brand Face", "named:Arial", "generic:sans-serif"]],
    },
    {
      name: "a generic name is a keyword whatever its case",
      css: `p { font-family: Menlo, MonoSpace }`,
      out: `p { font-family: var(--vantaroks-font-0, Menlo, MonoSpace) }`,
      stacks: [["named:Menlo", "generic:MonoSpace"]],
    },
    {
      name: "a comment holding a semicolon, and a string after it, stay where they are",
      css: `p { content: "a; font-family: x"; font-family: /* one; two */ Arial, "Times; New" }
q::after { content: "font-family: Arial, serif;" }`,
      out: `p { content: "a; font-family: x"; font-family: /* one; two */ var(--vantaroks-font-0, Arial, "Times; New") }
q::after { content: "font-family: Arial, serif;" }`,
      stacks: [["named:Arial", "named:Times; New"]],
    },
    {
      name: "a quoted generic name is a family, and the same stack twice is one property",
      css: `a { font-family: "serif", monospace } b { font-family: "serif",monospace }`,
      out: `a { font-family: var(--vantaroks-font-0, "serif", monospace) } b { font-family: var(--vantaroks-font-0, "serif",monospace) }`,
      stacks: [["named:serif", "generic:monospace"]],
    },
    {
      name: "keywords and functions are left as written",
      css: `a { font-family: inherit } b { font-family: var(--mine) } c { font-family: "a" "b" }`,
      out: `a { font-family: inherit } b { font-family: var(--mine) } c { font-family: "a" "b" }`,
      stacks: [],
    },
  ])("$name", async ({ css, out, stacks }) => {
    const built = await build(css);
    expect(built.css).toBe(out);
    expect(familiesOf(built.stacks)).toEqual(stacks);
  });

  it("keeps each family as the stylesheet writes it, for the host to write back", async () => {
    const { stacks } = await build(`p { font-family: 'Helvetica Neue',  Noto   Sans, "Segoe UI" }`);
    expect(stacks[0].families.map((family) => family.css)).toEqual(["'Helvetica Neue'", "Noto   Sans", '"Segoe UI"']);
    expect(stacks[0].families.map((family) => family.name)).toEqual(["Helvetica Neue", "Noto Sans", "Segoe UI"]);
  });
});
