#!/bin/sh
# Ends the real program with SIGTERM while a modal message box is open: it must exit by
# itself within two seconds with status 0, and keep unsaved work in the recovery file.
#  1. `zeichwerk missing.plt`: the error box is open, nothing is modified, no recovery file.
#  2. x^2 typed into a(x) and committed, then b(x) typed into b(x), so the recursion box is
#     open: the recovery file holds a(x) = x^2.
set -u
. "$(dirname "$0")/window_helpers.sh"
under_xvfb "$0" "$@"
program="$1"
cli="$2"

# The recovery file a run leaves: recovery-<id>.plt in the state folder.

# Waits until at least $2 visible windows are titled $1.
wait_for_windows() {
  tries=0
  while [ "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l)" -lt "$2" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 "$pid" 2>/dev/null; then fail "window '$1' did not appear"; fi
    sleep 0.1
  done
}

"$program" "$home/missing.plt" &
pid=$!
wait_for_windows "Funktionen & Optionen" 1
wait_for_windows "Zeichwerk" 2  # the main window and the error box
terminate_cleanly 2 "error box"
[ -z "$(recovery_file)" ] || fail "error box: a recovery file without unsaved work"

"$program" &
pid=$!
wait_for_windows "Funktionen & Optionen" 1
wait_for_windows "Zeichwerk" 1
functions=$(xdotool search --onlyvisible --name "^Funktionen & Optionen\$" | head -1)
# Types $2 into the term field of row $1 (0 for a) and leaves it.
type_into_row() {
  xdotool mousemove --window "$functions" 100 $((22 * $1 + 18)) click --repeat 3 1
  sleep 0.3
  xdotool type --delay 30 "$2"
  xdotool key Tab
  sleep 0.5
}
type_into_row 0 "x^2"
type_into_row 1 "b(x)"
wait_for_windows "Rekursion" 1
terminate_cleanly 2 "recursion box"
recovery="$(recovery_file)"
[ -n "$recovery" ] || fail "recursion box: no recovery file"
"$cli" dump "$recovery" | tee "$home/dump.json" | grep -q '"name":"a","term":"x^2"' || { head -c 600 "$home/dump.json"; fail "recursion box: x^2 not in the recovery file"; }
echo "both ended with status 0"
