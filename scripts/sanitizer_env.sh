# The sanitizers' settings for every run of a sanitized build: the suite, the soak and the
# fuzzers source this. A leak is an error unless tests/lsan.supp names it as a system
# library's own; UndefinedBehaviorSanitizer shows where it stopped.
sanitizer_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=detect_leaks=1
# print_suppressions=0: a game whose standard error a test reads prints no table of the
# suppressions used at its exit.
export LSAN_OPTIONS=suppressions=$sanitizer_root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1
unset sanitizer_root
