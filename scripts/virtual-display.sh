# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the program on a screen of their own:
# start_virtual_display [WIDTHxHEIGHT] brings up Xvfb on a free display, with
# a screen of that size (1280x800 unless given), and the openbox window
# manager, exports DISPLAY for it (and the X platform for Qt), and
# stop_virtual_display ends both.

# The window titles are Ukrainian: without a UTF-8 locale Qt writes a title's
# legacy name as raw bytes, and xdotool does not find the window by its name.
# C.UTF-8 is there on every Debian, with or without the locales package.
export LC_ALL=C.UTF-8

start_virtual_display() {
    local number size=${1:-1280x800}
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" 2>/dev/null &
    virtual_display_xvfb=$!
    for _ in $(seq 100); do [ -s "$number" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$number")" QT_QPA_PLATFORM=xcb
    rm -f "$number"
    openbox >/dev/null 2>&1 &
    virtual_display_openbox=$!
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
}

stop_virtual_display() {
    kill "${virtual_display_openbox:-}" "${virtual_display_xvfb:-}" 2>/dev/null || true
}
