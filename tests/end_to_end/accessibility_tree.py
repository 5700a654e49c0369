#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the program's own accessibility tree, as a screen reader does.

    accessibility_tree.py BUS first-answer CHOOSER
        prints where the first answer of the test window is on the screen, as
        "X Y" (its centre): found wherever the window lays it out, whatever
        the number of answers; CHOOSER is the caption of the variant chooser,
        whose group is passed over. Ends with status 1 when no answer shows.
    accessibility_tree.py BUS texts
        prints the name of every element, one a line, line feeds in a name as
        "\\n".

BUS is the address of the accessibility bus."""

import re
import subprocess
import sys

ROLE_RADIO_BUTTON = 44  # in the AT-SPI role numbering


def call(bus, destination, path, method, *arguments):
    return subprocess.run(
        ["dbus-send", "--bus=" + bus, "--print-reply=literal", "--dest=" + destination, path,
         method, *arguments], check=True, capture_output=True, text=True, timeout=10).stdout


def children(bus, name, path):
    reply = call(bus, name, path, "org.a11y.atspi.Accessible.GetChildren")
    return re.findall(r"(\S+)\s+(/org/a11y/atspi/accessible/\S+)", reply)


def role(bus, name, path):
    return int(call(bus, name, path, "org.a11y.atspi.Accessible.GetRole").split()[-1])


def accessible_name(bus, name, path):
    reply = call(bus, name, path, "org.freedesktop.DBus.Properties.Get",
                 "string:org.a11y.atspi.Accessible", "string:Name")
    return reply.strip().removeprefix("variant").strip()


def elements(bus):
    """Every element of every program on the bus, parents before children."""
    pending = children(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    while pending:
        element = pending.pop(0)
        inside = children(bus, *element)
        yield element, inside
        pending.extend(inside)


def first_answer(bus, chooser):
    for (name, path), inside in elements(bus):
        buttons = [child for child in inside if role(bus, *child) == ROLE_RADIO_BUTTON]
        if buttons and accessible_name(bus, name, path) != chooser:
            reply = call(bus, name, buttons[0][1], "org.a11y.atspi.Component.GetExtents",
                         "uint32:0")  # on the screen
            x, y, width, height = (int(value) for value in re.findall(r"int32\s+(-?\d+)", reply))
            print(x + width // 2, y + height // 2)
            return 0
    return 1


def texts(bus):
    for element, _ in elements(bus):
        print(accessible_name(bus, *element).replace("\n", "\\n"))
    return 0


def main():
    bus, command = sys.argv[1], sys.argv[2]
    if command == "first-answer":
        return first_answer(bus, sys.argv[3])
    if command == "texts":
        return texts(bus)
    print("unknown command " + command, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
