#!/bin/sh
# Opens "Schaubild exportieren" (Ctrl+E) and "Drucken" (Ctrl+P) from the main window and
# closes them (cancel button, Escape), then the two help windows and the about box from
# the menu "?"; the program then ends on SIGTERM with status 0.
set -u
program="$1"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing" >&2
  exit 77
fi
if [ -z "${SMOKE_INNER:-}" ]; then
  export SMOKE_INNER=1
  exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" "$0" "$program"
fi

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
       XDG_STATE_HOME="$home/state"

"$program" &
pid=$!
. "$(dirname "$0")/window_helpers.sh"
wait_window shown "Zeichwerk"
wait_window shown "Funktionen & Optionen"
sleep 0.5

press "Zeichwerk" ctrl+e
wait_window shown "Schaubild exportieren"
press "Schaubild exportieren" alt+a
wait_window gone "Schaubild exportieren"

press "Zeichwerk" ctrl+p
wait_window shown "Drucken"
press "Drucken" Escape
wait_window gone "Drucken"

press "Zeichwerk" alt+question Return
wait_window shown "Integrierte Funktionen"
press "Integrierte Funktionen" Escape
wait_window gone "Integrierte Funktionen"

press "Zeichwerk" alt+question Down Return
wait_window shown "Eigene Funktionen einbinden"
press "Eigene Funktionen einbinden" Escape
wait_window gone "Eigene Funktionen einbinden"

press "Zeichwerk" alt+question Down Down Return
wait_window shown "Info"
press "Info" Return
wait_window gone "Info"

terminate_cleanly
echo "ok"
