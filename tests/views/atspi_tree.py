#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# Prints the accessible tree of the running Hourglide as a screen reader sees it over AT-SPI, one
# node a line: role, name, description and "checked", separated by tabs. With a button name as
# argument it then presses that button through its accessibility action, waits for the tree to
# change, prints a line "---" and the tree again.
import sys
import time

import pyatspi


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


def dump(app):
    for node in nodes(app):
        checked = pyatspi.STATE_CHECKED in node.getState().getStates()
        print("%s\t%s\t%s\t%s" % (node.getRoleName(), clean(node.name), clean(node.description),
                                  "checked" if checked else ""))


def press(app, name):
    for node in nodes(app):
        if node.getRoleName() == "push button" and node.name == name:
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
    dump(app)
    if len(sys.argv) > 1:
        before = sum(1 for _ in nodes(app))
        if not press(app, sys.argv[1]):
            print("no button %r to press" % sys.argv[1], file=sys.stderr)
            return 1
        deadline = time.time() + 10
        while time.time() < deadline and sum(1 for _ in nodes(app)) == before:
            time.sleep(0.1)
        print("---")
        dump(app)
    return 0


sys.exit(main())
