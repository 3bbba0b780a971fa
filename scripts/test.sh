#!/usr/bin/env bash
# Builds vlkmon with warnings as errors and runs every test (GUI tests under Xvfb,
# started per test by CTest). VLKMON_SANITIZE=1 builds with AddressSanitizer and
# UndefinedBehaviorSanitizer in a separate build directory.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
build="${VLKMON_BUILD_DIR:-$here/build-test}"
extra=()
if [ "${VLKMON_SANITIZE:-0}" = "1" ]; then
    build="${VLKMON_BUILD_DIR:-$here/build-asan}"
    extra+=(-DVLKMON_SANITIZE=ON)
    # The desktop libraries keep allocations for the life of the process; only
    # leaks in our own code should fail a test.
    export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
fi
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLKMON_WERROR=ON \
      -DVLKMON_BUILD_TESTS=ON "${extra[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)" --timeout 300 "$@"
