import plugin from "tailwindcss/plugin";

import type { CustomBackground } from "./custom-backgrounds";

// The wiggle tile goes into a data URL; only the characters that would end or
// break the URL are escaped, so the tile stays readable in the stylesheet.
const wiggleTile =
  "<svg width='52' height='26' viewBox='0 0 52 26' xmlns='http://www.w3.org/2000/svg'>" +
  "<g fill='none' fill-rule='evenodd'><g fill='#94a3b8' fill-opacity='0.09'>" +
  "<path d='M10 10c0-2.21-1.79-4-4-4-3.314 0-6-2.686-6-6h2c0 2.21 1.79 4 4 4 3.314 0 6 2.686 6 6 " +
  "0 2.21 1.79 4 4 4 3.314 0 6 2.686 6 6 0 2.21 1.79 4 4 4v2c-3.314 0-6-2.686-6-6 " +
  "0-2.21-1.79-4-4-4-3.314 0-6-2.686-6-6zm25.464-1.95l8.486 8.486-1.414 1.414-8.486-8.486 1.414-1.414z' />" +
  "</g></g></svg>";

export function percentEncodeTile(svg: string): string {
  return svg.replace(/</g, "%3C").replace(/>/g, "%3E").replace(/#/g, "%23");
}

// Registered as theme background images, so the core utility emits them right
// after the background colours and they set nothing but background-image.
export const customBackgrounds: Record<CustomBackground, string> = {
  "hero-top": "linear-gradient(170deg,rgba(61,90,253,.33) 0%,transparent 80%)",
  "hero-bottom": "radial-gradient(66.82% 66.74% at 53.51% 81.75%,#A855F7 0%,transparent 75%)",
  wiggle: `url("data:image/svg+xml,${percentEncodeTile(wiggleTile)}")`,
};

const animationDuration = ".15s";

function animationFrame(kind: "enter" | "exit") {
  const value = (name: string, unset: string) => `var(--tw-${kind}-${name}, ${unset})`;
  const scale = value("scale", "1");
  return {
    opacity: value("opacity", "1"),
    transform:
      `translate3d(${value("translate-x", "0")}, ${value("translate-y", "0")}, 0) ` +
      `scale3d(${scale}, ${scale}, ${scale}) rotate(${value("rotate", "0")})`,
  };
}

// Starting an animation resets its five values on the element itself, so a
// modifier set on an ancestor never leaks into a nested animated element.
function startAnimation(kind: "enter" | "exit") {
  return {
    animationName: kind,
    animationDuration,
    [`--tw-${kind}-opacity`]: "initial",
    [`--tw-${kind}-scale`]: "initial",
    [`--tw-${kind}-rotate`]: "initial",
    [`--tw-${kind}-translate-x`]: "initial",
    [`--tw-${kind}-translate-y`]: "initial",
  };
}

const negate = (value: string) => `-${value}`;

// Each registration below is emitted after the previous one, which is what
// lets the modifiers override the reset done by animate-in/animate-out and
// lets duration-200 lengthen a plain animate-in.
export const lookPlugin = plugin(
  ({ addUtilities, matchUtilities, theme }) => {
    addUtilities({
      "@keyframes enter": { from: animationFrame("enter") },
      "@keyframes exit": { to: animationFrame("exit") },
      ".animate-in": startAnimation("enter"),
      ".animate-out": startAnimation("exit"),
    });

    matchUtilities(
      {
        "fade-in": (value: string) => ({ "--tw-enter-opacity": value }),
        "fade-out": (value: string) => ({ "--tw-exit-opacity": value }),
      },
      { values: theme("opacity") },
    );
    matchUtilities(
      {
        "zoom-in": (value: string) => ({ "--tw-enter-scale": value }),
        "zoom-out": (value: string) => ({ "--tw-exit-scale": value }),
      },
      { values: theme("scale") },
    );
    matchUtilities(
      {
        "slide-in-from-top": (value: string) => ({ "--tw-enter-translate-y": negate(value) }),
        "slide-in-from-bottom": (value: string) => ({ "--tw-enter-translate-y": value }),
        "slide-in-from-left": (value: string) => ({ "--tw-enter-translate-x": negate(value) }),
        "slide-in-from-right": (value: string) => ({ "--tw-enter-translate-x": value }),
        "slide-out-to-top": (value: string) => ({ "--tw-exit-translate-y": negate(value) }),
        "slide-out-to-bottom": (value: string) => ({ "--tw-exit-translate-y": value }),
        "slide-out-to-left": (value: string) => ({ "--tw-exit-translate-x": negate(value) }),
        "slide-out-to-right": (value: string) => ({ "--tw-exit-translate-x": value }),
      },
      { values: theme("translate") },
    );

    const { DEFAULT: _transitionDefault, ...durations } = theme("transitionDuration") ?? {};
    matchUtilities({ duration: (value: string) => ({ animationDuration: value }) }, { values: durations });
  },
  {
    theme: {
      extend: {
        backgroundImage: customBackgrounds,
      },
    },
  },
);
