# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the program on a screen of their own:
# start_virtual_display [WIDTHxHEIGHT] brings up Xvfb on a free display, with
# a screen of that size (1280x800 unless given), and the openbox window
# manager, exports DISPLAY for it (and the X platform for Qt), and
# stop_virtual_display ends both. When Xvfb does not start, start_virtual_display
# shows its messages and ends the script that sourced it with status 1.

# The window titles are Ukrainian: without a UTF-8 locale Qt writes a title's
# legacy name as raw bytes, and xdotool does not find the window by its name.
# C.UTF-8 is there on every Debian, with or without the locales package.
export LC_ALL=C.UTF-8

start_virtual_display() {
    local number errors size=${1:-1280x800}
    number=$(mktemp)
    errors=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number" 2>"$errors" &
    virtual_display_xvfb=$!
    for _ in $(seq 100); do
        [ -s "$number" ] && break
        kill -0 "$virtual_display_xvfb" 2>/dev/null || break
        sleep 0.1
    done
    # Without a display every later step would fail with a message of its
    # own that says nothing of the cause: stop here and say it.
    if [ ! -s "$number" ]; then
        if kill -0 "$virtual_display_xvfb" 2>/dev/null; then
            echo "Xvfb did not report its display within 10 seconds; its messages:" >&2
        else
            echo "Xvfb ended without starting a display; its messages:" >&2
        fi
        tail -n 20 "$errors" | sed "s/^/    /" >&2
        kill "$virtual_display_xvfb" 2>/dev/null || true
        rm -f "$number" "$errors"
        exit 1
    fi
    export DISPLAY=":$(cat "$number")" QT_QPA_PLATFORM=xcb
    rm -f "$number" "$errors"
    openbox >/dev/null 2>&1 &
    virtual_display_openbox=$!
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "the openbox window manager did not come up on $DISPLAY within 10 seconds" >&2
    stop_virtual_display
    exit 1
}

stop_virtual_display() {
    kill "${virtual_display_openbox:-}" "${virtual_display_xvfb:-}" 2>/dev/null || true
}
