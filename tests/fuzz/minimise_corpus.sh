#!/usr/bin/env bash
# Folds what longer fuzz runs found into the seed corpora of the repository: for every
# fuzzer, the smallest set of inputs of its seed corpus and of CORPUS_DIR/NAME that covers
# all they cover together (libFuzzer -merge) replaces tests/fuzz/corpus/NAME.
#   minimise_corpus.sh BIN_DIR CORPUS_DIR
set -euo pipefail
bin_dir=$(cd "$1" && pwd)
found_dir=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/fuzz_options.sh"
for fuzzer in "$bin_dir"/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds="$here/corpus/$name"
  mkdir -p "$seeds"
  merged=$(mktemp -d)
  sources=("$seeds")
  [ -d "$found_dir/$name" ] && sources+=("$found_dir/$name")
  "$fuzzer" -merge=1 -max_len="$(max_len_of "$name")" -timeout=10 -rss_limit_mb=2048 \
    "$merged" "${sources[@]}" >/dev/null 2>&1
  rm -rf "$seeds"
  mv "$merged" "$seeds"
  chmod 755 "$seeds"
  echo "== $name: $(ls "$seeds" | wc -l) inputs, $(du -sh "$seeds" | cut -f1)"
done
