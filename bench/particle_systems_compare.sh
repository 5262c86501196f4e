#!/bin/sh
# Runs the particle scene through the runner (update alone, and update plus draw presented) and
# through LOVE (when installed), each presenting to a real X window under Xvfb.
# Usage: bench/particle_systems_compare.sh [seconds per case]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-4}
exec xvfb-run -a -s "-screen 0 1280x720x24" sh -c "
    unset SDL_VIDEODRIVER
    build/release/bench/bench_particle_systems --benchmark_min_time=$seconds
    if command -v love >/dev/null; then love bench/love_particles $seconds; else echo 'love: not installed'; fi
"
