import { clsx } from "clsx";

const baseClassNames =
  "inline-flex items-center justify-center rounded-md text-sm font-medium ring-offset-background " +
  "transition-colors focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring " +
  "focus-visible:ring-offset-2 disabled:pointer-events-none disabled:opacity-50";

const variantClassNames = {
  default: "bg-primary text-primary-foreground hover:bg-primary/90",
  destructive: "bg-destructive text-destructive-foreground hover:bg-destructive/90",
  outline: "border border-input bg-background hover:bg-accent hover:text-accent-foreground",
  secondary: "bg-secondary text-secondary-foreground hover:bg-secondary/80",
  ghost: "hover:bg-accent hover:text-accent-foreground",
  link: "text-primary underline-offset-4 hover:underline",
} as const;

const sizeClassNames = {
  default: "h-10 px-4 py-2",
  sm: "h-9 rounded-md px-3",
  lg: "h-11 rounded-md px-8",
  icon: "h-10 w-10",
} as const;

export type ButtonVariant = keyof typeof variantClassNames;
export type ButtonSize = keyof typeof sizeClassNames;

export interface ButtonClassOptions {
  variant?: ButtonVariant | null;
  size?: ButtonSize | null;
  class?: string;
  className?: string;
}

// Table values arrive from untyped callers too (JSX spread, data), so the
// lookup takes whatever it is given: null means "none at all", undefined and
// "" fall back to the default, and a key the table lacks adds nothing.
function pick(table: Readonly<Record<string, string>>, value: unknown): string | undefined {
  if (value === null) return undefined;
  if (value === undefined || value === "") return table.default;
  if (typeof value !== "string" && typeof value !== "number" && typeof value !== "boolean") return undefined;
  const key = String(value);
  return Object.hasOwn(table, key) ? table[key] : undefined;
}

// Puts the lists together without resolving conflicts; Button runs the result
// through mergeClassNames, which drops the repeated "rounded-md" of sm and lg.
export function buttonClassNames(options: ButtonClassOptions = {}): string {
  return clsx(
    baseClassNames,
    pick(variantClassNames, options.variant),
    pick(sizeClassNames, options.size),
    options.class,
    options.className,
  );
}
