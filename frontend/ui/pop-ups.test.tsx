import { act, fireEvent, render, screen } from "@testing-library/react";
import { createRef, type ComponentType, type ReactNode } from "react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";

import {
  AlertDialog,
  AlertDialogAction,
  AlertDialogCancel,
  AlertDialogContent,
  AlertDialogDescription,
  AlertDialogFooter,
  AlertDialogHeader,
  AlertDialogOverlay,
  AlertDialogPortal,
  AlertDialogTitle,
  AlertDialogTrigger,
} from "./alert-dialog";
import { Button } from "./button";
import { buttonClassNames } from "./button-class-names";
import { HoverCard, HoverCardContent, HoverCardTrigger } from "./hover-card";
import { Tooltip, TooltipContent, TooltipProvider, TooltipTrigger } from "./tooltip";

beforeAll(() => {
  // jsdom measures nothing; the positioning code only needs the observer to exist.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };
});

afterEach(() => vi.useRealTimers());

function openDialog(footer: ReactNode = null) {
  return render(
    <AlertDialog defaultOpen>
      <AlertDialogTrigger>Open</AlertDialogTrigger>
      <AlertDialogContent data-testid="content">
        <AlertDialogHeader data-testid="header">
          <AlertDialogTitle data-testid="title">Title</AlertDialogTitle>
          <AlertDialogDescription data-testid="description">Text</AlertDialogDescription>
        </AlertDialogHeader>
        <AlertDialogFooter data-testid="footer">
          <AlertDialogCancel data-testid="cancel">Cancel</AlertDialogCancel>
          {footer}
        </AlertDialogFooter>
      </AlertDialogContent>
    </AlertDialog>,
  );
}

describe("pop-up blocks", () => {
  it("carry display names equal to their names", () => {
    const blocks: Record<string, { displayName?: string }> = {
      TooltipProvider,
      Tooltip,
      TooltipTrigger,
      TooltipContent,
      HoverCard,
      HoverCardTrigger,
      HoverCardContent,
      AlertDialog,
      AlertDialogTrigger,
      AlertDialogPortal,
      AlertDialogOverlay,
      AlertDialogContent,
      AlertDialogHeader,
      AlertDialogFooter,
      AlertDialogTitle,
      AlertDialogDescription,
      AlertDialogAction,
      AlertDialogCancel,
    };
    for (const [name, block] of Object.entries(blocks)) expect(block.displayName, name).toBe(name);
  });

  it("render the tooltip's and the hover card's parts in place, with their class lists and references", () => {
    const refs = {
      tooltipTrigger: createRef<HTMLButtonElement>(),
      tooltip: createRef<HTMLDivElement>(),
      card: createRef<HTMLDivElement>(),
      cardTrigger: createRef<HTMLAnchorElement>(),
    };
    render(
      <div data-testid="place">
        <TooltipProvider>
          <Tooltip defaultOpen>
            <TooltipTrigger ref={refs.tooltipTrigger}>Trigger</TooltipTrigger>
            <TooltipContent ref={refs.tooltip} data-testid="tooltip" className="px-4">
              Label
            </TooltipContent>
          </Tooltip>
        </TooltipProvider>
        <HoverCard defaultOpen>
          <HoverCardTrigger ref={refs.cardTrigger}>Info</HoverCardTrigger>
          <HoverCardContent ref={refs.card} data-testid="card">
            Card
          </HoverCardContent>
        </HoverCard>
      </div>,
    );
    const place = screen.getByTestId("place");
    const tooltip = screen.getByTestId("tooltip");
    const card = screen.getByTestId("card");
    expect(place.contains(tooltip) && place.contains(card)).toBe(true);
    expect(tooltip.className).toBe(
      "z-50 overflow-hidden rounded-md border bg-popover py-1.5 text-sm text-popover-foreground shadow-md animate-in fade-in-0 zoom-in-95 data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=closed]:zoom-out-95 data-[side=bottom]:slide-in-from-top-2 data-[side=left]:slide-in-from-right-2 data-[side=right]:slide-in-from-left-2 data-[side=top]:slide-in-from-bottom-2 px-4",
    );
    expect(card.className).toBe(
      "z-50 w-64 rounded-md border bg-popover p-4 text-popover-foreground shadow-md outline-none data-[state=open]:animate-in data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=open]:fade-in-0 data-[state=closed]:zoom-out-95 data-[state=open]:zoom-in-95 data-[side=bottom]:slide-in-from-top-2 data-[side=left]:slide-in-from-right-2 data-[side=right]:slide-in-from-left-2 data-[side=top]:slide-in-from-bottom-2",
    );
    expect(refs.tooltip.current).toBe(tooltip);
    expect(refs.card.current).toBe(card);
    expect(refs.tooltipTrigger.current?.tagName).toBe("BUTTON");
    expect(refs.tooltipTrigger.current?.getAttribute("data-state")).toBe("instant-open");
    expect(refs.cardTrigger.current?.tagName).toBe("A");
    expect(refs.cardTrigger.current?.hasAttribute("href")).toBe(false);
  });

  it("mount the dialog's overlay and content at the end of the body, with their class lists and references", () => {
    const content = createRef<HTMLDivElement>();
    const overlay = createRef<HTMLDivElement>();
    render(
      <AlertDialog defaultOpen>
        <AlertDialogPortal>
          <AlertDialogOverlay ref={overlay} data-testid="own-overlay">
            <span>never shown</span>
          </AlertDialogOverlay>
        </AlertDialogPortal>
        <AlertDialogContent ref={content} data-testid="content">
          <AlertDialogTitle>Title</AlertDialogTitle>
          <AlertDialogDescription>Text</AlertDialogDescription>
          <AlertDialogCancel>Cancel</AlertDialogCancel>
        </AlertDialogContent>
      </AlertDialog>,
    );
    const element = screen.getByTestId("content");
    expect(content.current).toBe(element);
    expect(element.parentElement).toBe(document.body);
    expect(element.getAttribute("role")).toBe("alertdialog");
    expect(element.getAttribute("tabindex")).toBe("-1");
    expect(element.getAttribute("aria-labelledby")).toBe(screen.getByText("Title").id);
    expect(element.getAttribute("aria-describedby")).toBe(screen.getByText("Text").id);
    const overlays = document.querySelectorAll("body > div.fixed.inset-0");
    expect(overlays).toHaveLength(2);
    expect(overlay.current).toBe(screen.getByTestId("own-overlay"));
    expect(overlay.current?.childNodes).toHaveLength(0);
    expect(overlays[1].className).toBe(
      "fixed inset-0 z-50 bg-background/80 backdrop-blur-sm data-[state=open]:animate-in data-[state=closed]:animate-out data-[state=closed]:fade-out-0 data-[state=open]:fade-in-0",
    );
    expect(overlays[1].compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
  });

  it("give the dialog's parts their elements and class lists, with the focus on the cancel button", () => {
    openDialog(
      <AlertDialogAction data-testid="action" className="w-full">
        Go
      </AlertDialogAction>,
    );
    const part = (id: string) => screen.getByTestId(id);
    expect([
      part("header").className,
      part("footer").className,
      part("title").className,
      part("description").className,
    ]).toEqual([
      "flex flex-col space-y-2 text-center sm:text-left",
      "flex flex-col-reverse sm:flex-row sm:justify-end sm:space-x-2",
      "text-lg font-semibold",
      "text-sm text-muted-foreground",
    ]);
    expect([part("title").tagName, part("description").tagName]).toEqual(["H2", "P"]);
    expect(part("action").className).toBe(`${buttonClassNames()} w-full`);
    expect(part("cancel").className).toBe(`${buttonClassNames({ variant: "outline" })} mt-2 sm:mt-0`);
    expect([part("action").getAttribute("type"), part("cancel").getAttribute("type")]).toEqual(["button", "button"]);
    expect(part("cancel")).toBe(document.activeElement);
    expect(screen.getByRole("button", { name: "Open", hidden: true })).toMatchObject({ type: "button" });
  });

  it("leave the dialog open when an action's handler prevents the default", () => {
    openDialog(<AlertDialogAction onClick={(event) => event.preventDefault()}>Stay</AlertDialogAction>);
    fireEvent.click(screen.getByRole("button", { name: "Stay" }));
    expect(screen.getByRole("alertdialog").getAttribute("data-state")).toBe("open");
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });

  it("only report a change when the caller owns the open state", () => {
    const changes: boolean[] = [];
    render(
      <AlertDialog open onOpenChange={(open) => changes.push(open)}>
        <AlertDialogContent>
          <AlertDialogTitle>Title</AlertDialogTitle>
          <AlertDialogDescription>Text</AlertDialogDescription>
          <AlertDialogCancel>Cancel</AlertDialogCancel>
        </AlertDialogContent>
      </AlertDialog>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(changes).toEqual([false]);
    expect(screen.getByRole("alertdialog").getAttribute("data-state")).toBe("open");
  });
});

describe("tooltips under one provider", () => {
  // jsdom lays nothing out, so there is no corridor to the label to cross:
  // leaving a trigger closes its tooltip at once.
  function renderTwo() {
    render(
      <TooltipProvider disableHoverableContent>
        {["first", "second"].map((name) => (
          <Tooltip key={name}>
            <TooltipTrigger>{name}</TooltipTrigger>
            <TooltipContent>{`${name} label`}</TooltipContent>
          </Tooltip>
        ))}
      </TooltipProvider>,
    );
    const trigger = (name: string) => screen.getByRole("button", { name });
    return { trigger, state: (name: string) => trigger(name).getAttribute("data-state") };
  }
  const advance = (ms: number) => act(() => void vi.advanceTimersByTime(ms));

  it("never shows two labels; the next one within 300 ms opens at once, and later with the delay again", () => {
    vi.useFakeTimers();
    const { trigger, state } = renderTwo();
    fireEvent.pointerMove(trigger("first"));
    advance(700);
    expect(state("first")).toBe("delayed-open");

    act(() => trigger("second").focus());
    expect([state("first"), state("second")]).toEqual(["closed", "instant-open"]);

    act(() => trigger("second").blur());
    expect(state("second")).toBe("closed");
    advance(299);
    fireEvent.pointerLeave(trigger("first"));
    fireEvent.pointerMove(trigger("first"));
    expect(state("first")).toBe("instant-open");

    fireEvent.pointerLeave(trigger("first"));
    advance(300);
    fireEvent.pointerMove(trigger("second"));
    expect(state("second")).toBe("closed");
    advance(700);
    expect(state("second")).toBe("delayed-open");
  });
});

describe("composition errors", () => {
  const misplaced: { name: string; element: ReactNode; message: string }[] = [
    {
      name: "Tooltip without a provider",
      element: (
        <Tooltip>
          <TooltipTrigger>t</TooltipTrigger>
        </Tooltip>
      ),
      message: "`Tooltip` must be used within `TooltipProvider`",
    },
    {
      name: "TooltipTrigger outside Tooltip",
      element: (
        <TooltipProvider>
          <TooltipTrigger>t</TooltipTrigger>
        </TooltipProvider>
      ),
      message: "`TooltipTrigger` must be used within `Tooltip`",
    },
    {
      name: "TooltipContent outside Tooltip",
      element: (
        <TooltipProvider>
          <TooltipContent>t</TooltipContent>
        </TooltipProvider>
      ),
      message: "`TooltipContent` must be used within `Tooltip`",
    },
    {
      name: "HoverCardTrigger outside HoverCard",
      element: <HoverCardTrigger>t</HoverCardTrigger>,
      message: "`HoverCardTrigger` must be used within `HoverCard`",
    },
    {
      name: "HoverCardContent outside HoverCard",
      element: <HoverCardContent>t</HoverCardContent>,
      message: "`HoverCardContent` must be used within `HoverCard`",
    },
    {
      name: "AlertDialogTrigger outside AlertDialog",
      element: <AlertDialogTrigger>t</AlertDialogTrigger>,
      message: "`AlertDialogTrigger` must be used within `AlertDialog`",
    },
    {
      name: "AlertDialogContent outside AlertDialog",
      element: <AlertDialogContent>t</AlertDialogContent>,
      message: "`AlertDialogContent` must be used within `AlertDialog`",
    },
    {
      name: "AlertDialogTitle outside AlertDialog",
      element: <AlertDialogTitle>t</AlertDialogTitle>,
      message: "`AlertDialogTitle` must be used within `AlertDialog`",
    },
    {
      name: "AlertDialogAction outside AlertDialog",
      element: <AlertDialogAction>t</AlertDialogAction>,
      message: "`AlertDialogAction` must be used within `AlertDialog`",
    },
    {
      name: "AlertDialogCancel outside AlertDialogContent",
      element: (
        <AlertDialog>
          <AlertDialogCancel>t</AlertDialogCancel>
        </AlertDialog>
      ),
      message: "`AlertDialogCancel` must be used within `AlertDialogContent`",
    },
  ];
  it.each(misplaced)("$name", ({ element, message }) => {
    const quiet = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => render(element)).toThrow(message);
    quiet.mockRestore();
  });
});

describe("asChild with a text child renders nothing", () => {
  const lenders: { name: string; Wrap: ComponentType<{ children: ReactNode }> }[] = [
    { name: "Button", Wrap: ({ children }) => <Button asChild>{children}</Button> },
    {
      name: "TooltipTrigger",
      Wrap: ({ children }) => (
        <TooltipProvider>
          <Tooltip>
            <TooltipTrigger asChild>{children}</TooltipTrigger>
          </Tooltip>
        </TooltipProvider>
      ),
    },
    {
      name: "HoverCardTrigger",
      Wrap: ({ children }) => (
        <HoverCard>
          <HoverCardTrigger asChild>{children}</HoverCardTrigger>
        </HoverCard>
      ),
    },
    {
      name: "AlertDialogTrigger",
      Wrap: ({ children }) => (
        <AlertDialog>
          <AlertDialogTrigger asChild>{children}</AlertDialogTrigger>
        </AlertDialog>
      ),
    },
  ];
  it.each(lenders)("$name", ({ Wrap }) => {
    const { container } = render(<Wrap>just text</Wrap>);
    expect(container.innerHTML).toBe("");
  });

  it("AlertDialogAction and AlertDialogCancel", () => {
    openDialog(
      <>
        <AlertDialogAction asChild>text</AlertDialogAction>
        <AlertDialogCancel asChild>{"more text"}</AlertDialogCancel>
      </>,
    );
    expect(screen.getByTestId("footer").textContent).toBe("Cancel");
  });
});
