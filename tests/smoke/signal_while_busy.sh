#!/bin/bash
# A termination signal while the GUI thread is busy for long (as with a large export): the
# typed term must reach the recovery file and the process must be gone within two seconds
# with status 0, after one signal and after two in quick succession.
set -u
busy="$1"
cli="$2"
. "$(dirname "$0")/termination_helpers.sh"
scratch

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
  end_by_signals "$1" "$2"
  recovery="$(ls "$dir"/state/recovery-*.plt 2>/dev/null | head -1)"
  [ -n "$recovery" ] || fail "$2: no recovery file"
  "$cli" dump "$recovery" | grep -q '"name":"a","term":"[^"]*","entryText":"x^7"' ||
    fail "$2: the typed term is not in the recovery file"
}

run 1 "one signal"
run 2 "two signals"
