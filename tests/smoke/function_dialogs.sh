#!/bin/sh
# Opens the function properties through the "..." button of a row of the functions window,
# the piecewise dialog from there, and closes both with "Ab&brechen" (Alt+B); then the
# properties of another row. Nothing may have changed: the program ends on SIGTERM with
# status 0 and leaves no recovery file.
set -u
. "$(dirname "$0")/window_helpers.sh"
under_xvfb "$0" "$@"
program="$1"



# Clicks the "..." button of row n (0 = a) of the functions window until the properties
# dialog titled $2 is there (the window may still be placed when the first click comes).
open_properties() {
  clicks=0
  while [ -z "$(visible "$2")" ]; do
    clicks=$((clicks + 1))
    if [ $clicks -gt 10 ] || ! kill -0 "$pid" 2>/dev/null; then fail "window '$2' did not appear"; fi
    functions="$(visible "Funktionen & Optionen")"
    xdotool mousemove --window "$functions" 196 $((22 * $1 + 18)) click 1
    waited=0
    while [ -z "$(visible "$2")" ] && [ $waited -lt 10 ]; do
      waited=$((waited + 1))
      sleep 0.1
    done
  done
}

"$program" &
pid=$!
wait_window shown "Zeichwerk"
wait_window shown "Funktionen & Optionen"
wait_focus "Funktionen & Optionen"

open_properties 0 "Eigenschaften der Funktion a(x)"
wait_focus "Eigenschaften der Funktion a(x)"
press "Eigenschaften der Funktion a(x)" Tab space  # to "&Abschnittsweise definieren..."
wait_window shown "Funktion abschnittsweise definieren"
wait_focus "Funktion abschnittsweise definieren"
press "Funktion abschnittsweise definieren" alt+b
wait_window gone "Funktion abschnittsweise definieren"
wait_focus "Eigenschaften der Funktion a(x)"
press "Eigenschaften der Funktion a(x)" alt+b
wait_window gone "Eigenschaften der Funktion a(x)"

open_properties 2 "Eigenschaften der Funktion c(x)"
wait_focus "Eigenschaften der Funktion c(x)"
press "Eigenschaften der Funktion c(x)" alt+b
wait_window gone "Eigenschaften der Funktion c(x)"

terminate_cleanly
[ -z "$(recovery_file)" ] || fail "cancelled dialogs left unsaved work"
echo "ok"
