#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole session of the built program as a pupil has it, under Xvfb with the
# openbox window manager: a name, the greeting, the first variant answered to
# the end (each first answer picked where the window put it), every window
# closed again, the registration window by the window manager's close
# message. Checks that the registration window comes up alone, that the
# question file is open for reading only while the test runs, that the
# program ends with status 0, and that nothing in its working folder was
# created or changed. Given a menu entry as well, checks that the
# windows carry the class its StartupWMClass names.
set -euo pipefail
# A failing step says which it was before set -e ends the script.
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
menu_entry=${3:-}
snapshot() { (cd "$work" && find . -printf '%p %s %T@ %m\n' | sort && sha256sum variant*.txt); }
before=$(snapshot)

start_virtual_display
start_session_bus

start_program

registration=$(window 'Реєстрація')
if [ -n "$menu_entry" ]; then
    wanted=$(sed -n 's/^StartupWMClass=//p' "$menu_entry")
    [[ $(xprop -id "$registration" WM_CLASS) =~ \"([^\"]*)\"$ ]] && class=${BASH_REMATCH[1]} || class=
    [ -n "$wanted" ] && [ "$class" = "$wanted" ] ||
        { echo "the window class is \"$class\", the menu entry's StartupWMClass \"$wanted\""; exit 1; }
fi
if xdotool search --onlyvisible --name '^Початок тесту$' >/dev/null; then
    echo "the greeting window is on screen at start-up"
    exit 1
fi
wait_until "the registration window taking the focus" has_focus "$registration"
xdotool type --delay 20 'Учень'
open_first_variant
wait_until "variant1.txt opening" has_open variant1.txt

# The question file is open now, for reading only.
descriptor=$(find /proc/"$quiz"/fd -lname "$work/variant1.txt" -printf '%f\n' | head -n 1)
[ -n "$descriptor" ] || { echo "variant1.txt is not open during the test"; exit 1; }
flags=$(awk '/^flags:/ { print $2 }' /proc/"$quiz"/fdinfo/"$descriptor")
[ $((8#$flags & 3)) -eq 0 ] || { echo "variant1.txt is open with flags $flags, not read-only"; exit 1; }

# The first answer of each question, where the window has put it (the
# program tells its place to screen readers), then the next-question button,
# until the file is done and closed. Each press shows the next question (its
# texts differ from the one before) or, after the last, closes the file.
texts() { "$(dirname "$0")"/accessibility_tree.py "$a11y_bus" texts; }
went_on() { ! has_open variant1.txt || [ "$(texts)" != "$1" ]; }
for _ in $(seq 20); do
    answer=$("$(dirname "$0")"/accessibility_tree.py "$a11y_bus" first-answer 'Вибір варіанту') ||
        { echo "the test window shows no answer to pick"; exit 1; }
    read -r x y <<<"$answer"
    shown=$(texts)
    xdotool mousemove "$x" "$y" click 1
    click "$test" 164 345
    wait_until "the next question or the end of the test after a press" went_on "$shown"
    has_open variant1.txt || break
done
if has_open variant1.txt; then
    echo "variant1.txt is still open after the last question"
    exit 1
fi

click "$test" 716 343         # "Відмінити" of the test window
wait_until "the test window closing" is_hidden "$test"
click "$greeting" 277 200     # "Відмінити" of the greeting window
wait_until "the greeting window closing" is_hidden "$greeting"
wmctrl -i -c "$registration"  # the close box of the registration window
expect_end_with_status_zero "the program"

after=$(snapshot)
[ "$before" = "$after" ] || { echo "the working folder changed:"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "whole session: question file read-only and closed at the end, exit status 0, folder unchanged"
