#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# Prints the accessible tree of the running Hourglide as a screen reader sees it over AT-SPI, one
# node a line: role, name, description and "checked", separated by tabs. With a button name as
# argument it then presses that button through its accessibility action, waits for the tree to
# change, prints a line "---" and the tree again. Exits with 77 when pyatspi is missing.
import sys
import time

try:
    import pyatspi
except ImportError:
    print("needs python3-pyatspi", file=sys.stderr)
    sys.exit(77)  # the caller skips


def find_application(timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and "hourglide" in (app.name or "").lower() and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


def nodes(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    for i in range(node.childCount):
        yield from nodes(node.getChildAtIndex(i), depth + 1)


def clean(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


# Every node read once: each property is a round trip over the bus, so the tree is read once for
# printing, counting and finding the button to press.
def snapshot(app):
    return [(node, node.getRoleName(), clean(node.name), clean(node.description),
             pyatspi.STATE_CHECKED in node.getState().getStates()) for node in nodes(app)]


def dump(tree):
    for _, role, name, description, checked in tree:
        print("%s\t%s\t%s\t%s" % (role, name, description, "checked" if checked else ""))


def press(tree, name):
    for node, role, node_name, _, _ in tree:
        if role == "push button" and node_name == name:
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i) in ("Press", "press", "click"):
                    return action.doAction(i)
    return False


def main():
    app = find_application(15)
    if app is None:
        print("no Hourglide on the accessibility bus", file=sys.stderr)
        return 1
    tree = snapshot(app)
    dump(tree)
    if len(sys.argv) > 1:
        if not press(tree, sys.argv[1]):
            print("no button %r to press" % sys.argv[1], file=sys.stderr)
            return 1
        deadline = time.time() + 10
        while time.time() < deadline and sum(1 for _ in nodes(app)) == len(tree):
            time.sleep(0.05)
        print("---")
        dump(snapshot(app))
    return 0


sys.exit(main())
