#!/bin/sh
# Runs the skeleton scene through the runner's device and LOVE with bench/love_skeletons' Lua poser
# (when installed) one after the other, each presenting to a real X window under Xvfb; both read the
# skeleton files bench_skeletons writes.
# Usage: bench/skeletons_compare.sh [seconds per case]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-4}
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
build/release/bench/bench_skeletons --write_skeleton="$files"
xvfb-run -a -s "-screen 0 1280x720x24" sh -c "
    unset SDL_VIDEODRIVER
    build/release/bench/bench_skeletons --benchmark_min_time=$seconds
    if command -v love >/dev/null; then love bench/love_skeletons '$files' $seconds; else echo 'love: not installed'; fi
"
