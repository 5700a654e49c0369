#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A teacher writes a new test in the teachers' window by keys alone, under
# Xvfb with the openbox window manager: "Новий тест…" (Ctrl+N) in a new
# folder, two questions of the first variant and one of the second typed
# into the form, the right answers marked with Ctrl+K (one moved to the top
# with its mark), each variant saved with Ctrl+S; the form's fields are
# found by their names on the accessibility bus; the window then closes
# without asking, with status 0. Checks the files as written, then takes the
# first variant in the pupils' program, picking each first answer: 2 of 2.
# Arguments: the teachers' program (the pupils' one beside it), the examples
# folder.
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
pupils_program=$(dirname "$program")/physics-quiz
folder="$work/Новий тест"
mkdir "$folder"

start_virtual_display

# Typed as a keyboard would, then a pause for the form to take it. Each
# Cyrillic letter is a change of the keyboard map, which the program must
# read before the key comes: slowly.
type_text() { xdotool type --delay 80 -- "$1"; sleep 0.3; }
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
# A window that comes up while another goes: the search may meet a window
# that is gone and fail, so it is tried again.
wait_window() {
    local tries
    for tries in 1 2 3 4 5; do
        window "$1" 2>/dev/null && return 0
        sleep 0.5
    done
    echo "the window \"$1\" did not come up" >&2
    return 1
}

start_session_bus
HOME=$work "$program" &
quiz=$!
teacher=$(window 'Перевірка тесту з фізики')
xdotool windowactivate --sync "$teacher" 2>/dev/null || true
sleep 0.5
keys ctrl+n
wait_window 'Тека нового тесту \(variant1.txt і variant2.txt\)' >/dev/null
sleep 0.5
type_text "$folder"
keys Return
wait_window $'\xe2\x81\xa8variant1.txt\xe2\x81\xa9 — Перевірка тесту з фізики' >/dev/null
sleep 0.5

# The first variant: its question text has the focus.
type_text 'Що таке траєкторія руху?'
keys Return
type_text 'Довжина шляху'
keys Return
type_text 'Лінія, яку описує тіло'
keys ctrl+k ctrl+Up
keys ctrl+Return
type_text 'Яка проєкція швидкості?'
keys Return
type_text '-5 м/с'
keys ctrl+k Return
type_text '5 м/с'
keys ctrl+s
expected=$'-Що таке траєкторія руху?\nЛінія, яку описує тіло\nДовжина шляху\n*1\n-Яка проєкція швидкості?\n−5 м/с\n5 м/с\n*1\n'
[ "$(cat "$folder/variant1.txt" 2>/dev/null; echo .)" = "$expected." ] ||
    { echo "variant1.txt holds:"; cat -A "$folder/variant1.txt" 2>/dev/null || echo "(nothing)"; exit 1; }

# What a screen reader finds of the form: each field by its label, the
# radio buttons as the right answer.
texts=$("$(dirname "$0")"/accessibility_tree.py "$a11y_bus" texts)
for name in 'Питання тесту' 'Текст питання' 'Відповідь 1 з 2' 'Відповідь 2 з 2' 'Правильна відповідь'; do
    grep -qxF "$name" <<<"$texts" || { echo "no element is named \"$name\""; exit 1; }
done

# The second variant, on its tab; the question text by its label's key.
keys alt+2 alt+Cyrillic_ka
type_text 'Одиниця швидкості в СІ?'
keys Return
type_text 'м/с'
keys ctrl+k ctrl+s
[ "$(cat "$folder/variant2.txt" 2>/dev/null; echo .)" = $'-Одиниця швидкості в СІ?\nм/с\n*1\n.' ] ||
    { echo "variant2.txt holds:"; cat -A "$folder/variant2.txt" 2>/dev/null || echo "(nothing)"; exit 1; }
[ ! -e "$folder/variant1.txt~" ] || { echo "a new file got a backup"; exit 1; }

# Everything saved: the window closes without asking.
wmctrl -i -c "$teacher"
expect_end_with_status_zero "the teachers' window"

# The first variant taken in the pupils' program: each first answer is right.
work=$folder program=$pupils_program start_program
registration=$(window 'Реєстрація')
sleep 0.5
xdotool type --delay 20 'Учень'
open_first_variant
for _ in 1 2; do
    answer=$("$(dirname "$0")"/accessibility_tree.py "$a11y_bus" first-answer 'Вибір варіанту') ||
        { echo "the test window shows no answer to pick"; exit 1; }
    read -r x y <<<"$answer"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.3
    click "$test" 164 345 # "наступне питання"
done
texts=$("$(dirname "$0")"/accessibility_tree.py "$a11y_bus" texts)
grep -qx 'Результат тесту 2 балів' <<<"$texts" ||
    { echo "the score is not 2 of 2; the windows show:"; echo "$texts"; exit 1; }
echo "teacher writes a test: two variants written by keys alone, saved as meant, taken 2 of 2"
