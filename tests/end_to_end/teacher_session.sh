#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teachers' window as the file manager starts it, under Xvfb with the
# openbox window manager: the command of its menu entry with a question file
# of a folder whose name has blanks and Cyrillic letters. Checks that the
# window comes up with the file's name in its title and the class the entry
# names, that Ctrl+T starts the pupils' program with that folder as its
# working folder and no argument, and that the window ends with status 0
# when closed. Then the entry that starts the test in the folder of a chosen
# file does the same without a window of its own. Arguments: the teachers'
# program (the pupils' one beside it), the examples folder, the window's
# menu entry and the folder entry.
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
teacher_entry=$3
folder_entry=$4
folder="$work/Тест 7-А"
mkdir "$folder"
mv "$work"/variant1.txt "$work"/variant2.txt "$folder"/
file="$folder/variant1.txt"

# The entry's command with its file code replaced, as a file manager does, and
# its program found beside this test's rather than on PATH.
entry_command() {
    local exec
    exec=$(sed -n 's/^Exec=//p' "$1")
    read -r -a words <<<"$exec"
    [ "${words[0]}" = "$(basename "$program")" ] ||
        { echo "$1 starts ${words[0]}, not $(basename "$program")"; exit 1; }
    command=("$program")
    local word
    for word in "${words[@]:1}"; do
        [ "$word" = %f ] && command+=("$file") || command+=("$word")
    done
}

# The pupils' program once its registration window is up: its process, its
# working folder and its arguments checked.
check_pupils_program() {
    local registration pid
    registration=$(window 'Реєстрація')
    pid=$(xdotool getwindowpid "$registration")
    [ "$(readlink /proc/"$pid"/cwd)" = "$folder" ] ||
        { echo "the test runs in \"$(readlink /proc/"$pid"/cwd)\", not in \"$folder\""; exit 1; }
    [ "$(tr '\0' '\n' </proc/"$pid"/cmdline | wc -l)" -eq 1 ] ||
        { echo "the test was given arguments: $(tr '\0' ' ' </proc/"$pid"/cmdline)"; exit 1; }
    [ "$(basename "$(readlink /proc/"$pid"/exe)")" = physics-quiz ] ||
        { echo "the window is not physics-quiz's"; exit 1; }
    wmctrl -i -c "$registration"
    timeout 20 tail --pid="$pid" -f /dev/null || { echo "the test did not end"; exit 1; }
}

start_virtual_display

entry_command "$teacher_entry"
"${command[@]}" &
quiz=$!
# The title isolates the file's name (U+2068 … U+2069).
teacher=$(window $'\xe2\x81\xa8variant1.txt\xe2\x81\xa9 — Перевірка тесту з фізики')
wanted=$(sed -n 's/^StartupWMClass=//p' "$teacher_entry")
[[ $(xprop -id "$teacher" WM_CLASS) =~ \"([^\"]*)\"$ ]] && class=${BASH_REMATCH[1]} || class=
[ "$class" = "$wanted" ] || { echo "the window class is \"$class\", the entry's \"$wanted\""; exit 1; }
xdotool windowactivate --sync "$teacher" 2>/dev/null || true
wait_until "the teachers' window taking the focus" has_focus "$teacher"
xdotool key ctrl+t
check_pupils_program

wmctrl -i -c "$teacher"
expect_end_with_status_zero "the teachers' window"

entry_command "$folder_entry"
status=0
"${command[@]}" || status=$?
[ "$status" -eq 0 ] || { echo "the folder entry ended with status $status, not 0"; exit 1; }
check_pupils_program
echo "teacher session: window from its entry with a file, the test started in the file's folder with no argument, both ways"
