# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that run the program on a screen of their own:
# start_virtual_display [WIDTHxHEIGHT] brings up Xvfb on a free display, with
# a screen of that size (1280x800 unless given), and the openbox window
# manager, exports DISPLAY for it (and the X platform for Qt), and
# stop_virtual_display [STATUS] ends both, showing the window manager's
# messages when STATUS is not 0. Each waits for what shows it is ready, not
# for a time: Xvfb for the display it reports once it takes connections,
# openbox for the check window it names on the root window once it manages
# the screen. When either does not come up, start_virtual_display shows its
# messages and ends the script that sourced it with status 1.

# The window titles are Ukrainian: without a UTF-8 locale Qt writes a title's
# legacy name as raw bytes, and xdotool does not find the window by its name.
# C.UTF-8 is there on every Debian, with or without the locales package.
export LC_ALL=C.UTF-8

# Only for a display server or window manager that hangs: a loaded machine
# takes seconds, not a minute.
virtual_display_patience=60

# virtual_display_failed WHAT LOG: says that WHAT went wrong, with the last
# lines of LOG, stops what was started and ends the script.
virtual_display_failed() {
    echo "$1; its messages:" >&2
    tail -n 20 "$2" | sed "s/^/    /" >&2
    stop_virtual_display
    exit 1
}

start_virtual_display() {
    local size=${1:-1280x800} ready number="" line=""
    ready=$(mktemp -u)
    mkfifo -m 600 "$ready"
    virtual_display_log=$(mktemp)
    # Xvfb writes its display's number once it takes connections, and closes
    # the pipe when it ends before that.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$ready" 2>"$virtual_display_log" &
    virtual_display_xvfb=$!
    read -r -t "$virtual_display_patience" number <"$ready" || true
    rm -f "$ready"
    # Without a display every later step would fail with a message of its
    # own that says nothing of the cause: stop here and say it.
    if [ -z "$number" ]; then
        if kill -0 "$virtual_display_xvfb" 2>/dev/null; then
            virtual_display_failed "Xvfb did not report its display within $virtual_display_patience s" \
                "$virtual_display_log"
        fi
        virtual_display_failed "Xvfb ended without starting a display" "$virtual_display_log"
    fi
    export DISPLAY=":$number" QT_QPA_PLATFORM=xcb

    # openbox names its check window on the root window once it manages the
    # screen: the root window's properties are watched as they change (the
    # property is looked at once a second too, should it have been set
    # before the watch began).
    local watch waited=0 status
    exec {watch}< <(exec stdbuf -oL xprop -root -spy 2>&1)
    virtual_display_watch=$!
    virtual_display_wm_log=$(mktemp)
    openbox >"$virtual_display_wm_log" 2>&1 &
    virtual_display_openbox=$!
    until [[ $line == "_NET_SUPPORTING_WM_CHECK(WINDOW): window id"* ]]; do
        kill -0 "$virtual_display_openbox" 2>/dev/null ||
            virtual_display_failed "the openbox window manager ended on $DISPLAY" \
                "$virtual_display_wm_log"
        [ "$waited" -lt "$virtual_display_patience" ] ||
            virtual_display_failed \
                "the openbox window manager did not come up on $DISPLAY within $virtual_display_patience s" \
                "$virtual_display_wm_log"
        status=0
        read -r -t 1 -u "$watch" line || status=$?
        if [ "$status" -gt 128 ]; then
            waited=$((waited + 1))
            line=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) || true
        elif [ "$status" -ne 0 ]; then
            virtual_display_failed "the watch of the root window ended on $DISPLAY" \
                "$virtual_display_wm_log"
        fi
    done
    exec {watch}<&-
    kill "$virtual_display_watch" 2>/dev/null || true
}

stop_virtual_display() {
    local status=${1:-0}
    if [ "$status" -ne 0 ] && [ -s "${virtual_display_wm_log:-}" ]; then
        echo "the openbox window manager's messages:" >&2
        tail -n 20 "$virtual_display_wm_log" | sed "s/^/    /" >&2
    fi
    kill "${virtual_display_watch:-}" "${virtual_display_openbox:-}" "${virtual_display_xvfb:-}" \
        2>/dev/null || true
    rm -f "${virtual_display_log:-}" "${virtual_display_wm_log:-}"
}
