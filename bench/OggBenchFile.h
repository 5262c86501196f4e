// The Ogg file the decoding benchmarks read (20 s of stereo at 44.1 kHz, encoded by the tests'
// fixture program) and a plain memory reader for the decoder libraries' callbacks. Shared by
// bench_ogg (Tremor and the runner) and bench/vorbisfile (libvorbisfile), which never share a program.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

constexpr double kBenchOggSeconds = 20.0;

inline std::vector<uint8_t> BenchOggBytes() {
    std::ifstream file(TARN_BENCH_OGG, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct BenchMemory {
    const uint8_t* data;
    size_t size;
    size_t position;

    static size_t Read(void* out, size_t size, size_t count, void* self) {
        auto* memory = static_cast<BenchMemory*>(self);
        size_t bytes = size * count;
        if (bytes > memory->size - memory->position) bytes = memory->size - memory->position;
        std::memcpy(out, memory->data + memory->position, bytes);
        memory->position += bytes;
        return bytes;
    }
    static int Seek(void* self, int64_t offset, int whence) {
        auto* memory = static_cast<BenchMemory*>(self);
        const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(memory->position) : int64_t(memory->size);
        const int64_t target = base + offset;
        if (target < 0 || target > int64_t(memory->size)) return -1;
        memory->position = static_cast<size_t>(target);
        return 0;
    }
    static int Close(void*) { return 0; }
    static long Tell(void* self) { return static_cast<long>(static_cast<BenchMemory*>(self)->position); }
};

// Seconds of audio decoded per CPU second.
inline void CountSeconds(benchmark::State& state) {
    state.counters["audio_s_per_cpu_s"] =
        benchmark::Counter(kBenchOggSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
