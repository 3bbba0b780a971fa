#!/usr/bin/env bash
# Builds vlkmon and starts it with the simulated demo boards.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh"
build="${VLKMON_BUILD_DIR:-$here/build}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVLKMON_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target vlkmon
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MSG
vlkmon needs an X display, and none is set (DISPLAY is empty).
Run it on a desktop session, or under a virtual display:
    xvfb-run -a -s '-screen 0 1280x1024x24' $build/src/vlkmon
MSG
    exit 1
fi
exec "$build/src/vlkmon" "$@"
