#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teachers' window in a session that names no runtime folder and no
# message bus (only a display, a home, a folder for temporary files and a
# search path), under Xvfb with the openbox window manager, with a question
# file: the file dialog opened and closed (Ctrl+O, Esc), the file opened in
# the editor (Ctrl+E, a stand-in for xdg-open first in the search path), the
# window closed. It ends with status 0 and has written nothing but its own
# settings: no settings of Qt's file dialog, no runtime folder among the
# temporary files. The editor got the file and the session's environment.
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
home=$(mktemp -d) temporary=$(mktemp -d) tools=$(mktemp -d)
trap 'cleanup; rm -rf "$home" "$temporary" "$tools"' EXIT
printf '#!/bin/sh\n{ echo "$1"; echo "${QT_FONT_DPI-unset}"; echo "${DBUS_SESSION_BUS_ADDRESS-unset}"; } >"%s/opened"\n' \
    "$tools" >"$tools/xdg-open"
chmod +x "$tools/xdg-open"

start_virtual_display
env -i DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 HOME="$home" TMPDIR="$temporary" \
    PATH="$tools:/usr/bin:/bin" "$program" "$work/variant1.txt" &
quiz=$!
# The title isolates the file's name (U+2068 … U+2069).
teacher=$(window $'\xe2\x81\xa8variant1.txt\xe2\x81\xa9 — Перевірка тесту з фізики')
xdotool windowactivate --sync "$teacher" 2>/dev/null || true
sleep 0.5
xdotool key ctrl+o
dialog=$(window 'Відкрити файл питань')
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
sleep 0.5
xdotool key Escape
timeout 10 bash -c "while xdotool search --onlyvisible --name '^Відкрити файл питань\$' >/dev/null; do sleep 0.2; done" ||
    { echo "the file dialog did not close"; exit 1; }
xdotool windowactivate --sync "$teacher" 2>/dev/null || true
sleep 0.3
xdotool key ctrl+e
timeout 10 bash -c "until [ -s '$tools/opened' ]; do sleep 0.2; done" ||
    { echo "the editor was not started"; exit 1; }
[ "$(cat "$tools/opened")" = "$(printf '%s\nunset\nunset' "$work/variant1.txt")" ] ||
    { echo "the editor was started so:"; cat "$tools/opened"; exit 1; }
wmctrl -i -c "$teacher"
expect_end_with_status_zero "the teachers' window"

written=$(cd "$home" && find . -mindepth 1 -type f; cd "$temporary" && find . -mindepth 1)
own=./.config/physics-quiz/physics-quiz-teacher.conf
[ -z "$written" ] || [ "$written" = "$own" ] ||
    { echo "written in the home or the temporary folder besides $own:"; echo "$written"; exit 1; }
echo "teachers' window in a clean environment: only its own settings written, the editor in the session's environment"
