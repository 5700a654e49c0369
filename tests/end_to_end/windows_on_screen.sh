#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The three windows of the built program as the desktop shows them on a
# 1024x768 screen, under Xvfb with the openbox window manager. Each window
# has its stated client size and lies within the screen with its frame: at
# its stated place when it fits there (the greeting window), otherwise moved
# left just so far that its frame ends at the right edge (the registration
# and the test window). Each carries the application icon in its six sizes.
set -euo pipefail
source "$(dirname "$0")/session_folder.sh"
screen_width=1024 screen_height=768
start_virtual_display "${screen_width}x$screen_height"

start_program

# Where the frame stands, the client area's size and the frame's:
# "left top width height frame-width frame-height", nothing before it is framed.
frame_and_client() {
    local extents
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS)
    [[ $extents == *=* ]] || return 0 # not framed yet
    xwininfo -id "$1" | awk -v extents="${extents#*= }" '
        BEGIN { split(extents, frame, ", ") } # left, right, top, bottom
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
        END { print x - frame[1], y - frame[3], w, h, w + frame[1] + frame[2], h + frame[3] + frame[4] }'
}

# placed WINDOW LEFT TOP WIDTH HEIGHT: true when the window's frame and
# client area are where the stated place and size put them on this screen;
# sets found and expected.
placed() {
    local id=$1 left=$2 top=$3 width=$4 height=$5 frame_width frame_height
    found=$(frame_and_client "$id")
    [ -n "$found" ] || return 1
    read -r _ _ _ _ frame_width frame_height <<<"$found"
    expected_left=$((left + frame_width <= screen_width ? left : screen_width - frame_width))
    expected_top=$((top + frame_height <= screen_height ? top : screen_height - frame_height))
    expected="$expected_left $expected_top $width $height $frame_width $frame_height"
    [ "$found" = "$expected" ]
}

# check WINDOW NAME LEFT TOP WIDTH HEIGHT, with the stated place and size.
check() {
    local id=$1 name=$2 left=$3 top=$4 width=$5 height=$6 icons
    found="" expected=""
    wait_until "$name: its frame and client area as stated" placed "$id" "$left" "$top" "$width" \
        "$height" || {
        echo "$name: frame at, client size, frame size: $found; expected $expected"
        exit 1
    }
    icons=$(xprop -len 100000000 -id "$id" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    [ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) Icon (256 x 256) " ] || {
        echo "$name: icon images $icons"
        exit 1
    }
    echo "$name: frame at $expected_left,$expected_top (stated $left,$top), client ${width}x$height, six icon images"
}

registration=$(window 'Реєстрація')
check "$registration" registration 610 62 432 240
[ "$expected_left" -lt 610 ] || { echo "the registration window did not need to move"; exit 1; }
click "$registration" 98 172 # "Далі"
greeting=$(window 'Початок тесту')
check "$greeting" greeting 149 153 390 295
click "$greeting" 128 200 # "Тест з фізики"
test=$(window 'Тест з фізики з теми "Механічний рух"')
check "$test" test 327 129 952 458
[ "$expected_left" -lt 327 ] || { echo "the test window did not need to move"; exit 1; }
