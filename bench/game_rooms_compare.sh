#!/bin/sh
# Draws the game's rooms through the runner and, from a dump of their draw lists and texture pages,
# through LOVE (when installed), each presenting to a real X window under Xvfb.
# Usage: bench/game_rooms_compare.sh [seconds per case]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-4}
dump=$(mktemp -d)
trap 'rm -rf "$dump"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" sh -c "
    unset SDL_VIDEODRIVER
    build/release/bench/bench_game_rooms --dump=$dump >/dev/null
    build/release/bench/bench_game_rooms --benchmark_min_time=$seconds
    if command -v love >/dev/null; then love bench/love_rooms $dump $seconds; else echo 'love: not installed'; fi
"
