#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The question files' own type, as a desktop sees it once the package's
# files are in place: in a data folder of its own, with the type of the
# packaging folder, the teachers' menu entry and a text editor's entry for
# every text file, chosen as their program, the databases made as the
# package's triggers make them.
# variant1.txt and variant2.txt are of the type, with the teachers' window as
# the program that opens them and the editor one click away; notes.txt is
# plain text, opened by the editor as before. Asked as GNOME and Xfce ask
# (gio, xdg-mime). Arguments: the packaging folder, the teachers' program,
# the examples folder.
set -euo pipefail
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2' ERR
packaging=$(realpath "$1")
program=$(realpath "$2")
examples=$(realpath "$3")
type=text/x-physics-quiz-variant
entry=io.github.physicsquiz.PhysicsQuizTeacher.desktop
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
data=$scratch/data
mkdir -p "$data/mime/packages" "$data/applications" "$scratch/files" "$scratch/config"
cp "$packaging/io.github.physicsquiz.PhysicsQuizTeacher.xml" "$data/mime/packages/"
cp "$packaging/$entry" "$data/applications/"
printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=true %%f\nMimeType=text/plain;\n' \
    >"$data/applications/text-editor.desktop"
# Only this folder's types and programs, and the teachers' program on the
# search path, as a desktop lists only the programs it can start.
export XDG_DATA_HOME=$data XDG_DATA_DIRS=$data XDG_CONFIG_HOME=$scratch/config
export PATH="$(dirname "$program"):/usr/bin:/bin"

update-mime-database "$data/mime"
update-desktop-database "$data/applications"
# The editor chosen as the program of text files, as desktops ship it.
printf '[Default Applications]\ntext/plain=text-editor.desktop\n' >"$scratch/config/mimeapps.list"
cp "$examples/variant1.txt" "$examples/variant2.txt" "$scratch/files/"
printf 'Принести лінійки.\n' >"$scratch/files/notes.txt"

expect() { [ "$2" = "$3" ] || { echo "$1: \"$2\", not \"$3\""; exit 1; }; }
default_of() { gio mime "$1" | sed -n 's/^Default application for “.*”: //p'; }
for desktop in GNOME XFCE; do
    for name in variant1.txt variant2.txt; do
        expect "$desktop: the type of $name" \
            "$(XDG_CURRENT_DESKTOP=$desktop xdg-mime query filetype "$scratch/files/$name")" "$type"
    done
    expect "$desktop: the type of notes.txt" \
        "$(XDG_CURRENT_DESKTOP=$desktop xdg-mime query filetype "$scratch/files/notes.txt")" text/plain
    expect "$desktop: the program of $type" \
        "$(XDG_CURRENT_DESKTOP=$desktop xdg-mime query default "$type")" "$entry"
    expect "$desktop: the program of text/plain" \
        "$(XDG_CURRENT_DESKTOP=$desktop xdg-mime query default text/plain)" text-editor.desktop
done
expect "gio: the type of variant1.txt" \
    "$(gio info -a standard::content-type "$scratch/files/variant1.txt" | sed -n 's/^ *standard::content-type: //p')" "$type"
expect "gio: the program of $type" "$(default_of "$type")" "$entry"
expect "gio: the program of text/plain" "$(default_of text/plain)" text-editor.desktop
# The editor is among the programs offered for the question files too.
gio mime "$type" | sed -n '/^Registered applications:/,/^[^[:space:]]/p' | grep -q 'text-editor.desktop' ||
    { echo "the text editor is not offered for $type:"; gio mime "$type"; exit 1; }
# The type's icon is the teachers' window's.
grep -q "^$type:io.github.physicsquiz.PhysicsQuizTeacher$" "$data/mime/icons" ||
    { echo "the icon of $type is not the teachers' window's:"; cat "$data/mime/icons"; exit 1; }
echo "file type: variant1.txt and variant2.txt are $type, opened by the teachers' window; notes.txt stays text/plain"
