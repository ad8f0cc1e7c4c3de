#!/bin/bash
# Kills `zeichwerk-cli resave` of a large project with SIGKILL at random moments, 120 times:
# the target must always be the old or the new complete file, and no temporary may stay.
set -u
cli="$1"
writer="$2"
. "$(dirname "$0")/termination_helpers.sh"
scratch

"$writer" "$dir/big.plt" large 24 || fail "cannot write the large project"
"$writer" "$dir/old.plt" slow || fail "cannot write the small project"
cp "$dir/old.plt" "$dir/target.plt"
start=$(date +%s%N)
"$cli" resave "$dir/big.plt" "$dir/new.plt" || fail "resave failed"
took=$(( ($(date +%s%N) - start) / 1000 ))  # microseconds
cp "$dir/old.plt" "$dir/target.plt"

new=0
named=0
for i in $(seq 1 120); do
  "$cli" resave "$dir/big.plt" "$dir/target.plt" &
  pid=$!
  # A moment anywhere in the run, a little beyond it now and then.
  sleep "$(awk -v t="$took" -v r="$RANDOM" 'BEGIN { printf "%.6f", t * 1.2 * r / 32768 / 1e6 }')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  killed=$pid
  pid=""
  if cmp -s "$dir/target.plt" "$dir/new.plt"; then
    new=$((new + 1))
    cp "$dir/old.plt" "$dir/target.plt"
  elif ! cmp -s "$dir/target.plt" "$dir/old.plt"; then
    fail "kill $i: the target is neither the old nor the new file"
  fi
  # Only a kill in the instant between naming the complete temporary and renaming it over
  # the target leaves that temporary, named after the killed writer; the next save removes it.
  for name in $(ls -A "$dir" | grep -v -x -e big.plt -e old.plt -e new.plt -e target.plt -e config); do
    writer="$(printf '%s' "$name" | sed -n 's/^\.target\.plt\.zw-\([0-9]\+\)-[A-Za-z0-9]\{6\}$/\1/p')"
    { [ -n "$writer" ] && ! kill -0 "$writer" 2>/dev/null; } || fail "kill $i: left behind: $name"
    [ "$writer" = "$killed" ] && named=$((named + 1))
  done
done
"$cli" resave "$dir/big.plt" "$dir/target.plt" || fail "the last resave failed"
left="$(ls -A "$dir" | grep -v -x -e big.plt -e old.plt -e new.plt -e target.plt -e config)"
[ -z "$left" ] || fail "a complete save left behind: $left"
echo "120 kills of a ${took} us save: $new left the new file, the rest the old one;" \
     "$named left a named temporary, which the next save removed"
