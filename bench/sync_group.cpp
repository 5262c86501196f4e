// A sync group's block: every member decoded into its own half and added with its gain ramp into
// one 16 KB block at the group's position, against decoding the same members' blocks with bare
// Tremor ov_read. 8 and 32 members over the 20 s stereo 44.1 kHz file; time per block.
#include <tremor/ivorbisfile.h>

#include <memory>
#include <thread>
#include <vector>

#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "OggBenchFile.h"
#include "ThreadlessMixer.h"

namespace {
constexpr int kBlockBytes = COggSyncThread::kBlockBytes;

const std::vector<uint8_t>& Bytes() {
    static const std::vector<uint8_t> bytes = BenchOggBytes();
    return bytes;
}

void CountBlocks(benchmark::State& state) {
    state.counters["blocks"] = benchmark::Counter(static_cast<double>(state.iterations()));
}

// One 16 KB block from each of N decoders, rewinding at the end as a looping member does.
void BareTremorBlocks(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    const ov_callbacks callbacks = {BenchMemory::Read, BenchMemory::Seek, BenchMemory::Close,
                                    BenchMemory::Tell};
    std::vector<BenchMemory> memories(static_cast<size_t>(members),
                                      BenchMemory{Bytes().data(), Bytes().size(), 0});
    std::vector<OggVorbis_File> files(static_cast<size_t>(members));
    for (int i = 0; i < members; ++i)
        if (ov_open_callbacks(&memories[i], &files[i], nullptr, 0, callbacks) < 0)
            return state.SkipWithError("no file");
    std::vector<char> block(kBlockBytes);
    for (auto _ : state) {
        for (OggVorbis_File& file : files) {
            int got = 0;
            while (got < kBlockBytes) {
                int stream = 0;
                const long read = ov_read(&file, block.data() + got, kBlockBytes - got, &stream);
                if (read > 0)
                    got += static_cast<int>(read);
                else
                    ov_raw_seek(&file, 0);
            }
        }
        benchmark::DoNotOptimize(block.data());
    }
    for (OggVorbis_File& file : files)
        ov_clear(&file);
    CountBlocks(state);
}

// The group's own block mixing (its thread stays idle: no play request is made).
void SyncGroupBlocks(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    ThreadlessMixer mixer;
    Audio_CreateSources(128); // 32 members per group
    CAudioSound sound;
    sound.compressed = true;
    sound.compressedData = Bytes().data();
    sound.compressedSize = static_cast<uint32_t>(Bytes().size());
    sound.gain = 0.25f;
    COggSyncThread* group = OggAudio().SyncGroup(OggAudio().CreateSyncGroup(true));
    for (int i = 0; i < members; ++i)
        group->AddSound(&sound, false, 0.0f, 1);
    while (!group->Member(members - 1)->sound)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!group->OpenMembers(members)) return state.SkipWithError("no file");
    std::vector<uint8_t> block(kBlockBytes);
    for (auto _ : state) {
        group->MixBlock(block.data());
        benchmark::DoNotOptimize(block.data());
    }
    CountBlocks(state);
    OggAudio().Shutdown();
    Audio_DeleteSources();
}
} // namespace

BENCHMARK(BareTremorBlocks)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(SyncGroupBlocks)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
