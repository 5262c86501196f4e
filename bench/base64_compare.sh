#!/bin/sh
# Times coreutils base64 and base64 -d over 16 MB of random bytes read from a file in the page
# cache, beside the runner's own encoder and decoder on the same bytes in memory.
# Usage: bench/base64_compare.sh [runs]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
runs=${1:-5}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head -c 16777216 /dev/urandom >"$dir/bytes"
base64 "$dir/bytes" >"$dir/text"
cat "$dir/bytes" "$dir/text" >/dev/null # into the page cache

# The best of the runs, in milliseconds.
best() {
    best_ms=
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" >/dev/null
        ms=$(( ($(date +%s%N) - start) / 1000000 ))
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
        i=$((i + 1))
    done
    echo "$best_ms"
}
echo "coreutils base64 (16 MB): $(best base64 "$dir/bytes") ms"
echo "coreutils base64 -d (16 MB): $(best base64 -d "$dir/text") ms"
build/release/bench/bench_stream --benchmark_filter=Base64 --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true
