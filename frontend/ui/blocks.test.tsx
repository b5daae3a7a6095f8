import { fireEvent, render, screen } from "@testing-library/react";
import { createRef, type ComponentType, type RefAttributes } from "react";
import { describe, expect, it, vi } from "vitest";

import { Button } from "./button";
import { buttonClassNames } from "./button-class-names";
import { Card, CardContent, CardDescription, CardFooter, CardHeader, CardTitle } from "./card";

type Block = ComponentType<
  { className?: string; children?: string; "data-testid"?: string } & RefAttributes<HTMLElement>
> & {
  displayName?: string;
};

const blocks: { name: string; Block: Block; tag: string; classes: string }[] = [
  {
    name: "Card",
    Block: Card as Block,
    tag: "DIV",
    classes: "rounded-lg border bg-card text-card-foreground shadow-sm",
  },
  { name: "CardHeader", Block: CardHeader as Block, tag: "DIV", classes: "flex flex-col space-y-1.5 p-6" },
  {
    name: "CardTitle",
    Block: CardTitle as Block,
    tag: "H3",
    classes: "text-2xl font-semibold leading-none tracking-tight",
  },
  { name: "CardDescription", Block: CardDescription as Block, tag: "P", classes: "text-sm text-muted-foreground" },
  { name: "CardContent", Block: CardContent as Block, tag: "DIV", classes: "p-6 pt-0" },
  { name: "CardFooter", Block: CardFooter as Block, tag: "DIV", classes: "flex items-center p-6 pt-0" },
  { name: "Button", Block: Button as Block, tag: "BUTTON", classes: buttonClassNames() },
];

describe("building blocks", () => {
  it.each(blocks)(
    "$name renders its element with its class list, name and reference",
    ({ name, Block, tag, classes }) => {
      const ref = createRef<HTMLElement>();
      render(
        <Block ref={ref} data-testid="block">
          text
        </Block>,
      );
      const element = screen.getByTestId("block");
      expect(element.tagName).toBe(tag);
      expect(element.className).toBe(classes);
      expect(element.textContent).toBe("text");
      expect(ref.current).toBe(element);
      expect(Block.displayName).toBe(name);
    },
  );

  const callerClasses: { name: string; Block: Block; className: string; expected: string }[] = [
    { name: "CardContent p-4 replaces p-6 and pt-0", Block: CardContent as Block, className: "p-4", expected: "p-4" },
    {
      name: "CardContent px-8 keeps p-6 and pt-0",
      Block: CardContent as Block,
      className: "px-8",
      expected: "p-6 pt-0 px-8",
    },
    {
      name: "Card keeps mx-auto w-4/5 beside its own",
      Block: Card as Block,
      className: "mx-auto w-4/5",
      expected: "rounded-lg border bg-card text-card-foreground shadow-sm mx-auto w-4/5",
    },
  ];
  it.each(callerClasses)("$name", ({ Block, className, expected }) => {
    render(<Block className={className} data-testid="block" />);
    expect(screen.getByTestId("block").className).toBe(expected);
  });
});

describe("Button", () => {
  const classListOf = (element: HTMLElement) => element.className.split(" ");

  it("sets no type of its own and passes other attributes through", () => {
    render(
      <Button disabled aria-label="Withdraw">
        Withdraw
      </Button>,
    );
    const button = screen.getByRole("button", { name: "Withdraw" });
    expect(button.hasAttribute("type")).toBe(false);
    expect((button as HTMLButtonElement).disabled).toBe(true);
  });

  it.each([
    { name: "a caller's height replaces the size's", className: "h-9", present: "h-9", absent: "h-10" },
    { name: "a caller's width is added", className: "w-full", present: "w-full", absent: undefined },
  ])("$name", ({ className, present, absent }) => {
    render(<Button className={className}>Go</Button>);
    const classes = classListOf(screen.getByRole("button"));
    expect(classes).toContain(present);
    if (absent) expect(classes).not.toContain(absent);
  });

  it("with an unknown or null variant has no colours of its own", () => {
    render(
      <>
        <Button variant={"primary" as never}>unknown</Button>
        <Button variant={null}>none</Button>
      </>,
    );
    for (const button of screen.getAllByRole("button")) {
      expect(button.className).toBe(buttonClassNames({ variant: null }));
      expect(classListOf(button).some((name) => name.startsWith("bg-"))).toBe(false);
    }
  });

  it("asChild lends classes, handlers and reference to its one child", () => {
    const order: string[] = [];
    const buttonRef = createRef<HTMLButtonElement>();
    const linkRef = createRef<HTMLAnchorElement>();
    render(
      <Button asChild ref={buttonRef} variant="link" title="button's" onClick={() => order.push("button")}>
        <a ref={linkRef} href="#site" className="my-link" title="link's" onClick={() => order.push("link")}>
          Site
        </a>
      </Button>,
    );
    const link = screen.getByRole("link", { name: "Site" });
    expect(screen.queryByRole("button")).toBeNull();
    expect(link.className).toBe(`${buttonClassNames({ variant: "link" })} my-link`);
    expect(link.title).toBe("link's");
    fireEvent.click(link);
    expect(order).toEqual(["link", "button"]);
    expect(buttonRef.current).toBe(link);
    expect(linkRef.current).toBe(link);
  });

  it("asChild with a text child renders nothing", () => {
    const { container } = render(<Button asChild>just text</Button>);
    expect(container.innerHTML).toBe("");
  });

  it("asChild with several children fails to render", () => {
    const quiet = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() =>
      render(
        <Button asChild>
          <a href="#one">one</a>
          <a href="#two">two</a>
        </Button>,
      ),
    ).toThrow();
    quiet.mockRestore();
  });
});
