# Shared by run_all.sh and minimise_corpus.sh.

# The longest input each fuzzer is given.
max_len_of() {
  case "$1" in
    fuzz_load_project) echo 65536 ;;  # project files
    *) echo 4096 ;;                    # expressions, numbers, argument lists
  esac
}

# Options of the forked jobs of a long run. The exit-time leak check of LeakSanitizer
# crashes in the forked jobs of the fuzzer that loads the built-in library ("Tracer caught
# signal 11"); its short runs keep checking for leaks.
long_options_of() {
  case "$1" in
    fuzz_builtin_functions) echo -detect_leaks=0 ;;
  esac
}
