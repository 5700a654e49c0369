#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Texts of a question file that hold "&", as a screen reader reads them
# through the program's accessibility tree (AT-SPI) under Xvfb: the program
# does not show a single "&" (it underlines the letter after it) and shows
# "&&" as one "&", and the screen reader is given just what is shown, for
# the question and for each answer.
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
source "$(dirname "$0")/session_folder.sh"
printf -- '-Сила && маса: що з них вектор?\nA && B\n5 & 6 м\nR&D\n&&&x&\n*1\n-Друге\nб\n*1' \
    >"$work/variant1.txt"

start_virtual_display
start_session_bus
start_program
registration=$(window 'Реєстрація')
open_first_variant

texts=
for _ in $(seq 50); do
    texts=$("$(dirname "$0")"/accessibility_tree.py "$a11y_bus" texts)
    grep -qxF 'A & B' <<<"$texts" && break
    sleep 0.2
done
status=0
for spoken in 'Сила & маса: що з них вектор?' 'A & B' '5  6 м' 'RD' '&x'; do
    grep -qxF -- "$spoken" <<<"$texts" || { echo "not read as \"$spoken\""; status=1; }
done
for unspoken in 'A && B' '5 & 6 м' 'R&D' '&&&x&' 'Сила && маса: що з них вектор?'; do
    if grep -qxF -- "$unspoken" <<<"$texts"; then echo "read with its marks: \"$unspoken\""; status=1; fi
done
if [ "$status" -ne 0 ]; then
    echo "what the accessibility tree gives:"
    sed 's/^/    /' <<<"$texts"
    exit 1
fi
echo "texts with \"&\": read as the window shows them"
