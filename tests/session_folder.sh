# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end tests, with the built program and the examples
# folder as their two arguments: $program, and $work, a new working folder
# holding the two question files. At exit the program ($quiz, once started)
# is stopped, the virtual display too, and the folder removed.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/virtual-display.sh"
program=$(realpath "$1")
work=$(mktemp -d)
cleanup() {
    kill "${quiz:-}" 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
cp "$2"/variant1.txt "$2"/variant2.txt "$work"/
