#!/bin/sh
# Runs every scene of bench_script_objects twice: alone in a fresh process, and in one run of the
# whole program after the scenes before it. Prints, per scene, Duktape's time over ours (above 1:
# ours is ahead) in both runs, and the full run's time over the fresh one (how much the scenes
# before it slowed it down), then instance creation with the runtime on over off. With more than
# one repetition each figure is the median of that many runs of the case in a row.
# Usage: bench/script_objects_compare.sh [seconds per case] [repetitions]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-0.2}
repetitions=${2:-1}
bench=build/release/bench/bench_script_objects
flags="--benchmark_min_time=$seconds --benchmark_repetitions=$repetitions"
[ "$repetitions" -gt 1 ] && flags="$flags --benchmark_report_aggregates_only=true"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$bench" $flags 2>/dev/null | grep -E '^(Ours|Duktape|Instance)' > "$out/full"
: > "$out/fresh"
for scene in $("$bench" --benchmark_list_tests | sed -n 's/^Ours//p' | sort -u); do
    pattern=$(printf '%s' "$scene" | sed 's/[.*^$]/\\&/g')
    "$bench" $flags --benchmark_filter="^(Ours|Duktape)$pattern\$" 2>/dev/null |
        grep -E '^(Ours|Duktape)' >> "$out/fresh"
done
"$bench" $flags --benchmark_filter='^InstanceCreation' 2>/dev/null |
    grep -E '^Instance' >> "$out/fresh"
awk '
    function ns(value, unit) { return value * (unit == "ms" ? 1e6 : unit == "us" ? 1e3 : 1) }
    FNR == 1 { run++ }
    $1 ~ /_(mean|stddev|cv)$/ { next }
    { sub(/_median$/, "", $1); time[run, $1] = ns($4, $5); if (run == 1 && !($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
    END {
        printf "%-24s %10s %10s %10s\n", "scene", "fresh", "full run", "full/fresh"
        for (i = 1; i <= n; i++) {
            name = order[i]
            if (name !~ /^Ours/) continue
            anchor = "Duktape" substr(name, 5)
            if (!((1, anchor) in time) || !((2, anchor) in time) || !((2, name) in time)) continue
            printf "%-24s %10.2f %10.2f %10.2f\n", substr(name, 5), time[1, anchor] / time[1, name],
                   time[2, anchor] / time[2, name], time[2, name] / time[1, name]
        }
        on = "InstanceCreation/scriptObjects:1"; off = "InstanceCreation/scriptObjects:0"
        printf "instance creation, runtime on / off: fresh %.2f, full run %.2f\n",
               time[1, on] / time[1, off], time[2, on] / time[2, off]
    }' "$out/fresh" "$out/full"
