#!/usr/bin/env bash
# Starts the built program as a pupil's desktop would: under Xvfb with the
# openbox window manager, in a folder with question files. Checks that only
# the registration window comes up, closes it by the window manager's close
# message, and expects exit status 0 with the folder left as it was.
set -euo pipefail
source "$(dirname "$0")/../scripts/virtual-display.sh"
program=$(realpath "$1")
examples=$(realpath "$2")

work=$(mktemp -d)
cleanup() {
    kill "${quiz:-}" 2>/dev/null || true
    stop_virtual_display
    rm -rf "$work"
}
trap cleanup EXIT
cp "$examples"/variant1.txt "$examples"/variant2.txt "$work"/
before=$(cd "$work" && find . -printf '%p %s %T@\n' | sort && sha256sum variant*.txt)
start_virtual_display

(cd "$work" && exec "$program") &
quiz=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Реєстрація$' | head -n 1)
[ -n "$window" ] || { echo "the registration window did not come up"; exit 1; }
if xdotool search --onlyvisible --name '^Початок тесту$' >/dev/null; then
    echo "the greeting window is on screen at start-up"
    exit 1
fi

wmctrl -i -c "$window"
status=0
timeout 20 tail --pid="$quiz" -f /dev/null || { echo "the program did not end"; exit 1; }
wait "$quiz" || status=$?
quiz=
[ "$status" -eq 0 ] || { echo "exit status $status, not 0"; exit 1; }

after=$(cd "$work" && find . -printf '%p %s %T@\n' | sort && sha256sum variant*.txt)
[ "$before" = "$after" ] || { echo "the working folder changed:"; diff <(echo "$before") <(echo "$after"); exit 1; }
echo "registration window closed by the window manager: exit status 0, folder unchanged"
