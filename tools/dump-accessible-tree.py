#!/usr/bin/python3
"""Prints the accessible tree of a running program as a screen reader sees it
over AT-SPI (the interface Orca uses): role, name, description, the states
that matter, tables' sizes, actions and text.

    dump-accessible-tree.py [--app Veltrane] [--timeout 20] [--json]
                            [--act "column 1, row 1=Press"] ...

Start the game first with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (or with a
screen reader running). The script waits, up to the timeout, for the program
to show a window on the AT-SPI bus. Each --act finds the cell whose name
begins with the given words, triggers the named action on it as a screen
reader would, and waits for the name of that cell to change; the events it
heard are printed before the tree.

Exits with 0, or 2 when the program or the cell never appeared, or the
change never came.
"""

import argparse
import json
import sys
import time

import pyatspi
from gi.repository import GLib

STATES = {
    pyatspi.STATE_FOCUSABLE: "focusable",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_SHOWING: "showing",
    pyatspi.STATE_ACTIVE: "active",
    pyatspi.STATE_MANAGES_DESCENDANTS: "manages-descendants",
    pyatspi.STATE_READ_ONLY: "read-only",
}
EVENTS = [
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:state-changed:focused",
    "focus:",
]
TEXT_SHOWN = 400  # characters of a text object


class Failure(Exception):
    pass


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def find_app(name, deadline):
    """The application with the name, once it shows a window."""
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clearCache()
        for app in desktop:
            if app is not None and app.name == name and app.childCount > 0:
                return app
        if time.monotonic() > deadline:
            raise Failure(f"no application named {name!r} showed a window on the AT-SPI bus")
        pump_events()
        time.sleep(0.05)  # between polls of the condition, not a wait for it


def describe(acc):
    """One object as a dictionary, children included."""
    node = {"role": acc.getRoleName(), "name": acc.name or ""}
    if acc.description:
        node["description"] = acc.description
    states = acc.getState()
    shown = [word for state, word in STATES.items() if states.contains(state)]
    if shown:
        node["states"] = shown
    try:
        table = acc.queryTable()
        node["rows"], node["columns"] = table.nRows, table.nColumns
    except NotImplementedError:
        pass
    try:
        action = acc.queryAction()
        node["actions"] = [
            {"name": action.getName(i), "description": action.getDescription(i)}
            for i in range(action.nActions)
        ]
    except NotImplementedError:
        pass
    try:
        text = acc.queryText()
        node["text"] = text.getText(0, min(text.characterCount, TEXT_SHOWN))
    except NotImplementedError:
        pass
    children = [describe(child) for child in acc if child is not None]
    if children:
        node["children"] = children
    return node


def print_tree(node, depth=0):
    line = "  " * depth + f"[{node['role']}] {node['name']!r}"
    if "rows" in node:
        line += f" {node['rows']} x {node['columns']}"
    if node.get("states"):
        line += " (" + ", ".join(node["states"]) + ")"
    print(line)
    pad = "  " * (depth + 2)
    if "description" in node:
        print(pad + "description: " + node["description"].replace("\n", " | "))
    for action in node.get("actions", []):
        print(pad + f"action {action['name']!r}: {action['description']}")
    if node.get("text"):
        print(pad + "text: " + node["text"].replace("\n", " | "))
    for child in node.get("children", []):
        print_tree(child, depth + 1)


def find_cell(root, prefix):
    def walk(acc):
        if acc.getRole() == pyatspi.ROLE_TABLE_CELL and (acc.name or "").startswith(prefix + ","):
            return acc
        for child in acc:
            found = child is not None and walk(child)
            if found:
                return found
        return None

    cell = walk(root)
    if cell is None:
        raise Failure(f"no cell named {prefix!r}")
    return cell


def act(app, request, deadline):
    """Triggers an action on a cell and waits until its name has changed;
    returns the events heard meanwhile."""
    prefix, _, action_name = request.rpartition("=")
    cell = find_cell(app, prefix)
    action = cell.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        raise Failure(f"{cell.name!r} offers {names}, not {action_name!r}")
    before = cell.name
    heard = []
    changed = []

    def listen(event):
        source = event.source
        source.clearCache()  # the name may have changed since it was read
        name = source.name or ""
        heard.append({"type": event.type, "source": name, "detail": event.detail1})
        if event.type.startswith("object:property-change:accessible-name") \
                and name.startswith(prefix + ",") and name != before:
            changed.append(name)
            pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(listen, *EVENTS)
    GLib.timeout_add(max(1, int((deadline - time.monotonic()) * 1000)), give_up)
    GLib.idle_add(lambda: action.doAction(names.index(action_name)) and False)
    pyatspi.Registry.start()
    pump_events()  # the other squares of the same press, already on their way
    pyatspi.Registry.deregisterEventListener(listen, *EVENTS)
    if not changed:
        raise Failure(f"{before!r} did not change after {action_name!r}")
    return {"cell": before, "action": action_name, "events": heard}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--app", default="Veltrane", help="the application's name on the bus")
    parser.add_argument("--timeout", type=float, default=20, help="seconds to wait in all")
    parser.add_argument("--json", action="store_true", help="print JSON instead of text")
    parser.add_argument("--act", action="append", default=[], metavar="CELL=ACTION")
    args = parser.parse_args()

    deadline = time.monotonic() + args.timeout
    try:
        app = find_app(args.app, deadline)
        acts = [act(app, request, deadline) for request in args.act]
        app.clearCache()
        tree = describe(app)
    except Failure as failure:
        print(f"dump-accessible-tree: {failure}", file=sys.stderr)
        return 2

    if args.json:
        json.dump({"acts": acts, "tree": tree}, sys.stdout, indent=1)
        print()
        return 0
    for done in acts:
        print(f"{done['action']} on {done['cell']!r}:")
        for event in done["events"]:
            print(f"  {event['type']} {event['source']!r} {event['detail']}")
    print_tree(tree)
    return 0


if __name__ == "__main__":
    sys.exit(main())
