#!/usr/bin/env bash
# Builds vlkmon and runs every test, in stages that each must pass:
#   1. warnings as errors, all unit and GUI tests (GUI tests under Xvfb, started
#      per test by CTest);
#   2. the Debian package: built, installed with apt, started in English and
#      German, purged (needs root; scripts/package_check.sh);
#   3. all tests again under AddressSanitizer and UndefinedBehaviorSanitizer;
#   4. the statistics reading tests under ThreadSanitizer;
#   5. every fuzz target for FUZZ_SECONDS (default 60) seconds (scripts/fuzz.sh).
# VLKMON_QUICK=1 runs stage 1 only; arguments are passed to CTest and also mean
# stage 1 only. VLKMON_SANITIZE=1 runs stage 3 only. VLKMON_PACKAGE_CHECK=0
# skips stage 2.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
jobs="$(nproc)"

# The desktop libraries keep allocations for the life of the process; only
# leaks in our own code fail a test.
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

configure() {
    local build="$1"
    shift
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLKMON_WERROR=ON \
          -DVLKMON_BUILD_TESTS=ON "$@" >/dev/null
}

# The sanitizer builds compile everything a second and third time: less
# optimisation and line tables only keep that within the run's time, and the
# reports still name file and line.
sanitizer_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1")

stage() { printf '\n==== %s (%s, %d min in)\n' "$1" "$(date +%T)" "$((SECONDS / 60))"; }

run_asan() {
    stage "AddressSanitizer + UndefinedBehaviorSanitizer"
    local build="${VLKMON_BUILD_DIR:-$here/build-asan}"
    configure "$build" -DVLKMON_SANITIZE=ON "${sanitizer_flags[@]}"
    cmake --build "$build" -j"$jobs"
    (cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 600 "$@")
}

if [ "${VLKMON_SANITIZE:-0}" = "1" ]; then
    run_asan "$@"
    exit 0
fi

stage "build and all tests"
build="${VLKMON_BUILD_DIR:-$here/build-test}"
configure "$build"
cmake --build "$build" -j"$jobs"
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 300 "$@")
if [ "${VLKMON_QUICK:-0}" = "1" ] || [ "$#" -gt 0 ]; then
    exit 0
fi

if [ "${VLKMON_PACKAGE_CHECK:-1}" = "1" ]; then
    stage "Debian package"
    if [ "$(id -u)" -eq 0 ]; then
        "$here/scripts/package_check.sh"
    else
        echo "package check skipped: it installs the package and needs root"
    fi
fi

run_asan

stage "ThreadSanitizer: statistics reading"
tsan="$here/build-tsan"
configure "$tsan" -DVLKMON_TSAN=ON "${sanitizer_flags[@]}"
cmake --build "$tsan" -j"$jobs" --target unit_tests gui_tests
(cd "$tsan" && ctest --output-on-failure -j"$jobs" --timeout 600 -R 'StatsReading|StatsReader')

stage "fuzzing"
"$here/scripts/fuzz.sh"
stage "all stages passed"
