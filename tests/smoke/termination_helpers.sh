# Shell functions for the tests that end a program by signals or kill a writer half way.

# A scratch folder $dir with an empty configuration home, removed at the end (with a program
# $pid still running killed), and fail MESSAGE, which ends the test.
scratch() {
  dir="$(mktemp -d)"
  pid=""
  trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
  export XDG_CONFIG_HOME="$dir/config"
  fail() { echo "$1" >&2; exit 1; }
}

# Sends $1 SIGTERMs to $pid (a second one 0.2 s after the first) and checks that the program
# ends by itself within two seconds with status 0; $2 names the run in the messages.
end_by_signals() {
  signalled=$(date +%s%N)
  kill -TERM "$pid"
  [ "$1" -gt 1 ] && { sleep 0.2; kill -TERM "$pid" 2>/dev/null; }
  tries=0
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 200 ] && fail "$2: still running 2 seconds after SIGTERM"
    sleep 0.01
  done
  wait "$pid"
  status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$2: exit status $status"
  echo "$2: ended $(( ($(date +%s%N) - signalled) / 1000000 )) ms after the first signal"
}
