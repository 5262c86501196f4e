#!/bin/sh
# Runs the room of 2,000 moving sprite instances through the runner (step and room draw) and through
# LOVE (when installed), each presenting to a real X window under Xvfb.
# Usage: bench/room_instances_compare.sh [seconds per case]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-4}
exec xvfb-run -a -s "-screen 0 1280x720x24" sh -c "
    unset SDL_VIDEODRIVER
    build/release/bench/bench_room_instances --benchmark_min_time=$seconds
    if command -v love >/dev/null; then love bench/love_room $seconds; else echo 'love: not installed'; fi
"
