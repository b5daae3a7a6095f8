#!/usr/bin/python3
"""The client's window as assistive technology sees it, for the window tests.

Usage: a11y.py <client pid> <command> [arguments]

  find ROLE NAME     waits for a control of that role and name; prints its
                     description
  press ROLE NAME    waits for it, then does its first action
  click ROLE NAME    waits for it, then clicks the middle of the extents it
                     reports, as a pointer would
  focused [ROLE NAME | nothing]
                     waits for the object with the focus (to be that control,
                     or for no object to have it); prints "ROLE: NAME"
  text PATTERN       waits for an object whose whole text matches the Perl-
                     style regular expression; prints that text
  controls           prints the controls (objects that take the focus or have
                     an action), "ROLE: NAME" a line, in the tree's order
  tree               prints the tree

ROLE is one of the names in ROLES below ("push button", "combo box", ...).
Roles are compared as AT-SPI's values, never as the names the library
prints: those change between its releases (at-spi2-core 2.46 prints
"push button" where later ones print "button"). What this prints names a
role by ROLES too, so the expected texts hold on every release; a role not
in ROLES is printed as the library names it.
Each wait has a deadline (--timeout, seconds). A command that fails says
what was missing and prints the tree it last saw, so a failure in the log
shows what the window held instead.

Debian's bindings live in Debian's own Python, hence the interpreter above
rather than whichever python3 comes first on the PATH.
"""

import argparse
import re
import subprocess
import sys
import time

import pyatspi

# A call into the client waits at most this long (milliseconds): a web
# process that hangs must fail the test, not stall it.
pyatspi.Atspi.set_timeout(5000, 15000)

INTERESTING_STATES = (pyatspi.STATE_FOCUSED, pyatspi.STATE_FOCUSABLE, pyatspi.STATE_MODAL)

Role = pyatspi.Atspi.Role

# The roles the tests name, by the names they write.
ROLES = {
    "push button": Role.PUSH_BUTTON,
    # WebKitGTK's role for a button that opens a dialog (aria-haspopup).
    "combo box": Role.COMBO_BOX,
    "panel": Role.PANEL,
    "alert": Role.ALERT,
    # The web view's own: its scroll view and its document.
    "scroll pane": Role.SCROLL_PANE,
    "document web": Role.DOCUMENT_WEB,
}
ROLE_NAMES = {value: name for name, value in ROLES.items()}


class Missing(Exception):
    """What a command waited for and did not find before its deadline."""


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, depth=0, with_depth=False):
    """The node and everything under it; objects that vanish mid-walk are skipped."""
    yield (node, depth) if with_depth else node
    try:
        children = list(node)
    except Exception:  # noqa: BLE001 - the page changed under us; the next poll sees the new tree
        return
    for child in children:
        if child is not None:
            yield from walk(child, depth + 1, with_depth)


def safely(read, fallback=""):
    try:
        return read()
    except Exception:  # noqa: BLE001 - an object gone since it was listed
        return fallback


def text_of(node):
    def read():
        text = node.queryText()
        return text.getText(0, text.characterCount)

    return safely(read)


def actions_of(node):
    def read():
        action = node.queryAction()
        return [action.getName(i) for i in range(action.nActions)]

    return safely(read, [])


def states_of(node):
    return safely(lambda: set(node.getState().getStates()), set())


def role_value(name):
    try:
        return ROLES[name]
    except KeyError:
        raise SystemExit(f"unknown role {name!r}; the known roles: {', '.join(ROLES)}") from None


def role_name(node):
    return ROLE_NAMES.get(safely(node.getRole, None)) or safely(node.getRoleName)


# The page's scroll view and document take the focus as every web view's do.
WEB_VIEW_ROLES = (ROLES["scroll pane"], ROLES["document web"])


def label(node):
    return f"{role_name(node)}: {safely(lambda: node.name)}"


def is_control(node):
    # WebKit gives every object an empty-named action; a control has a named one.
    return pyatspi.STATE_FOCUSABLE in states_of(node) or any(actions_of(node))


def describe(node):
    line = f"{role_name(node)} {safely(lambda: node.name)!r}"
    description = safely(lambda: node.description)
    if description:
        line += f" description={description!r}"
    states = states_of(node)
    marks = [pyatspi.stateToString(state) for state in INTERESTING_STATES if state in states]
    if marks:
        line += f" [{', '.join(marks)}]"
    text = text_of(node).replace("\ufffc", "").strip()
    if text and text != safely(lambda: node.name):
        line += f" text={text!r}"
    return line


def print_tree(app, out=sys.stderr):
    if app is None:
        print("(the client is not on the accessibility bus)", file=out)
        return
    for node, level in walk(app, with_depth=True):
        print("  " * level + describe(node), file=out)


def wait_for(pid, timeout, found, missing):
    """Polls the client's tree until found(app) gives something other than None."""
    deadline = time.monotonic() + timeout
    app = None
    while True:
        app = application(pid) or app
        result = found(app) if app is not None else None
        if result is not None:
            return result
        if time.monotonic() >= deadline:
            raise Missing(missing, app)
        time.sleep(0.2)


def control(pid, timeout, role, name):
    value = role_value(role)

    def found(app):
        for node in walk(app):
            if safely(node.getRole, None) == value and safely(lambda: node.name) == name:
                return node
        return None

    return wait_for(pid, timeout, found, f"no {role} named {name}")


def run(arguments):
    pid, timeout = arguments.pid, arguments.timeout
    command, rest = arguments.command, arguments.arguments
    if command in ("find", "press", "click") and len(rest) != 2:
        raise SystemExit(f"{command} takes a role and a name")
    if command == "find":
        node = control(pid, timeout, *rest)
        print(safely(lambda: node.description))
    elif command == "press":
        node = control(pid, timeout, *rest)
        if not node.queryAction().doAction(0):
            raise Missing(f"the {rest[0]} named {rest[1]} refused its action", application(pid))
    elif command == "click":
        node = control(pid, timeout, *rest)
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(
            ["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1"],
            check=True,
        )
    elif command == "focused":
        # "nothing": no object holds the focus, as after a Tab past the last
        # control, when GTK takes the focus out of the web view.
        if len(rest) not in (0, 2) and rest != ["nothing"]:
            raise SystemExit("focused takes a role and a name, nothing, or no argument")
        wanted = None if not rest else "nothing" if rest == ["nothing"] else (role_value(rest[0]), rest[1])
        last_seen = ["nothing"]

        # The web view's scroll pane and document hold the focus too, as the
        # focused control's ancestors: the deepest is the one a user is on.
        def found(app):
            focused = [node for node in walk(app) if pyatspi.STATE_FOCUSED in states_of(node)]
            last_seen[0] = label(focused[-1]) if focused else "nothing"
            if wanted is None:
                return last_seen[0] if focused else None
            if wanted == "nothing":
                return last_seen[0] if not focused else None
            node = focused[-1] if focused else None
            on_wanted = node is not None and (safely(node.getRole, None), safely(lambda: node.name)) == wanted
            return last_seen[0] if on_wanted else None

        if wanted is None:
            print(wait_for(pid, timeout, found, "nothing has the focus"))
        else:
            try:
                print(wait_for(pid, timeout, found, ""))
            except Missing as missing:
                raise Missing(f"the focus is on {last_seen[0]}, not on {' '.join(rest)}", missing.args[1]) from None
    elif command == "text":
        pattern = re.compile(rest[0])

        def found(app):
            for node in walk(app):
                text = text_of(node)
                if pattern.fullmatch(text):
                    return text
            return None

        print(wait_for(pid, timeout, found, f"no text matching {rest[0]}"))
    elif command == "controls":
        app = wait_for(pid, timeout, lambda app: app, "no window on the accessibility bus")
        for node in walk(app):
            if is_control(node) and safely(node.getRole, None) not in WEB_VIEW_ROLES:
                print(label(node))
    elif command == "tree":
        print_tree(wait_for(pid, timeout, lambda app: app, "no window on the accessibility bus"), sys.stdout)
    else:
        raise SystemExit(f"unknown command {command}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("pid", type=int)
    parser.add_argument("command")
    parser.add_argument("arguments", nargs="*")
    parser.add_argument("--timeout", type=float, default=60)
    arguments = parser.parse_args()
    try:
        run(arguments)
    except Missing as missing:
        what, app = missing.args
        print(f"{what} (within {arguments.timeout:g} s); the tree seen:", file=sys.stderr)
        print_tree(app)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
