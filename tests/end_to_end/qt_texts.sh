#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's own texts in both built programs, under Xvfb with the openbox window
# manager, read from their accessibility trees as a screen reader reads
# them: a right click in the registration window's name box opens its menu
# in Ukrainian, and so does Ctrl+O the teachers' file dialog, under C.UTF-8
# and under uk_UA.UTF-8 alike (Qt takes the locale's name from the
# environment whether or not the system has that locale). A copy of each
# program beside a qt.conf that names an empty translations folder, as a
# system without Qt's translations has it, starts with Qt's English texts,
# works and ends with status 0, with nothing on standard error.
# Arguments: the pupils' program, the examples folder, the teachers'
# program, and Qt's plugins folder (by default where qtpaths6 says).
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
teacher=$(realpath "$3")
plugins=${4:-$(qtpaths6 --query QT_INSTALL_PLUGINS)}
tree=$(dirname "$0")/accessibility_tree.py

start_virtual_display
start_session_bus
export XDG_CONFIG_HOME=$work/config # where a file dialog keeps its history

# Each program alone in a folder, beside a qt.conf that takes Qt's
# translations away and leaves its plugins where they are.
mkdir "$work/alone" "$work/no-translations"
cp "$program" "$teacher" "$work/alone/"
printf '[Paths]\nPlugins=%s\nTranslations=%s\n' "$plugins" "$work/no-translations" >"$work/alone/qt.conf"

# run LOCALE PROGRAM [ARGUMENT]: starts the program in $work under that
# locale, its standard error in $work/errors.
run() {
    (cd "$work" && exec env -u LANGUAGE LC_ALL="$1" LANG="$1" "${@:2}") 2>"$work/errors" &
    quiz=$!
}

# The program's one window on screen, found by the program rather than by
# its title: where the system lacks the locale, Qt writes the title's legacy
# name as raw bytes, which xdotool does not match.
program_window() {
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --pid "$quiz" | head -n 1) || true
    [ -n "$id" ] || { echo "no window of ${1##*/} came up under $2" >&2; return 1; }
    echo "$id"
}

# expect_texts WHAT TEXT...: each TEXT is the name of an element on screen.
expect_texts() {
    local what=$1 texts text
    shift
    for _ in $(seq 50); do
        texts=$("$tree" "$a11y_bus" texts)
        grep -qxF -- "$1" <<<"$texts" && break
        sleep 0.1
    done
    for text in "$@"; do
        grep -qxF -- "$text" <<<"$texts" || {
            echo "$what: no \"$text\" on screen; the texts are:"
            sed 's/^/    /' <<<"$texts"
            exit 1
        }
    done
}

# expect_quiet WHAT: nothing on standard error.
expect_quiet() {
    [ ! -s "$work/errors" ] || { echo "$1 said on standard error:"; cat "$work/errors"; exit 1; }
}

# pupils LOCALE PROGRAM MENU: the name box's menu after a right click has
# the items of MENU, one a line, its separators as empty lines.
pupils() {
    local registration listener items
    run "$1" "$2"
    registration=$(program_window "$2" "$1")
    "$(dirname "$0")"/popup_menu.py >"$work/menu" &
    listener=$!
    for _ in $(seq 100); do [ -s "$work/menu" ] && break; sleep 0.1; done # "listening"
    sleep 0.5 # until the program has heard of the listener
    xdotool mousemove --window "$registration" 100 107 click 3 # in the name box
    wait "$listener" || { echo "no menu came up after a right click in the name box (${2##*/}, $1)"; exit 1; }
    items=$(tail -n +2 "$work/menu")
    [ "$items" = "$3" ] || {
        echo "the name box's menu (${2##*/}, $1) reads:"
        sed 's/^/    /' <<<"$items"
        echo "  not:"
        sed 's/^/    /' <<<"$3"
        exit 1
    }
    xdotool key Escape
    sleep 0.3
    wmctrl -i -c "$registration"
    expect_end_with_status_zero "the pupils' program (${2##*/}, $1)"
}

# teachers LOCALE PROGRAM TEXT...: the file dialog of Ctrl+O.
teachers() {
    local window
    run "$1" "$2" "$work/variant1.txt"
    window=$(program_window "$2" "$1")
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    sleep 0.5
    xdotool key ctrl+o
    expect_texts "the teachers' file dialog (${2##*/}, $1)" "${@:3}"
    xdotool key Escape
    sleep 0.3
    wmctrl -i -c "$window"
    expect_end_with_status_zero "the teachers' window (${2##*/}, $1)"
}

# The menus of the X platform, whose Redo is Ctrl+Shift+Z.
ukrainian_menu=$'Повернути\tCtrl+Z\nПовторити\tCtrl+Shift+Z\n\nВирізати\tCtrl+X\nКопіювати\tCtrl+C
Вставити\tCtrl+V\nВидалити\n\nВиділити все\tCtrl+A'
english_menu=$'Undo\tCtrl+Z\nRedo\tCtrl+Shift+Z\n\nCut\tCtrl+X\nCopy\tCtrl+C
Paste\tCtrl+V\nDelete\n\nSelect All\tCtrl+A'
ukrainian_dialog=('Перегляд в:' 'Відкрити' 'Скасувати')
english_dialog=('Look in:' 'Open' 'Cancel')

for locale in C.UTF-8 uk_UA.UTF-8; do
    pupils "$locale" "$program" "$ukrainian_menu"
    teachers "$locale" "$teacher" "${ukrainian_dialog[@]}"
done
pupils C.UTF-8 "$work/alone/physics-quiz" "$english_menu"
expect_quiet "the pupils' program without Qt's translations"
teachers C.UTF-8 "$work/alone/physics-quiz-teacher" "${english_dialog[@]}"
expect_quiet "the teachers' window without Qt's translations"
echo "Qt's texts: Ukrainian in both programs under C.UTF-8 and uk_UA.UTF-8; English, and nothing said, without the translation"
