#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Waits for a program to show a popup menu and prints its items' names, one
a line, as a screen reader hears of them. A popup is not among the children
of its program in the accessibility tree, so it is met in the event that it
comes up. Prints "listening" once the bus knows of the listener; ends with
status 1 when no menu comes up within 20 seconds. Needs /usr/bin/python3
with pyatspi."""

import sys

import pyatspi
from gi.repository import GLib

MENUS = (pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU)
found = []


def on_showing(event):
    if found or not event.detail1 or event.source is None:
        return
    try:
        if event.source.getRole() not in MENUS:
            return
        found.extend(event.source[index].name for index in range(event.source.childCount))
    except GLib.Error:
        return
    pyatspi.Registry.stop()


def give_up():
    pyatspi.Registry.stop()
    return False


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
print("listening", flush=True)
GLib.timeout_add_seconds(20, give_up)
pyatspi.Registry.start()
for name in found:
    print(name)
sys.exit(0 if found else 1)
