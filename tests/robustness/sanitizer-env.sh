# Environment for building and running the sanitizer build (build-asan).
# Source it: . tests/robustness/sanitizer-env.sh
# Every report ends the process with an error status, so CTest fails.
_quorvexr_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$_quorvexr_root/tests/robustness/lsan.supp:print_suppressions=0"
unset _quorvexr_root
