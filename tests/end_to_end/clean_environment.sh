#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program in a session that names no runtime folder and no message
# bus (a clean environment with only a display, a home, a folder for
# temporary files and a search path), under Xvfb with the openbox window
# manager: it comes up, is closed, ends with status 0, and has written
# nothing: no runtime folder among the temporary files, nothing in the home
# folder, and no message bus started (a dbus-launch first in the search path
# would say so).
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
home=$(mktemp -d) temporary=$(mktemp -d) tools=$(mktemp -d)
trap 'cleanup; rm -rf "$home" "$temporary" "$tools"' EXIT
printf '#!/bin/sh\ntouch "%s/dbus-launch-ran"\nexit 1\n' "$tools" >"$tools/dbus-launch"
chmod +x "$tools/dbus-launch"

start_virtual_display
(cd "$work" && exec env -i DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 HOME="$home" \
    TMPDIR="$temporary" PATH="$tools:/usr/bin:/bin" "$program") &
quiz=$!
registration=$(window 'Реєстрація')
# The accessibility bridge and the bus are looked for once the loop runs.
wait_until "the program waiting for input" waits_for_input
wmctrl -i -c "$registration"
expect_end_with_status_zero "the program"

[ ! -e "$tools/dbus-launch-ran" ] || { echo "a message bus was started (dbus-launch ran)"; exit 1; }
written=$(cd "$home" && find . -mindepth 1; cd "$temporary" && find . -mindepth 1)
[ -z "$written" ] || { echo "written in the home or the temporary folder:"; echo "$written"; exit 1; }
echo "clean environment: no runtime folder, no message bus, nothing written, exit status 0"
