#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The error dialogs of keys whose messages run to many lines, on a
# 640x480 screen under Xvfb with the openbox window manager, whose frame
# the offscreen platform of the other tests lacks: the message is shortened
# until the dialog with its title bar and frame lies within the screen, so
# that its title bar, its close box and its buttons can be reached; OK
# closes it.
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
screen_width=640 screen_height=480
# Keys whose messages run to 18, 19, ... 32 lines (line separators), one a
# question: among them are those whose dialog would fit the screen only
# without its title bar (here 24 and 25 lines, of 14 pixels each), for any
# font's height of a line from 10 to 18 pixels.
first=18 last=32
printf -- '-Перше\nа\n*1\n' >"$work/variant1.txt"
for count in $(seq "$first" "$last"); do
    printf -- '-Питання %d\nа\n*%s\n' "$count" "$(printf '\u2028%.0s' $(seq "$count"))"
done >>"$work/variant1.txt"
printf -- '-Останнє\nб\n*1' >>"$work/variant1.txt"

# The frame around the dialog, once the window manager has put one there:
# "left top right bottom title-bar" of the frame on the screen.
framed() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
    [[ $extents == *=* ]] || return 0
    xwininfo -id "$1" | awk -v extents="${extents#*= }" '
        BEGIN { split(extents, frame, ", ") } # left, right, top, bottom
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
        END { print x - frame[1], y - frame[3], x + w + frame[2], y + h + frame[4], frame[3] }'
}

# check_dialog LINES: the dialog in front lies within the screen with its
# frame; OK closes it.
check_dialog() {
    local dialog found left top right bottom title_bar
    dialog=$(window physics-quiz)
    for _ in $(seq 50); do
        found=$(framed "$dialog")
        [ -n "$found" ] && break
        sleep 0.1
    done
    [ -n "$found" ] || { echo "the dialog of $1 lines got no frame"; exit 1; }
    sleep 0.2 # the dialog may still be moved into its place
    read -r left top right bottom title_bar <<<"$(framed "$dialog")"
    [ "$title_bar" -gt 0 ] || { echo "openbox gave the dialog no title bar"; exit 1; }
    if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt "$screen_width" ] ||
        [ "$bottom" -gt "$screen_height" ]; then
        echo "the dialog of $1 lines with its frame, $left,$top to $right,$bottom, does not lie" \
            "within the ${screen_width}x$screen_height screen"
        exit 1
    fi
    echo "the dialog of $1 lines: $left,$top to $right,$bottom"
    xdotool key Return # OK, the focused button of the dialog in front
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^physics-quiz$' >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echo "the dialog of $1 lines is still open after OK"
    exit 1
}

start_virtual_display "${screen_width}x$screen_height"
start_session_bus
start_program
registration=$(window 'Реєстрація')
open_first_variant
# Each question has one answer, which stands where the first does.
read -r answer_x answer_y <<<"$("$(dirname "$0")"/accessibility_tree.py "$a11y_bus" first-answer \
    'Вибір варіанту')"
# pick_and_press: a pick of that answer, and "наступне питання".
pick_and_press() {
    xdotool mousemove "$answer_x" "$answer_y" click 1
    sleep 0.1
    click "$test" 164 345 # "наступне питання"
}
pick_and_press # from the first question to the next
for count in $(seq "$first" "$last"); do
    pick_and_press # its key fails
    check_dialog "$count"
    # From the question shown again, with the key's text for its answer, to
    # the next.
    pick_and_press
done
kill -0 "$quiz" || { echo "the program ended after OK"; exit 1; }
echo "error dialog on a small screen: within it with its frame, closed by OK"
