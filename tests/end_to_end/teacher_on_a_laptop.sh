#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teachers' window on a laptop's screen, under Xvfb with the openbox
# window manager: 1366x768 with a panel of 40 pixels along the bottom (a
# window that reserves the room, as a desktop's panel does), both variants of
# a folder, a home with no settings of the window yet. The window's frame,
# client area and all, lies within the room the panel leaves, so that every
# control of the window, the status line at its bottom included, can be
# reached. Arguments: the teachers' program and the examples folder.
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
home=$(mktemp -d)
trap 'kill "${panel:-}" 2>/dev/null || true; cleanup; rm -rf "$home"' EXIT

start_virtual_display 1366x768
xmessage -geometry 1366x40+0+728 panel 2>/dev/null &
panel=$!
panel_window=$(timeout 20 xdotool search --sync --name '^xmessage$' | head -n 1)
xprop -id "$panel_window" -f _NET_WM_STRUT_PARTIAL 32c \
    -set _NET_WM_STRUT_PARTIAL "0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1365"
timeout 10 bash -c 'until xprop -root _NET_WORKAREA | grep -q "= 0, 0, 1366, 728"; do sleep 0.1; done' ||
    { echo "the panel reserved no room: $(xprop -root _NET_WORKAREA)"; exit 1; }

HOME=$home "$program" "$work/variant1.txt" &
quiz=$!
# The title isolates the file's name (U+2068 … U+2069).
teacher=$(window $'\xe2\x81\xa8variant1.txt\xe2\x81\xa9 — Перевірка тесту з фізики')
client() { xwininfo -id "$teacher" | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /Width/ { w = $2 } /Height/ { h = $2 } END { print x + 0, y + 0, w + 0, h + 0 }'; }
# Once openbox has framed it and the window has fitted itself to the frame:
# framed, and its place and size the same a moment apart.
settled=
for _ in $(seq 50); do
    xprop -id "$teacher" _NET_FRAME_EXTENTS | grep -q = || { sleep 0.2; continue; }
    before=$(client)
    sleep 0.2
    [ "$(client)" = "$before" ] && { settled=1; break; }
done
[ -n "$settled" ] || { echo "the window did not settle in its frame"; exit 1; }
read -r x y width height <<<"$(client)"
# The frame around it, as openbox tells it: left, right, top, bottom.
IFS=', ' read -r left right top bottom <<<"$(xprop -id "$teacher" _NET_FRAME_EXTENTS | sed 's/.*= //')"
echo "client ${width}x${height} at $x,$y; frame $left, $right, $top, $bottom"
[ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] && [ $((x + width + right)) -le 1366 ] &&
    [ $((y + height + bottom)) -le 728 ] ||
    { echo "the window's frame reaches beyond the room the panel leaves (1366x728)"; exit 1; }
wmctrl -i -c "$teacher"
expect_end_with_status_zero "the teachers' window"
[ -f "$home/.config/physics-quiz/physics-quiz-teacher.conf" ] ||
    { echo "the window did not keep its size"; exit 1; }
echo "teachers' window on 1366x768 with a 40-pixel panel: within the room left, ${width}x${height}"
