# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests, with the built program and the examples
# folder as their two arguments: $program, and $work, a new working folder
# holding the two question files; start_program runs the program there, its
# process id in $quiz; window and click find and click its windows by title;
# start_session_bus gives the program a session and an accessibility bus;
# expect_end_with_status_zero waits for $quiz to end and fails unless with 0;
# wait_until waits for a state that shows the program has done what it was
# asked. At exit the program is stopped, the virtual display too (with the
# window manager's messages when the test failed), and the folder removed.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
program=$(realpath "$1")
work=$(mktemp -d)
cleanup() {
    local status=$?
    kill "${quiz:-}" 2>/dev/null || true
    kill "${session_bus:-}" 2>/dev/null || true
    stop_virtual_display "$status"
    rm -rf "$work" "${session_runtime:-}"
}
trap cleanup EXIT
cp "$2"/variant1.txt "$2"/variant2.txt "$work"/

# expect_end_with_status_zero WHAT: waits up to 20 s for the process $quiz,
# named WHAT in the messages, to end, and exits the test unless it ended
# with status 0.
expect_end_with_status_zero() {
    timeout 20 tail --pid="$quiz" -f /dev/null || { echo "$1 did not end"; exit 1; }
    local status=0
    wait "$quiz" || status=$?
    quiz=
    [ "$status" -eq 0 ] || { echo "$1 ended with status $status, not 0"; exit 1; }
}

# start_session_bus: a session bus of its own, with the accessibility bus
# switched on as a screen reader switches it on, so that the program's
# controls can be found where it lays them out; its address in $a11y_bus.
start_session_bus() {
    local address
    session_runtime=$(mktemp -d) # where the buses put their sockets
    export XDG_RUNTIME_DIR=$session_runtime
    address=$(mktemp)
    dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=3 >"$address" \
        3>"$address.pid" || { echo "the session bus did not start" >&2; return 1; }
    session_bus=$(cat "$address.pid")
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address")
    export DBUS_SESSION_BUS_ADDRESS
    rm -f "$address" "$address.pid"
    local bus=(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus)
    "${bus[@]}" org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null || { echo "the accessibility bus did not start" >&2; return 1; }
    a11y_bus=$("${bus[@]}" org.a11y.Bus.GetAddress | tr -d ' ')
}

start_program() {
    (cd "$work" && exec "$program") &
    quiz=$!
}

# The window of that title; fails, saying so, when none comes up.
window() {
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) || true
    [ -n "$id" ] || { echo "the window \"$1\" did not come up" >&2; return 1; }
    echo "$id"
}

# click WINDOW X Y: a left click at that point of the window's client area.
# The program takes its input in order: what is to follow from a click is
# waited for where a later step looks at it, by window or wait_until.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# The way a pupil goes from the registration window, whose id is in
# registration, to the first variant: "Далі", "Тест з фізики", "1 варіант".
# Sets greeting and test to the ids of the windows on the way.
open_first_variant() {
    click "$registration" 98 172 # "Далі"
    greeting=$(window 'Початок тесту')
    click "$greeting" 128 200 # "Тест з фізики"
    test=$(window 'Тест з фізики з теми "Механічний рух"')
    click "$test" 180 57 # "1 варіант"
}

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds; fails, saying
# that WHAT did not happen, when it has not within 20 s (a loaded machine
# takes far less).
wait_until() {
    local what=$1 deadline=$((SECONDS + 20))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "$what did not happen within 20 s" >&2; return 1; }
        sleep 0.05
    done
}

# True when the window of that id has the input focus.
has_focus() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# True when the program's main thread waits for input in its event loop:
# whatever it does once the loop runs is done, for now.
waits_for_input() { [ "$(cat /proc/"$quiz"/wchan 2>/dev/null)" = do_sys_poll ]; }

# True when the window of that id is not on screen (hidden or gone).
is_hidden() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# True when the question file NAME is open in the program.
has_open() { find /proc/"$quiz"/fd -lname "$work/$1" 2>/dev/null | grep -q .; }
