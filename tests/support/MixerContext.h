// A mixer context made current on a device without a mixing thread, so that a test mixes blocks
// itself and reads them back; and the sample arithmetic a test predicts mixed output with.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "Files/Sound/TNOpenAL/TNOpenAL.h"
#include "Platform/MemoryManager.h"

namespace tarn::test {

class MixerContext {
public:
    // The panning is laid out for 16-bit stereo, as the real devices do; `format` applies after.
    explicit MixerContext(ALenum format = AL_FORMAT_STEREO16, uint32_t frequency = 48000);
    ~MixerContext();
    MixerContext(const MixerContext&) = delete;
    MixerContext& operator=(const MixerContext&) = delete;

    ALCdevice* Device() const { return device_.get(); }
    ALCcontext* Context() const { return context_; }

    ALuint Source();
    ALuint Buffer(ALenum format, const void* data, size_t bytes, int32_t frequency);
    template <typename Sample>
    ALuint Buffer(ALenum format, const std::vector<Sample>& samples, int32_t frequency) {
        return Buffer(format, samples.data(), samples.size() * sizeof(Sample), frequency);
    }
    // Mixes and advances one block of 16-bit output.
    std::vector<int16_t> Mix(uint32_t frames);

private:
    MemPtr<ALCdevice> device_;
    ALCcontext* context_;
};

// Keeps every 16-bit stereo block that a null device mixes: install it with
// ALCdevice_null::SetTap(&TapRecorder::Tap, &recorder). Blocks arrive on the mixing thread.
class TapRecorder {
public:
    static void Tap(void* user, const void* block, uint32_t frames);
    int Blocks() const;
    std::vector<int16_t> Samples() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    int blocks_ = 0;
    std::vector<int16_t> samples_;
};

// A mono or interleaved sine of 16-bit samples at half amplitude, starting at `phase` radians.
std::vector<int16_t> Sine16(int32_t channels, int32_t frequency, uint32_t frames, double hertz = 440.0,
                            double phase = 0.5);

// What the mixer makes of 16-bit source frames read at a fixed-point step from frame 0, with gain
// gains[k] into output channel k: interleaved 16-bit output frames, as many as the source lasts
// (or `frames` when looping).
std::vector<int16_t> PredictMix16(const std::vector<int16_t>& source, int32_t sourceChannels, uint32_t step,
                                  const float* gains, int32_t outputChannels, size_t frames, bool looping = false);

// The largest difference between the expected frames and the output from `offset` on.
int MaxDifference(const std::vector<int16_t>& output, size_t offset, const std::vector<int16_t>& expected);
// The frame offset at which the expected samples match the output best, searched from the first
// frame that is not silent back over the frames before it that may have been too quiet to show.
size_t FindSignal(const std::vector<int16_t>& output, const std::vector<int16_t>& expected, int32_t channels);

} // namespace tarn::test
