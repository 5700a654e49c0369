#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built program's error dialog for a key that is not a number and holds
# a byte 0, under Xvfb: the dialog shows the whole message, the byte 0 as its
# symbol and what follows it, as the program reads the engine's failures
# whole; OK closes it and the test window stays. The dialog's text is read
# from the program's accessibility tree, as a screen reader reads it.
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
printf -- '-Перше\nа\n*1\0x\n-Друге\nб\n*a\0b\n-Третє\nв\n*1' >"$work/variant1.txt"

start_virtual_display
start_session_bus
start_program
registration=$(window 'Реєстрація')
open_first_variant
# The first key stops at its byte 0 and reads as 1; the second fails.
answer=$("$(dirname "$0")"/accessibility_tree.py "$a11y_bus" first-answer 'Вибір варіанту')
read -r x y <<<"$answer"
xdotool mousemove "$x" "$y" click 1
click "$test" 164 345 # "наступне питання"
dialog=$(window physics-quiz) # the error dialog

texts=$("$(dirname "$0")"/accessibility_tree.py "$a11y_bus" texts)
wanted='"a␀b" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.'
if ! grep -qxF -- "$wanted" <<<"$texts"; then
    echo "the dialog does not show the whole message; it shows:"
    grep -F 'Press OK to ignore' <<<"$texts" || echo "(no error dialog)"
    exit 1
fi
wait_until "the error dialog taking the focus" has_focus "$dialog"
xdotool key Return # OK, the focused button of the dialog in front
wait_until "the dialog closing after OK" is_hidden "$dialog"
xdotool search --onlyvisible --name '^Тест з фізики з теми "Механічний рух"$' >/dev/null ||
    { echo "the test window is gone after OK"; exit 1; }
kill -0 "$quiz" || { echo "the program ended after OK"; exit 1; }
echo "failure dialog: the whole message with its byte 0, closed by OK, the program going on"
