#!/bin/sh
# Runs the skeleton scene through the runner and through LOVE's Lua poser (when installed), one
# after the other, each presenting to a real X window under Xvfb; then posing alone in both.
# Usage: bench/skeletons_compare.sh [seconds per case]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-4}
exec xvfb-run -a -s "-screen 0 1280x720x24" sh -c "
    unset SDL_VIDEODRIVER
    build/release/bench/bench_skeletons --benchmark_min_time=$seconds
    if command -v love >/dev/null; then
        love bench/love_skeletons $seconds draw
        love bench/love_skeletons $seconds pose
    else echo 'love: not installed'; fi
"
