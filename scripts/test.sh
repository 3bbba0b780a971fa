#!/usr/bin/env bash
# Builds vlkmon with warnings as errors and runs every test (GUI tests under Xvfb,
# started per test by CTest), then builds, installs, starts and purges the Debian
# package. VLKMON_SANITIZE=1 builds with AddressSanitizer and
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
(cd "$build" && ctest --output-on-failure -j"$(nproc)" --timeout 300 "$@")
# The Debian package is built, installed, started and purged as the last test.
# It installs a system package, so it needs root; VLKMON_PACKAGE_CHECK=0 skips it.
if [ "${VLKMON_SANITIZE:-0}" != "1" ] && [ "${VLKMON_PACKAGE_CHECK:-1}" = "1" ] && [ "$#" -eq 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        "$here/scripts/package_check.sh"
    else
        echo "package check skipped: it installs the package and needs root"
    fi
fi
