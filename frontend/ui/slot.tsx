import { Slot as RadixSlot } from "@radix-ui/react-slot";
import { Children, forwardRef, type HTMLAttributes, type ReactNode } from "react";

// With asChild a block lends itself to its one child element. A lone piece of
// text has no element to take the block's attributes, so the block renders
// nothing rather than failing the whole screen (the slot primitive throws).
export function isLoneText(children: ReactNode): boolean {
  const pieces = Children.toArray(children);
  return pieces.length === 1 && (typeof pieces[0] === "string" || typeof pieces[0] === "number");
}

export const Slot = forwardRef<HTMLElement, HTMLAttributes<HTMLElement>>((props, ref) =>
  isLoneText(props.children) ? null : <RadixSlot ref={ref} {...props} />,
);
Slot.displayName = "Slot";
