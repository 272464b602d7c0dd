"""Reads the running program as a screen reader does, through AT-SPI: prints the accessible tree
of both windows, checks that each box and menu item has a name and a description, that the hidden
label labels the input box, and what a screen reader finds once a typed line has been answered.
Argument: the X window id of the main window. Exit code 0 when every check holds."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

window_id = sys.argv[1]
failures = []
events = []


def check(condition, message):
    if not condition:
        failures.append(message)


def pump(seconds, until=lambda: False):
    """Handles AT-SPI events for at most the given time, or until the condition holds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        if until():
            return True
        time.sleep(0.02)
    return until()


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_program():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "olvin" and app.childCount > 0:
            return app
    return None


def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def print_tree(node, depth=0):
    line = "  " * depth + f"[{node.getRoleName()}] {node.name!r}"
    if node.description:
        line += f" - {node.description!r}"
    if labels_of(node):
        line += f" (labelled by {labels_of(node)!r})"
    print(line)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            print_tree(child, depth + 1)


def named(role, name):
    for node in walk(program):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def focused_text():
    for node in walk(program):
        if node.getRoleName() == "text" and node.getState().contains(pyatspi.STATE_FOCUSED):
            return node.name
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=True)


def on_event(event):
    if event.source is not None and event.source.name:
        events.append((event.type, event.source.name, str(event.any_data)))


pyatspi.Registry.registerEventListener(on_event, "object:text-changed:insert", "focus:")

program = None
if not pump(20, lambda: find_program() is not None):
    print("FAIL: the program never showed on the accessibility bus", file=sys.stderr)
    sys.exit(1)
program = find_program()
print("== The main window as it opens")
print_tree(program)

texts = [node for node in walk(program) if node.getRoleName() == "text"]
check(len(texts) == 2, f"two text boxes expected, found {len(texts)}")
for node in texts:
    check(node.name != "", "a text box has no name")
    check(node.description != "", f"the text box {node.name!r} has no description")
message = named("text", "Your message")
reply = named("text", "Olvin's reply")
check(message is not None, "no input box named 'Your message'")
check(reply is not None, "no output pane named 'Olvin's reply'")
if message is not None:
    check(labels_of(message) == ["Type here and press enter."],
          f"the input box is labelled by {labels_of(message)!r}")
    check(message.getState().contains(pyatspi.STATE_EDITABLE), "the input box is not editable")
if reply is not None:
    check(not reply.getState().contains(pyatspi.STATE_EDITABLE), "the output pane is editable")
items = [node for node in walk(program) if node.getRoleName() == "menu item"]
check([node.name for node in items] == ["About", "www.example.com", "olvin@example.com", "Exit",
                                        "Help"], f"menu items {[node.name for node in items]!r}")
for node in items:
    check(node.description != "", f"the menu item {node.name!r} has no description")

if message is not None and reply is not None:
    # A line typed and answered, as a user does it: the keys go where the focus is.
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    check(pump(5, lambda: focused_text() == "Your message"),
          f"the focus is on {focused_text()!r} when the window is first active")
    subprocess.run(["xdotool", "type", "--delay", "30", "hi"], check=True)
    keys("Return")
    answered = pump(15, lambda: reply.queryText().getText(0, -1) == "Hi there!")
    check(answered, f"no reply: the pane holds {reply.queryText().getText(0, -1)!r}")
    pump(0.3)
    inserted = "".join(data for kind, name, data in events
                       if kind.startswith("object:text-changed:insert") and name == "Olvin's reply")
    print("== After 'hi' and Enter")
    print(f"focus: {focused_text()!r}")
    print(f"Olvin's reply holds {reply.queryText().getText(0, -1)!r}, caret at "
          f"{reply.queryText().caretOffset}")
    print(f"text inserted into Olvin's reply, in events: {inserted!r}")
    check(focused_text() == "Your message", f"the focus moved to {focused_text()!r}")
    check(message.queryText().getText(0, -1) == "", "the input box is not empty after the turn")
    # Tab takes a screen reader to the reply, from its first line.
    events.clear()
    keys("Tab")
    check(pump(5, lambda: focused_text() == "Olvin's reply"), "Tab did not reach Olvin's reply")
    check(reply.queryText().caretOffset == 0, "the reply is not read from its start")
    print(f"after Tab, focus events: {[e[1] for e in events if e[0].startswith('focus')]!r}")
    keys("shift+Tab")
    check(pump(5, lambda: focused_text() == "Your message"), "Shift+Tab did not come back")

    # Help from the keyboard: F10, the arrow to Help, Enter; Escape comes back.
    keys("F10", "Right", "Return")
    check(pump(5, lambda: named("text", "Help text") is not None and focused_text() == "Help text"),
          "the help window's text did not take the focus")
    help_text = named("text", "Help text")
    print("== With the help window shown")
    print_tree(program)
    check(help_text is not None and help_text.description != "", "the help text has no description")
    keys("Escape")
    check(pump(5, lambda: focused_text() == "Your message"),
          f"Escape in the help window left the focus on {focused_text()!r}")

for failure in failures:
    print(f"FAIL: {failure}", file=sys.stderr)
sys.exit(1 if failures else 0)
