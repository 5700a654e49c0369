# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests, with the built program and the examples
# folder as their two arguments: $program, and $work, a new working folder
# holding the two question files; start_program runs the program there, its
# process id in $quiz; window and click find and click its windows by title.
# At exit the program is stopped, the virtual display too, and the folder
# removed.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"
program=$(realpath "$1")
work=$(mktemp -d)
cleanup() {
    kill "${quiz:-}" 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
cp "$2"/variant1.txt "$2"/variant2.txt "$work"/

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
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
