import * as AlertDialogPrimitive from "@radix-ui/react-alert-dialog";
import {
  createContext,
  forwardRef,
  useContext,
  type ComponentPropsWithoutRef,
  type ComponentRef,
  type HTMLAttributes,
} from "react";

import { buttonClassNames } from "./button-class-names";
import { mergeClassNames } from "./merge-class-names";
import { isLoneText } from "./slot";

// The primitive reports a misplaced part under its own dialog names; a caller
// of these blocks should read the names they wrote.
const WithinAlertDialog = createContext(false);

function useWithinAlertDialog(block: string) {
  if (!useContext(WithinAlertDialog)) throw new Error(`\`${block}\` must be used within \`AlertDialog\``);
}

// Always modal: the primitive has no other mode.
export function AlertDialog(props: ComponentPropsWithoutRef<typeof AlertDialogPrimitive.Root>) {
  return (
    <WithinAlertDialog.Provider value={true}>
      <AlertDialogPrimitive.Root {...props} />
    </WithinAlertDialog.Provider>
  );
}
AlertDialog.displayName = "AlertDialog";

export const AlertDialogTrigger = forwardRef<
  ComponentRef<typeof AlertDialogPrimitive.Trigger>,
  ComponentPropsWithoutRef<typeof AlertDialogPrimitive.Trigger>
>((props, ref) => {
  useWithinAlertDialog("AlertDialogTrigger");
  if (props.asChild && isLoneText(props.children)) return null;
  return <AlertDialogPrimitive.Trigger ref={ref} {...props} />;
});
AlertDialogTrigger.displayName = "AlertDialogTrigger";

// Mounts each child at the end of the body while the dialog is open or its
// exit animation runs; the body's "dark" class reaches it there.
export function AlertDialogPortal(props: ComponentPropsWithoutRef<typeof AlertDialogPrimitive.Portal>) {
  useWithinAlertDialog("AlertDialogPortal");
  return <AlertDialogPrimitive.Portal {...props} />;
}
AlertDialogPortal.displayName = "AlertDialogPortal";

export const AlertDialogOverlay = forwardRef<
  ComponentRef<typeof AlertDialogPrimitive.Overlay>,
  ComponentPropsWithoutRef<typeof AlertDialogPrimitive.Overlay>
>(({ className, children: _children, ...props }, ref) => {
  useWithinAlertDialog("AlertDialogOverlay");
  return (
    <AlertDialogPrimitive.Overlay
      ref={ref}
      className={mergeClassNames(
        "fixed inset-0 z-50 bg-background/80 backdrop-blur-sm data-[state=open]:animate-in data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=open]:fade-in-0",
        className,
      )}
      {...props}
    />
  );
});
AlertDialogOverlay.displayName = "AlertDialogOverlay";

// Brings its own portal and overlay, so a caller places only the content.
export const AlertDialogContent = forwardRef<
  ComponentRef<typeof AlertDialogPrimitive.Content>,
  ComponentPropsWithoutRef<typeof AlertDialogPrimitive.Content>
>(({ className, ...props }, ref) => {
  useWithinAlertDialog("AlertDialogContent");
  return (
    <AlertDialogPortal>
      <AlertDialogOverlay />
      <AlertDialogPrimitive.Content
        ref={ref}
        className={mergeClassNames(
          "fixed left-[50%] top-[50%] z-50 grid w-full max-w-lg translate-x-[-50%] translate-y-[-50%] gap-4 border bg-background p-6 shadow-lg duration-200 data-[state=open]:animate-in data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=open]:fade-in-0 data-[state=closed]:zoom-out-95 data-[state=open]:zoom-in-95 data-[state=closed]:slide-out-to-left-1/2 data-[state=closed]:slide-out-to-top-[48%] data-[state=open]:slide-in-from-left-1/2 data-[state=open]:slide-in-from-top-[48%] sm:rounded-lg md:w-full",
          className,
        )}
        {...props}
      />
    </AlertDialogPortal>
  );
});
AlertDialogContent.displayName = "AlertDialogContent";

export function AlertDialogHeader({ className, ...props }: HTMLAttributes<HTMLDivElement>) {
  return <div className={mergeClassNames("flex flex-col space-y-2 text-center sm:text-left", className)} {...props} />;
}
AlertDialogHeader.displayName = "AlertDialogHeader";

export function AlertDialogFooter({ className, ...props }: HTMLAttributes<HTMLDivElement>) {
  return (
    <div
      className={mergeClassNames("flex flex-col-reverse sm:flex-row sm:justify-end sm:space-x-2", className)}
      {...props}
    />
  );
}
AlertDialogFooter.displayName = "AlertDialogFooter";

export const AlertDialogTitle = forwardRef<
  ComponentRef<typeof AlertDialogPrimitive.Title>,
  ComponentPropsWithoutRef<typeof AlertDialogPrimitive.Title>
>(({ className, ...props }, ref) => {
  useWithinAlertDialog("AlertDialogTitle");
  return (
    <AlertDialogPrimitive.Title ref={ref} className={mergeClassNames("text-lg font-semibold", className)} {...props} />
  );
});
AlertDialogTitle.displayName = "AlertDialogTitle";

export const AlertDialogDescription = forwardRef<
  ComponentRef<typeof AlertDialogPrimitive.Description>,
  ComponentPropsWithoutRef<typeof AlertDialogPrimitive.Description>
>(({ className, ...props }, ref) => {
  useWithinAlertDialog("AlertDialogDescription");
  return (
    <AlertDialogPrimitive.Description
      ref={ref}
      className={mergeClassNames("text-sm text-muted-foreground", className)}
      {...props}
    />
  );
});
AlertDialogDescription.displayName = "AlertDialogDescription";

// Runs the caller's click handler, then closes the dialog unless the handler
// prevented the default action.
export const AlertDialogAction = forwardRef<
  ComponentRef<typeof AlertDialogPrimitive.Action>,
  ComponentPropsWithoutRef<typeof AlertDialogPrimitive.Action>
>(({ className, ...props }, ref) => {
  useWithinAlertDialog("AlertDialogAction");
  if (props.asChild && isLoneText(props.children)) return null;
  return (
    <AlertDialogPrimitive.Action ref={ref} className={mergeClassNames(buttonClassNames(), className)} {...props} />
  );
});
AlertDialogAction.displayName = "AlertDialogAction";

// Takes the focus when the dialog opens.
export const AlertDialogCancel = forwardRef<
  ComponentRef<typeof AlertDialogPrimitive.Cancel>,
  ComponentPropsWithoutRef<typeof AlertDialogPrimitive.Cancel>
>(({ className, ...props }, ref) => {
  // Outside AlertDialogContent the primitive already names the right parent.
  if (props.asChild && isLoneText(props.children)) return null;
  return (
    <AlertDialogPrimitive.Cancel
      ref={ref}
      className={mergeClassNames(buttonClassNames({ variant: "outline" }), "mt-2 sm:mt-0", className)}
      {...props}
    />
  );
});
AlertDialogCancel.displayName = "AlertDialogCancel";
