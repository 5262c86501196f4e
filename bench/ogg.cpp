// Ogg decoding speed: bare Tremor (ov_read into 16 KB blocks), the runner's whole-file decode
// (DecompressOgg) and a stream channel's fills. bench/vorbisfile/ decodes the same file with
// libvorbisfile.
#include <tremor/ivorbisfile.h>

#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "OggBenchFile.h"
#include "ThreadlessMixer.h"

namespace {
const std::vector<uint8_t>& Bytes() {
    static const std::vector<uint8_t> bytes = BenchOggBytes();
    return bytes;
}

void CompressedSound(CAudioSound& sound) {
    sound.compressed = true;
    sound.compressedData = Bytes().data();
    sound.compressedSize = static_cast<uint32_t>(Bytes().size());
}

void BareTremor(benchmark::State& state) {
    std::vector<char> block(16384);
    for (auto _ : state) {
        BenchMemory memory{Bytes().data(), Bytes().size(), 0};
        const ov_callbacks callbacks = {BenchMemory::Read, BenchMemory::Seek, BenchMemory::Close, BenchMemory::Tell};
        OggVorbis_File file;
        if (ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) < 0) return state.SkipWithError("no file");
        int stream = 0;
        while (ov_read(&file, block.data(), static_cast<int>(block.size()), &stream) > 0) {
        }
        ov_clear(&file);
    }
    CountSeconds(state);
}

void Decompress(benchmark::State& state) {
    ThreadlessMixer mixer;
    CAudioSound sound;
    CompressedSound(sound);
    for (auto _ : state) {
        ALuint buffer = DecompressOgg(&sound);
        alDeleteBuffers(1, &buffer);
    }
    CountSeconds(state);
}

// A stream channel's fills back to back: decoding into the halves of its sample area and handing
// each to a mixer buffer, as its worker does on every pass.
void ChannelFills(benchmark::State& state) {
    ThreadlessMixer mixer;
    Audio_CreateSources(1);
    COggThread worker; // not started: it only keeps the channel's log
    SOggChannel channel;
    channel.Setup(Audio_SourceName(0), 0);
    CAudioSound sound;
    CompressedSound(sound);
    channel.sound = &sound;
    for (auto _ : state) {
        if (!channel.OpenDecoder(worker)) return state.SkipWithError("no file");
        channel.streamState = 1;
        channel.info = ov_info(&channel.decoder, -1);
        while (channel.Fill(worker, channel.buffers[channel.currentHalf], false) > 0) {
        }
        channel.Close();
    }
    CountSeconds(state);
    Audio_DeleteSources();
}
} // namespace

BENCHMARK(BareTremor)->Unit(benchmark::kMillisecond);
BENCHMARK(Decompress)->Unit(benchmark::kMillisecond);
BENCHMARK(ChannelFills)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
