#!/usr/bin/env bash
# Runs every built fuzzer for FUZZ_SECONDS on a copy of its seed corpus; any crash fails.
set -euo pipefail
bin_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
seconds=${FUZZ_SECONDS:-20}
status=0
for fuzzer in "$bin_dir"/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  [ -d "$here/corpus/$name" ] && cp -r "$here/corpus/$name/." "$work/"
  echo "== $name for ${seconds}s"
  if ! (cd "$work" && "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 "$work" >"$work/log" 2>&1); then
    tail -n 60 "$work/log"; status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$work/log" | tail -n 2 || true
  fi
  rm -rf "$work"
done
exit $status
