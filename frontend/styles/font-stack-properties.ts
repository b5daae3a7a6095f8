import { writeFileSync } from "node:fs";

import type { PluginCreator } from "postcss";
import valueParser from "postcss-value-parser";
import type { Plugin as VitePlugin } from "vite";

import { decodeCssString, decodeCssWords } from "./css-escapes";

// Each font stack of the stylesheet is written as a custom property with the
// whole stack as its fallback:
//
//   font-family: var(--vantaroks-font-0, ui-sans-serif, system-ui, ..., sans-serif);
//
// The stylesheet itself is served exactly as built. A host that knows the
// machine's fonts defines the property with the families the web engine can
// find there: the fonts chosen stay the same, and the engine no longer asks
// the system's font matcher, for every text size and weight, about families
// that are not there. Without that definition (another engine, the
// development server, a host still reading its fonts) the stack as written
// applies. The host learns the stacks from the manifest the build writes
// beside, never from the stylesheet.

// What the host may do with a family of a stack.
//   generic: a generic family (the engine maps it to a font of its own): kept.
//   system:  a system family such as system-ui, which some engines resolve to
//            the desktop's font and others look up as a name: the host
//            decides by the engine it runs.
//   face:    declared by an @font-face rule of the build: kept.
//   named:   a family the machine has or not.
export type FamilyKind = "generic" | "system" | "face" | "named";

export interface StackFamily {
  // The family as the engine matches it: unquoted, escapes decoded, words
  // joined by one space.
  name: string;
  // The family as the stylesheet writes it, to be written back as it stands.
  css: string;
  kind: FamilyKind;
}

export interface FontStack {
  property: string;
  families: StackFamily[];
}

export interface FontStackManifest {
  stacks: FontStack[];
}

// Generic families are CSS keywords, and only unquoted: "serif" in quotes names
// a family called serif.
const genericFamilies = new Set([
  "serif",
  "sans-serif",
  "monospace",
  "cursive",
  "fantasy",
  "math",
  "emoji",
  "fangsong",
]);
const systemFamilies = new Set(["system-ui", "ui-serif", "ui-sans-serif", "ui-monospace", "ui-rounded"]);
const wideKeywords = new Set(["inherit", "initial", "unset", "revert", "revert-layer"]);

export const propertyPrefix = "--vantaroks-font-";

// Keywords, generic family names among them, and the names @font-face rules
// declare match without regard to ASCII case, and only ASCII case:
// toLowerCase() alone would also fold letters such as the Kelvin sign, which
// CSS keeps apart.
function asciiLowercase(text: string): string {
  return text.replace(/[A-Z]/g, (letter) => letter.toLowerCase());
}

const isUnquoted = (family: Omit<StackFamily, "kind">) => !family.css.startsWith('"') && !family.css.startsWith("'");

// A stack's families as written, or nothing where the value is not a plain
// list of families (a keyword such as inherit, a function such as var()).
// The parser splits the list; each family's name is then read from its text
// as CSS reads it, escapes decoded (css-escapes.ts).
function familiesOf(value: string): Omit<StackFamily, "kind">[] | undefined {
  const families: Omit<StackFamily, "kind">[] = [];
  let quoted: valueParser.StringNode | undefined;
  let words = false;
  // The family's first and last nodes other than whitespace and comments:
  // its text runs from one to the other.
  let first: valueParser.Node | undefined;
  let last: valueParser.Node | undefined;
  const close = () => {
    if (!first || !last) return false;
    const css = value.slice(first.sourceIndex, last.sourceEndIndex);
    const name = quoted ? decodeCssString(quoted.value) : decodeCssWords(css)?.join(" ");
    if (!name) return false;
    families.push({ name, css });
    quoted = undefined;
    words = false;
    first = last = undefined;
    return true;
  };
  for (const node of valueParser(value).nodes) {
    if (node.type === "div" && node.value === ",") {
      if (!close()) return undefined;
      continue;
    }
    if (node.type === "comment" || node.type === "space") continue;
    if (node.type === "word" && quoted === undefined) words = true;
    else if (node.type === "string" && quoted === undefined && !words) quoted = node;
    else return undefined;
    first ??= node;
    last = node;
  }
  if (!close()) return undefined;
  if (families.length === 1 && isUnquoted(families[0]) && wideKeywords.has(asciiLowercase(families[0].name)))
    return undefined;
  return families;
}

function kindOf(family: Omit<StackFamily, "kind">, faces: Set<string>): FamilyKind {
  const keyword = asciiLowercase(family.name);
  if (faces.has(keyword)) return "face";
  if (isUnquoted(family) && genericFamilies.has(keyword)) return "generic";
  if (isUnquoted(family) && systemFamilies.has(keyword)) return "system";
  return "named";
}

// The stacks of every stylesheet the build processes, one property for each
// different stack, and the families @font-face rules declare.
export class FontStackCollection {
  private readonly properties = new Map<string, { property: string; families: Omit<StackFamily, "kind">[] }>();
  private readonly faces = new Set<string>();

  readonly postcssPlugin: PluginCreator<void> = Object.assign(
    () => ({
      postcssPlugin: "vantaroks-font-stack-properties",
      AtRule: {
        "font-face": (rule: import("postcss").AtRule) => {
          rule.walkDecls(/^font-family$/i, (declaration) => {
            const families = familiesOf(declaration.value);
            if (families?.length === 1) this.faces.add(asciiLowercase(families[0].name));
          });
        },
      },
      Declaration: {
        "font-family": (declaration: import("postcss").Declaration) => {
          const parent = declaration.parent;
          if (parent?.type === "atrule" && (parent as import("postcss").AtRule).name.toLowerCase() === "font-face")
            return;
          if (declaration.value.startsWith("var(" + propertyPrefix)) return;
          const families = familiesOf(declaration.value);
          if (!families) return;
          const key = families.map((family) => family.css).join(",");
          let entry = this.properties.get(key);
          if (!entry) {
            entry = { property: `${propertyPrefix}${this.properties.size}`, families };
            this.properties.set(key, entry);
          }
          declaration.value = `var(${entry.property}, ${declaration.value.trim()})`;
        },
      },
    }),
    { postcss: true as const },
  );

  manifest(): FontStackManifest {
    return {
      stacks: [...this.properties.values()].map(({ property, families }) => ({
        property,
        families: families.map((family) => ({ ...family, kind: kindOf(family, this.faces) })),
      })),
    };
  }
}

// Writes the manifest where the host's build asks for it
// (VANTAROKS_FONT_STACKS_FILE), once the build has processed every
// stylesheet. The manifest is never part of the served files.
export function fontStackManifestWriter(collection: FontStackCollection): VitePlugin {
  return {
    name: "vantaroks-font-stack-manifest",
    apply: "build",
    closeBundle() {
      const file = process.env.VANTAROKS_FONT_STACKS_FILE;
      if (file) writeFileSync(file, JSON.stringify(collection.manifest(), null, 2) + "\n");
    },
  };
}
