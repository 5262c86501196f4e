// libvorbisfile decoding the file of bench_ogg into 16 KB blocks, to set Tremor beside it. Links
// libvorbisfile only: it exports the same names as Tremor.
#include <vorbis/vorbisfile.h>

#include "../OggBenchFile.h"

namespace {
void Vorbisfile(benchmark::State& state) {
    const std::vector<uint8_t> bytes = BenchOggBytes();
    std::vector<char> block(16384);
    for (auto _ : state) {
        BenchMemory memory{bytes.data(), bytes.size(), 0};
        const ov_callbacks callbacks = {BenchMemory::Read, BenchMemory::Seek, BenchMemory::Close, BenchMemory::Tell};
        OggVorbis_File file;
        if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) < 0) return state.SkipWithError("no file");
        int stream = 0;
        while (ov_read(&file, block.data(), static_cast<int>(block.size()), 0, 2, 1, &stream) > 0) {
        }
        ov_clear(&file);
    }
    CountSeconds(state);
}
} // namespace

BENCHMARK(Vorbisfile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
