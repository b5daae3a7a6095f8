import * as HoverCardPrimitive from "@radix-ui/react-hover-card";
import { forwardRef, useCallback, type ComponentPropsWithoutRef, type ComponentRef } from "react";

import { mergeClassNames } from "./merge-class-names";
import { isLoneText } from "./slot";

export function HoverCard({
  openDelay = 700,
  closeDelay = 300,
  ...props
}: ComponentPropsWithoutRef<typeof HoverCardPrimitive.Root>) {
  return <HoverCardPrimitive.Root openDelay={openDelay} closeDelay={closeDelay} {...props} />;
}
HoverCard.displayName = "HoverCard";

// An anchor without an address unless the caller gives one, so it is no
// keyboard stop: the card opens on pointing.
export const HoverCardTrigger = forwardRef<
  ComponentRef<typeof HoverCardPrimitive.Trigger>,
  ComponentPropsWithoutRef<typeof HoverCardPrimitive.Trigger>
>((props, ref) => {
  if (props.asChild && isLoneText(props.children)) return null;
  return <HoverCardPrimitive.Trigger ref={ref} {...props} />;
});
HoverCardTrigger.displayName = "HoverCardTrigger";

// The card's text stays selectable where it stands. The primitive switches
// the card's selection on only while a pointer is pressed in it; rendered in
// place, inside a screen that allows no selection, the card would then fall
// back to "none" on release and the browser would drop the selection just
// made. The element that positions the card is the primitive's own, so the
// setting goes there, where the card inherits it.
function keepTextSelectable(card: HTMLDivElement | null) {
  const positioned = card?.parentElement;
  if (!positioned) return;
  positioned.style.setProperty("user-select", "text");
  positioned.style.setProperty("-webkit-user-select", "text");
}

// No portal: the card is rendered next to its trigger, so it inherits the
// text size of its surroundings.
export const HoverCardContent = forwardRef<
  ComponentRef<typeof HoverCardPrimitive.Content>,
  ComponentPropsWithoutRef<typeof HoverCardPrimitive.Content>
>(({ className, side = "bottom", align = "center", sideOffset = 4, ...props }, ref) => {
  const cardRef = useCallback(
    (card: HTMLDivElement | null) => {
      keepTextSelectable(card);
      if (typeof ref === "function") ref(card);
      else if (ref) ref.current = card;
    },
    [ref],
  );
  return (
    <HoverCardPrimitive.Content
      ref={cardRef}
      side={side}
      align={align}
      sideOffset={sideOffset}
      className={mergeClassNames(
        "z-50 w-64 rounded-md border bg-popover p-4 text-popover-foreground shadow-md outline-none data-[state=open]:animate-in data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=open]:fade-in-0 data-[state=closed]:zoom-out-95 data-[state=open]:zoom-in-95 data-[side=bottom]:slide-in-from-top-2 data-[side=left]:slide-in-from-right-2 data-[side=right]:slide-in-from-left-2 data-[side=top]:slide-in-from-bottom-2",
        className,
      )}
      {...props}
    />
  );
});
HoverCardContent.displayName = "HoverCardContent";
