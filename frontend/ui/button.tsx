import { forwardRef, type ButtonHTMLAttributes } from "react";

import { buttonClassNames, type ButtonSize, type ButtonVariant } from "./button-class-names";
import { mergeClassNames } from "./merge-class-names";
import { Slot } from "./slot";

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant | null;
  size?: ButtonSize | null;
  // Lends the button's look, handlers and reference to its single child
  // element (a link, say) instead of rendering a button of its own.
  asChild?: boolean;
}

// Sets no `type`: a caller inside a form decides what the button does there.
export const Button = forwardRef<HTMLButtonElement, ButtonProps>(
  ({ variant, size, asChild = false, className, ...props }, ref) => {
    const Element = asChild ? Slot : "button";
    return <Element ref={ref} className={mergeClassNames(buttonClassNames({ variant, size, className }))} {...props} />;
  },
);
Button.displayName = "Button";
