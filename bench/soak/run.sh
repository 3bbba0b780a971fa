#!/usr/bin/env bash
# The soak run (not in CI). Builds soak_bench and runs it under Xvfb:
#   bench/soak/run.sh [SECONDS]          one hour by default; resident memory
#                                        every minute in build-soak/run/rss.csv
#   SOAK_ASAN=1 bench/soak/run.sh 300    an AddressSanitizer/LeakSanitizer build
#                                        (build-soak-asan/), leaks reported at exit
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-3600}"
if [ "${SOAK_ASAN:-0}" = "1" ]; then
    build="$here/build-soak-asan"
    extra=(-DVLKMON_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLKMON_WERROR=ON)
else
    build="$here/build-soak"
    extra=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLKMON_WERROR=ON)
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$here" -B "$build" -DVLKMON_BUILD_BENCH=ON -DVLKMON_BUILD_TESTS=OFF "${extra[@]}" "${launcher[@]}" >/dev/null
nice cmake --build "$build" --target soak_bench -j2 >/dev/null

run="$build/run"
rm -rf "$run"
mkdir -p "$run/tmp" "$run/home"
# Everything the run writes stays in its directory: boards, their saved
# settings, the temporary logs and the program's configuration.
export VLKDEVIO_SIM="$run/scenario.json" VLKDEVIO_SIM_STATE="$run/state.json"
export TMPDIR="$run/tmp" HOME="$run/home" XDG_CONFIG_HOME="$run/home/.config"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp}"
status=0
xvfb-run -a -s '-screen 0 1280x1024x24' "$build/bench/soak_bench" "$run" "$seconds" \
    >"$run/stdout.log" 2>"$run/stderr.log" || status=$?
echo "exit status $status"
echo "resident memory (minute,kB):"
cat "$run/rss.csv"
echo "log sizes: $(wc -l "$run"/tmp/* 2>/dev/null | tail -1)"
grep -E 'LeakSanitizer|SUMMARY|ERROR' "$run/stderr.log" || echo "no sanitizer report"
exit "$status"
