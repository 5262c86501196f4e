#!/bin/sh
# Mixes the same scene with the runner's mixer and with OpenAL Soft (point and default resamplers),
# times the audio tick and play churn beside the same mixer calls on OpenAL Soft, then decodes the
# same Ogg file with Tremor, the runner and libvorbisfile.
# Usage: bench/mixer_compare.sh [seconds per case]   (after scripts/build release)
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-1}
build/release/bench/bench_mixer --benchmark_min_time="$seconds"
build/release/bench/bench_mixer_openal --benchmark_min_time="$seconds"
build/release/bench/bench_audio_tick --benchmark_min_time="$seconds"
build/release/bench/bench_ogg --benchmark_min_time="$seconds"
build/release/bench/bench_ogg_vorbisfile --benchmark_min_time="$seconds"
