#!/bin/sh
# Starts zeichwerk under Xvfb, waits until the main window and the functions window are
# mapped, closes the program with SIGTERM (handled as a close of the main window) and checks
# that it ended by itself with exit code 0.
set -u
. "$(dirname "$0")/window_helpers.sh"
under_xvfb "$0" "$@"
program="$1"

"$program" &
pid=$!

wait_window shown "Zeichwerk"
wait_window shown "Funktionen & Optionen"

kill -TERM "$pid"
tries=0
while kill -0 "$pid" 2>/dev/null; do
  tries=$((tries + 1))
  if [ $tries -gt 100 ]; then
    echo "program did not end after the close" >&2
    kill -KILL "$pid"
    exit 1
  fi
  sleep 0.1
done
wait "$pid"
status=$?
echo "exit code $status"
exit $status
