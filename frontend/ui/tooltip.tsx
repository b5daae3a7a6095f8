import * as TooltipPrimitive from "@radix-ui/react-tooltip";
import { forwardRef, useCallback, useState, type ComponentPropsWithoutRef, type ComponentRef } from "react";

import { mergeClassNames } from "./merge-class-names";
import { isLoneText } from "./slot";

export function TooltipProvider({
  delayDuration = 700,
  skipDelayDuration = 300,
  disableHoverableContent = false,
  ...props
}: ComponentPropsWithoutRef<typeof TooltipPrimitive.Provider>) {
  return (
    <TooltipPrimitive.Provider
      delayDuration={delayDuration}
      skipDelayDuration={skipDelayDuration}
      disableHoverableContent={disableHoverableContent}
      {...props}
    />
  );
}
TooltipProvider.displayName = "TooltipProvider";

// The root keeps its own open flag unless the caller passes `open`. The flag
// is handed to the primitive as a controlled value on purpose: left to itself
// the primitive announces an opening only after the render, and a label still
// fading out from its last closing takes that announcement for another
// tooltip's and closes its own tooltip again at once. A controlled value
// cannot be closed by a notice sent before the opening has taken effect.
export function Tooltip({
  open: openProp,
  defaultOpen = false,
  onOpenChange,
  ...props
}: ComponentPropsWithoutRef<typeof TooltipPrimitive.Root>) {
  const [ownOpen, setOwnOpen] = useState(defaultOpen);
  const callerOwnsOpen = openProp !== undefined;
  const reportOpenChange = useCallback(
    (open: boolean) => {
      if (!callerOwnsOpen) setOwnOpen(open);
      onOpenChange?.(open);
    },
    [callerOwnsOpen, onOpenChange],
  );
  return (
    <TooltipPrimitive.Root open={callerOwnsOpen ? openProp : ownOpen} onOpenChange={reportOpenChange} {...props} />
  );
}
Tooltip.displayName = "Tooltip";

export const TooltipTrigger = forwardRef<
  ComponentRef<typeof TooltipPrimitive.Trigger>,
  ComponentPropsWithoutRef<typeof TooltipPrimitive.Trigger>
>((props, ref) => {
  if (props.asChild && isLoneText(props.children)) return null;
  return <TooltipPrimitive.Trigger ref={ref} {...props} />;
});
TooltipTrigger.displayName = "TooltipTrigger";

// No portal: the label is rendered next to its trigger and positioned over
// the page from there.
export const TooltipContent = forwardRef<
  ComponentRef<typeof TooltipPrimitive.Content>,
  ComponentPropsWithoutRef<typeof TooltipPrimitive.Content>
>(({ className, side = "top", align = "center", sideOffset = 4, ...props }, ref) => (
  <TooltipPrimitive.Content
    ref={ref}
    side={side}
    align={align}
    sideOffset={sideOffset}
    className={mergeClassNames(
      "z-50 overflow-hidden rounded-md border bg-popover px-3 py-1.5 text-sm text-popover-foreground shadow-md animate-in fade-in-0 zoom-in-95 data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=closed]:zoom-out-95 data-[side=bottom]:slide-in-from-top-2 data-[side=left]:slide-in-from-right-2 data-[side=right]:slide-in-from-left-2 data-[side=top]:slide-in-from-bottom-2",
      className,
    )}
    {...props}
  />
));
TooltipContent.displayName = "TooltipContent";
