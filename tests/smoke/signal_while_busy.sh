#!/bin/bash
# A termination signal while the GUI thread is busy for long (as with a large export): the
# typed term must reach the recovery file and the process must be gone within two seconds
# with status 0, after one signal and after two in quick succession.
set -u
busy="$1"
cli="$2"
dir="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
export XDG_CONFIG_HOME="$dir/config"
fail() { echo "$1" >&2; exit 1; }

# $1: how many signals; $2: a name for the messages.
run() {
  rm -rf "$dir/state" "$dir/out"
  "$busy" "$dir/state" >"$dir/out" 2>/dev/null &
  pid=$!
  tries=0
  until grep -q busy "$dir/out" 2>/dev/null; do
    tries=$((tries + 1))
    { [ $tries -gt 300 ] || ! kill -0 "$pid" 2>/dev/null; } && fail "$2: the program did not start"
    sleep 0.05
  done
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
  recovery="$(ls "$dir"/state/recovery-*.plt 2>/dev/null | head -1)"
  [ -n "$recovery" ] || fail "$2: no recovery file"
  "$cli" dump "$recovery" | grep -q '"name":"a","term":"[^"]*","entryText":"x^7"' ||
    fail "$2: the typed term is not in the recovery file"
}

run 1 "one signal"
run 2 "two signals"
