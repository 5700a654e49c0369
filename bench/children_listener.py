# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks the accessibility bus for the events of children added and removed,
as a screen reader does, so that the program sends them. Needs
/usr/bin/python3 with pyatspi."""

import pyatspi

pyatspi.Registry.registerEventListener(lambda _event: None, "object:children-changed")
print("listening", flush=True)
pyatspi.Registry.start()
