#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers
"""Find a push button by its text in a running program through the accessibility bus (AT-SPI) and
print its centre on the screen ("X Y"), or press it with --press.

usage: press.py [--app NAME] [--press] [--timeout SECONDS] TEXT
exit: 0 found (and pressed), 2 not found within the timeout.
"""
import argparse
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

ap = argparse.ArgumentParser()
ap.add_argument("--app", default="hourglide", help="a part of the program's name on the bus, any case")
ap.add_argument("--press", action="store_true", help="run the button's action instead of printing where it is")
ap.add_argument("--timeout", type=float, default=10)
ap.add_argument("text")
args = ap.parse_args()


def showing(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


def find(node, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == args.text and showing(node):
            return node
        for i in range(node.get_child_count()):
            hit = find(node.get_child_at_index(i), depth + 1)
            if hit:
                return hit
    except gi.repository.GLib.Error:
        return None
    return None


end = time.monotonic() + args.timeout
while time.monotonic() < end:
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or args.app.lower() not in (app.get_name() or "").lower():
            continue
        button = find(app)
        if button:
            if args.press:
                button.do_action(0)
            else:
                box = button.get_extents(Atspi.CoordType.SCREEN)
                print(box.x + box.width // 2, box.y + box.height // 2)
            sys.exit(0)
    time.sleep(0.3)
desktop = Atspi.get_desktop(0)
names = [(desktop.get_child_at_index(i).get_name() or "?") for i in range(desktop.get_child_count())]
print("press.py: no showing button %r in %r (programs: %s)" % (args.text, args.app, ", ".join(names)), file=sys.stderr)
sys.exit(2)
