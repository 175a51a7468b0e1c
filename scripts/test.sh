#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: first the normal build,
# then the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
run_suite() {
  local build=$1; shift
  "$here/scripts/setup.sh" "$build" "$@"
  "$here/scripts/xsession.sh" ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
}
run_suite "$here/build"
if [[ ${IGRY_SKIP_SANITIZE:-0} != 1 ]]; then
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
  run_suite "$here/build-asan" -DIGRY_SANITIZE=ON -DIGRY_BENCH=OFF
fi
