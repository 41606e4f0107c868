#!/usr/bin/env bash
# Installs what is missing, builds build/test with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings are errors) and runs every test. The exit code is the test result.
#   ./test.sh           the default run (CI)
#   ./test.sh --tsan    also builds build/tsan with ThreadSanitizer and runs the tests labelled "tsan"
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages

jobs=${CLIENT_JOBS:-$(nproc)}
# Checkouts in other folders hit the same compiler cache entries: paths under the checkout are
# hashed relative to it, and the working folder (in the debug information) not at all.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# -l: no new compile job while the load is above the core count, so builds running side by side
# on one machine do not exhaust its memory.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_SANITIZE=address \
    -DCLIENT_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs" -- -l "$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
ctest --test-dir build/test --output-on-failure -j "$jobs" -LE tsan || status=$?

if [ "${1:-}" = "--tsan" ]; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLIENT_SANITIZE=thread \
    -DCLIENT_WERROR=ON >/dev/null
  cmake --build build/tsan -j "$jobs" -- -l "$(nproc)"
  ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L tsan || status=$?
fi
exit $status
