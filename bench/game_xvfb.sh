#!/bin/sh
# The game's whole frames and its start, on the runner's OpenGL device on an X display (Xvfb, Mesa's
# llvmpipe): bench_game_frames (room_map1 and the fullest level, with the game code and with every
# game function doing nothing) repeated, bench_game_start (tarn's start to its first room_intro
# frame, then its memory on room_map1) and tarn itself to its first buffer swap (the first frame of
# room_intro), each of those two in fresh processes. Every figure comes `runs` times.
# Usage: bench/game_xvfb.sh [runs]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
runs=${1:-3}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$runs"
fi
export SDL_VIDEODRIVER=x11
build=build/release

"$build/bench/bench_game_frames" --benchmark_repetitions="$runs" \
    --benchmark_counters_tabular=true --benchmark_report_aggregates_only=false

i=0
while [ "$i" -lt "$runs" ]; do
    "$build/src/bench_game_start" --benchmark_counters_tabular=true | grep -E '^(Benchmark|BM_)'
    i=$((i + 1))
done

# tarn itself, stopped by the stop-at-swap library right after its first swap; the time from its
# start until it stands stopped, and its resident memory then.
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
i=0
while [ "$i" -lt "$runs" ]; do
    rm -rf "${saves:?}"/*
    begin=$(date +%s%N)
    XDG_DATA_HOME=$saves LD_PRELOAD=$build/tests/libtarn_stop_at_swap.so "$build/src/tarn" >/dev/null 2>&1 &
    pid=$!
    while :; do
        case $(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null) in
            T) break ;;
            Z | '') echo "tarn ended before its first frame" >&2; exit 1 ;;
        esac
        sleep 0.005
    done
    end=$(date +%s%N)
    rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    echo "tarn to its first frame: $(((end - begin) / 1000000)) ms, resident $rss MiB"
    i=$((i + 1))
done
