# Shell functions for smoke tests that drive the real program under Xvfb; they use $pid,
# the program's process id.

# Call first, as  under_xvfb "$0" "$@": runs the calling script again under a virtual X
# server, and there gives the program a private $home for its configuration, data and state
# (removed at the end). Skips the test (77) when the X tools are missing.
under_xvfb() {
  if ! command -v xvfb-run >/dev/null || ! command -v xdotool >/dev/null; then
    echo "xvfb-run or xdotool missing" >&2
    exit 77
  fi
  if [ -z "${SMOKE_INNER:-}" ]; then
    export SMOKE_INNER=1
    # -a takes the first free display from -n on; spread the start so that parallel runs
    # (other test suites on this machine) rarely race for the same one.
    exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24" "$@"
  fi
  home="$(mktemp -d)"
  trap 'rm -rf "$home"' EXIT
  export QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
         XDG_STATE_HOME="$home/state"
}

fail() {
  echo "$1" >&2
  kill -KILL "$pid" 2>/dev/null
  exit 1
}

# The visible window titled exactly $1 (its parentheses taken literally).
visible() {
  pattern="$(printf '%s' "$1" | sed 's/[()?]/\\&/g')"
  xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null | head -1
}

# Waits up to 20 s until the window titled $2 is there ("shown") or not ("gone").
wait_window() {
  tries=0
  while { [ "$1" = shown ] && [ -z "$(visible "$2")" ]; } ||
        { [ "$1" = gone ] && [ -n "$(visible "$2")" ]; }; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 "$pid" 2>/dev/null; then fail "window '$2' not $1"; fi
    sleep 0.1
  done
}

# Waits up to 20 s until the window titled $1 takes the keyboard focus (a window just shown
# may not be placed yet).
wait_focus() {
  tries=0
  while :; do
    window="$(visible "$1")"
    if [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null &&
       [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; then
      return 0
    fi
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 "$pid" 2>/dev/null; then fail "window '$1' takes no focus"; fi
    sleep 0.1
  done
}

# The recovery file the program keeps for unsaved work, if there is one.
recovery_file() { ls "$home"/state/zeichwerk/recovery-*.plt 2>/dev/null | head -1; }

# Keys $2... into the window titled $1 (no window manager gives the focus back by itself).
press() {
  window="$(visible "$1")"
  shift
  xdotool windowfocus --sync "$window" key "$@"
}

# Ends the program with SIGTERM and checks it ended by itself, within $1 seconds (default 5),
# with status 0; a failure message starts with "$2: " when $2 is given.
terminate_cleanly() {
  seconds="${1:-5}"
  what="${2:+$2: }"
  kill -TERM "$pid"
  tries=0
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt $((seconds * 10)) ]; then
      fail "${what}program still running $seconds seconds after SIGTERM"
    fi
    sleep 0.1
  done
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "${what}exit status $status"
}
