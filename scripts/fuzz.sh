#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan+UBSan) in build-fuzz/ and runs
# each of them, seeded from the test data:
#   scripts/fuzz.sh                 every target for FUZZ_SECONDS (default 60) seconds
#   FUZZ_RUNS=10000000 scripts/fuzz.sh [target ...]   a fixed number of executions
# A crash, leak, timeout or sanitizer report fails the run; the input that
# caused it is left in build-fuzz/findings/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
pkgs=(clang-14 libfuzzer-14-dev libclang-rt-14-dev cmake nlohmann-json3-dev)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
build="$here/build-fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$here/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
    targets=(fuzz_stats_read fuzz_stats_numbers fuzz_stats_config fuzz_stats_valid fuzz_scenario)
    [ -x "$build/fuzz_page_text" ] && targets+=(fuzz_page_text)
fi

# Seeds: the test data, each statistics file behind a few reader settings.
seed() {
    local target="$1" dir="$build/corpus/$1"
    mkdir -p "$dir"
    case "$target" in
    fuzz_stats_read)
        for f in "$here"/tests/data/stats/* "$here"/resources/examples/*; do
            for mode in '\x00\x00\xff' '\x01\x00\x10' '\x10\x00\x03' '\xc7\x00\x40'; do
                { printf "$mode"; head -c 4000 "$f"; } >"$dir/$(basename "$f")-$(echo "$mode" | tr -d '\\')"
            done
        done ;;
    fuzz_stats_valid)
        for f in "$here"/tests/data/stats/*; do head -c 2000 "$f" >"$dir/$(basename "$f")"; done ;;
    fuzz_stats_numbers) cp "$here"/fuzz/seeds/numbers/* "$dir/" ;;
    fuzz_stats_config) cp "$here"/fuzz/seeds/config/* "$dir/" ;;
    fuzz_scenario) cp "$here"/tests/data/scenarios/*.json "$dir/" ;;
    fuzz_page_text) cp "$here"/fuzz/seeds/page_text/* "$dir/" 2>/dev/null || true ;;
    esac
}

mkdir -p "$build/findings"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=0
for target in "${targets[@]}"; do
    seed "$target"
    limit=(-max_total_time="${FUZZ_SECONDS:-60}")
    [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
    log="$build/$target.log"
    if (cd "$build" && ./"$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
            "corpus/$target" >"$log" 2>&1); then
        echo "$target: $(grep -o 'number_of_executed_units: [0-9]*' "$log" | cut -d' ' -f2) executions, no findings"
    else
        echo "$target: FAILED" >&2
        grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -5 >&2
        failed=1
    fi
done
exit "$failed"
