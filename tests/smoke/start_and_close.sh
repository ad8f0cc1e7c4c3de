#!/bin/sh
# Starts zeichwerk under Xvfb, waits until the main window and the functions window are
# mapped, closes the program with SIGTERM (handled as a close of the main window) and checks
# that it ended by itself with exit code 0.
set -u
program="$1"
if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
  echo "xvfb-run or xdotool missing" >&2
  exit 77
fi
if [ -z "${SMOKE_INNER:-}" ]; then
  export SMOKE_INNER=1
  # -a takes the first free display from -n on; spread the start so that parallel runs
  # (other test suites on this machine) rarely race for the same one.
  exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" "$0" "$program"
fi

config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT
QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$config" XDG_DATA_HOME="$config" XDG_STATE_HOME="$config" \
  "$program" &
pid=$!

wait_for_window() {
  tries=0
  while ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 "$pid" 2>/dev/null; then
      echo "window '$1' did not appear" >&2
      kill -KILL "$pid" 2>/dev/null
      exit 1
    fi
    sleep 0.1
  done
}
wait_for_window "Zeichwerk"
wait_for_window "Funktionen & Optionen"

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
