import type { Config } from "tailwindcss";

import { lookPlugin } from "./styles/look-plugin";
import { stringLiteralClasses } from "./styles/string-literal-classes";
import { utilityClasses } from "./styles/utility-classes";

// Colours are HSL triples in CSS variables (styles/index.css), so a class can
// add an alpha ("bg-background/80") to the same variable.
const themeColour = (name: string) => `hsl(var(--${name}))`;
const withForeground = (name: string) => ({
  DEFAULT: themeColour(name),
  foreground: themeColour(`${name}-foreground`),
});

export default {
  content: {
    relative: true,
    // index.html is read for its body class "dark", without which the dark
    // scheme's variables would be left out.
    files: [
      "./index.html",
      "./**/*.{ts,tsx}",
      "!./node_modules/**",
      "!./tests/**",
      "!./**/*.test.{ts,tsx}",
      "!./*.config.ts",
      "!./styles/**",
    ],
    extract: { ts: stringLiteralClasses, tsx: stringLiteralClasses },
  },
  safelist: [...utilityClasses],
  theme: {
    screens: {
      sm: "640px",
      md: "768px",
    },
    extend: {
      colors: {
        border: themeColour("border"),
        input: themeColour("input"),
        ring: themeColour("ring"),
        background: themeColour("background"),
        foreground: themeColour("foreground"),
        primary: withForeground("primary"),
        secondary: withForeground("secondary"),
        destructive: withForeground("destructive"),
        muted: withForeground("muted"),
        accent: withForeground("accent"),
        popover: withForeground("popover"),
        card: withForeground("card"),
      },
      borderRadius: {
        lg: "var(--radius)",
        md: "calc(var(--radius) - 2px)",
      },
      fontFamily: {
        sans: [
          "ui-sans-serif",
          "system-ui",
          "-apple-system",
          "BlinkMacSystemFont",
          '"Segoe UI"',
          "Roboto",
          '"Helvetica Neue"',
          "Arial",
          '"Noto Sans"',
          "sans-serif",
          '"Apple Color Emoji"',
          '"Segoe UI Emoji"',
          '"Segoe UI Symbol"',
          '"Noto Color Emoji"',
        ],
      },
    },
  },
  plugins: [lookPlugin],
} satisfies Config;
