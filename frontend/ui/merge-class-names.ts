import { clsx, type ClassValue } from "clsx";
import { extendTailwindMerge } from "tailwind-merge";

import { customBackgroundNames } from "../styles/custom-backgrounds";

export type { ClassValue };

// Without this the resolver would read "bg-wiggle" as a background colour and
// let it knock out "bg-zinc-950" (or the reverse); they are images and stack.
const resolveConflicts = extendTailwindMerge({
  // Results are remembered by joined input; 500 is the resolver's own default,
  // stated so a library upgrade cannot change it behind our back.
  cacheSize: 500,
  extend: {
    classGroups: {
      "bg-image": [{ bg: [...customBackgroundNames] }],
    },
  },
});

// Joins the block's own classes and the caller's, in that order; a later class
// replaces an earlier one of the same property group.
export function mergeClassNames(...inputs: ClassValue[]): string {
  return resolveConflicts(clsx(inputs));
}
