#!/bin/sh
# Opens "Schaubild exportieren" (Ctrl+E) and "Drucken" (Ctrl+P) from the main window and
# closes them (cancel button, Escape), then the two help windows and the about box from
# the menu "?"; the program then ends on SIGTERM with status 0.
set -u
. "$(dirname "$0")/window_helpers.sh"
under_xvfb "$0" "$@"
program="$1"


"$program" &
pid=$!
wait_window shown "Zeichwerk"
wait_window shown "Funktionen & Optionen"
wait_focus "Zeichwerk"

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
