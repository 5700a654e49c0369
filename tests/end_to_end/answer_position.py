#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints where the first answer of the test window is on the screen, as
"X Y" (its centre), read from the program's own accessibility tree: the
answer is found wherever the window lays it out, whatever the number of
answers. Arguments: the address of the accessibility bus and the caption of
the variant chooser, whose group is passed over. Prints nothing and ends
with status 1 when the window shows no answer."""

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


def main():
    bus, chooser = sys.argv[1], sys.argv[2]
    pending = children(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    while pending:
        name, path = pending.pop(0)
        inside = children(bus, name, path)
        buttons = [child for child in inside if role(bus, *child) == ROLE_RADIO_BUTTON]
        if buttons and accessible_name(bus, name, path) != chooser:
            reply = call(bus, name, buttons[0][1], "org.a11y.atspi.Component.GetExtents",
                         "uint32:0")  # on the screen
            x, y, width, height = (int(value) for value in re.findall(r"int32\s+(-?\d+)", reply))
            print(x + width // 2, y + height // 2)
            return 0
        pending.extend(inside)
    return 1


if __name__ == "__main__":
    sys.exit(main())
