// Where a pop-up sits against its trigger, in the browser tests of both
// engines.

export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

// Whether `placed` sits `gap` pixels off the trigger's `side`. Positions are
// rounded to whole pixels, and the trigger may sit on a half.
export function sitsOff(trigger: Box, placed: Box, side: "top" | "bottom", gap: number) {
  const actual = side === "top" ? trigger.y - (placed.y + placed.height) : placed.y - (trigger.y + trigger.height);
  return Math.abs(actual - gap) <= 1;
}
