#!/bin/sh
# Runs the vertex-buffer and model scenes through the runner's device and LOVE's meshes (when
# installed) one after the other, each presenting to a real X window under Xvfb.
# Usage: bench/vertex_buffers_compare.sh [seconds per case]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-4}
exec xvfb-run -a -s "-screen 0 1280x720x24" sh -c "
    unset SDL_VIDEODRIVER
    build/release/bench/bench_vertex_buffers --benchmark_min_time=$seconds
    if command -v love >/dev/null; then love bench/love_meshes $seconds; else echo 'love: not installed'; fi
"
