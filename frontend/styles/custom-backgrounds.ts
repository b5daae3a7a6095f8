// The names of the background-image utilities of our own. The page's class
// merge needs only the names; the images themselves live in look-plugin.ts,
// which the build alone loads.
export const customBackgroundNames = ["hero-top", "hero-bottom", "wiggle"] as const;

export type CustomBackground = (typeof customBackgroundNames)[number];
