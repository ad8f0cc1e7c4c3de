#!/bin/sh
# Ends the real program by SIGTERM while a redraw that takes seconds is under way: the term
# just typed must reach the recovery file and the program must be gone within two seconds
# with status 0, after one signal and after two in quick succession. (signal_while_busy.sh
# holds the GUI thread itself busy.)
set -u
. "$(dirname "$0")/window_helpers.sh"
. "$(dirname "$0")/termination_helpers.sh"
under_xvfb "$0" "$@"
program="$1"
cli="$2"
writer="$3"

"$writer" "$home/slow.plt" slow || fail "cannot write the slow project"


# $1: how many signals; $2: a name for the messages.
run() {
  rm -rf "$home/state"
  "$program" "$home/slow.plt" &
  pid=$!
  wait_window shown "Funktionen & Optionen"
  functions="$(visible "Funktionen & Optionen")"
  # Row g calls f, whose graph takes seconds: leaving the field starts the long redraw.
  xdotool mousemove --window "$functions" 100 $((22 * 6 + 18)) click --repeat 3 1
  sleep 0.3
  xdotool type --delay 30 "f(x)"
  sleep 0.3
  xdotool key Tab
  sleep 0.7
  end_by_signals "$1" "$2"
  recovery="$(recovery_file)"
  [ -n "$recovery" ] || fail "$2: no recovery file"
  "$cli" dump "$recovery" > "$home/dump.json" || fail "$2: the recovery file does not load"
  grep -q '"name":"g","term":"[^"]*","entryText":"f(x)"' "$home/dump.json" ||
    { head -c 2000 "$home/dump.json"; fail "$2: f(x) not in the recovery file"; }
}

run 1 "one signal"
run 2 "two signals"
echo "both ended within 2 s with the typed term kept"
