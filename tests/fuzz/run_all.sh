#!/usr/bin/env bash
# Runs every built fuzzer for FUZZ_SECONDS; any crash fails.
#   run_all.sh BIN_DIR         on a copy of its seed corpus, one process (make fuzz)
#   run_all.sh BIN_DIR long    on FUZZ_JOBS cores, the corpus kept in BIN_DIR/../corpus/NAME
#                              and crashes in BIN_DIR/../findings/ (make fuzz-long)
# A dictionary NAME.dict beside this script is given to fuzzer NAME.
set -euo pipefail
bin_dir=$(cd "$1" && pwd)
mode=${2:-short}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/fuzz_options.sh"
seconds=${FUZZ_SECONDS:-20}
jobs=${FUZZ_JOBS:-4}
status=0
for fuzzer in "$bin_dir"/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  options=(-max_total_time="$seconds" -max_len="$(max_len_of "$name")" -timeout=10
           -rss_limit_mb=2048 -print_final_stats=1)
  [ -f "$here/$name.dict" ] && options+=(-dict="$here/$name.dict")
  log=$(mktemp)
  if [ "$mode" = long ]; then
    corpus="$bin_dir/../corpus/$name"
    findings="$bin_dir/../findings"
    mkdir -p "$corpus" "$findings"
    [ -d "$here/corpus/$name" ] && cp -rn "$here/corpus/$name/." "$corpus/"
    options+=(-fork="$jobs" -artifact_prefix="$findings/$name-" $(long_options_of "$name"))
    work=$corpus
    echo "== $name for ${seconds}s on $jobs cores, corpus $corpus"
  else
    work=$(mktemp -d)
    [ -d "$here/corpus/$name" ] && cp -r "$here/corpus/$name/." "$work/"
    echo "== $name for ${seconds}s"
  fi
  if ! (cd "$work" && "$fuzzer" "${options[@]}" "$work" >"$log" 2>&1); then
    tail -n 60 "$log"; status=1
  else
    grep -E "stat::number_of_executed_units|Done|INFO: fuzzed for" "$log" | tail -n 2 || true
  fi
  rm -f "$log"
  [ "$mode" = long ] || rm -rf "$work"
done
exit $status
