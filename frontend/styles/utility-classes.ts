// Every utility class the page may use. The stylesheet is generated for
// exactly these (plus whatever the components use, which must be a subset),
// so blocks that a later screen composes find their classes already defined.
export const utilityClasses: readonly string[] = [
  // Position
  "fixed", "absolute", "relative",
  "inset-0", "top-0", "right-0", "bottom-0", "left-0", "left-[50%]", "top-[50%]",
  "z-50",
  // Display and flex
  "flex", "inline-flex", "grid",
  "flex-col", "flex-col-reverse", "sm:flex-row",
  "flex-1", "items-center",
  "justify-center", "justify-between", "sm:justify-end",
  "overflow-hidden", "select-none",
  // Spacing
  "mx-auto", "mt-2", "sm:mt-0",
  "p-2", "p-4", "p-6", "px-3", "px-4", "px-8", "py-1", "py-1.5", "py-2", "py-6", "pt-0",
  "gap-2", "gap-4",
  "space-y-1", "space-y-1.5", "space-y-2", "sm:space-x-2",
  // Size
  "h-9", "h-10", "h-11", "h-1/2", "h-full", "h-screen",
  "w-10", "w-64", "w-4/5", "w-full", "md:w-full", "max-w-lg",
  // Borders and corners
  "border", "border-input", "rounded-lg", "sm:rounded-lg", "rounded-md", "rounded-t-lg",
  // Background colours
  "bg-background", "bg-background/80", "bg-card", "bg-destructive", "bg-popover",
  "bg-primary", "bg-secondary", "bg-[#0F172A]", "bg-zinc-950",
  "hover:bg-accent", "hover:bg-destructive/90", "hover:bg-primary/90", "hover:bg-secondary/80",
  // Background images
  "bg-hero-top", "bg-hero-bottom", "bg-wiggle",
  // Text colours
  "text-card-foreground", "text-destructive-foreground", "text-foreground",
  "text-muted-foreground", "text-popover-foreground", "text-primary",
  "text-primary-foreground", "text-secondary", "text-secondary-foreground",
  "hover:text-accent-foreground",
  // Typography
  "text-xs", "text-sm", "text-lg", "text-2xl", "text-4xl",
  "font-medium", "font-semibold", "font-bold",
  "leading-none", "tracking-tight", "uppercase", "text-center", "sm:text-left",
  "underline-offset-4", "hover:underline",
  // Shadows
  "shadow-sm", "shadow-md", "shadow-lg",
  // Outline and focus ring
  "outline", "outline-none", "focus-visible:outline-none",
  "ring-offset-background", "focus-visible:ring-2", "focus-visible:ring-ring",
  "focus-visible:ring-offset-2",
  // Filters and transforms
  "backdrop-blur-sm", "translate-x-[-50%]", "translate-y-[-50%]",
  // Transitions
  "transition-colors", "duration-200",
  // State
  "disabled:pointer-events-none", "disabled:opacity-50",
  // Enter and exit animations
  "animate-in", "fade-in-0", "zoom-in-95",
  "data-[state=open]:animate-in", "data-[state=closed]:animate-out",
  "data-[state=open]:fade-in-0", "data-[state=closed]:fade-out-0",
  "data-[state=open]:zoom-in-95", "data-[state=closed]:zoom-out-95",
  "data-[side=bottom]:slide-in-from-top-2", "data-[side=left]:slide-in-from-right-2",
  "data-[side=right]:slide-in-from-left-2", "data-[side=top]:slide-in-from-bottom-2",
  "data-[state=open]:slide-in-from-left-1/2", "data-[state=open]:slide-in-from-top-[48%]",
  "data-[state=closed]:slide-out-to-left-1/2", "data-[state=closed]:slide-out-to-top-[48%]",
];
