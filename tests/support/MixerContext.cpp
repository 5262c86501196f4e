/*
 * Lets a test drive the mixer by hand and check its output against arithmetic. MixerContext owns a
 * device and a current context, and its Mix produces one block per call; TapRecorder collects
 * blocks from a mixing thread under a lock. Sine16 makes input, PredictMix16 computes the expected
 * output, and FindSignal and MaxDifference line up and compare the two.
 */
#include "support/MixerContext.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Files/Sound/TNOpenAL/ALu.h"

namespace tarn::test {

MixerContext::MixerContext(ALenum format, uint32_t frequency)
    : device_(MemNew<ALCdevice_struct>()), context_(nullptr) {
    device_->frequency = frequency;
    ALu_SetupPanning(device_.get());
    device_->format = format;
    context_ = alcCreateContext(device_.get(), nullptr);
    alcMakeContextCurrent(context_);
}

MixerContext::~MixerContext() {
    // The context is released as current before it is destroyed; the device goes last, as a
    // member.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
}

ALuint MixerContext::Source() {
    ALuint source = 0;
    alGenSources(1, &source);
    return source;
}

ALuint MixerContext::Buffer(ALenum format, const void* data, size_t bytes, int32_t frequency) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, data, static_cast<ALsizei>(bytes), frequency);
    return buffer;
}

std::vector<int16_t> MixerContext::Mix(uint32_t frames) {
    std::vector<int16_t> out(size_t{frames} * static_cast<size_t>(FormatChannels(device_->format)));
    // Mixing comes before advancing by the same number of frames, so the next call continues where
    // this block ended.
    ALu_MixSources(device_.get(), out.data(), frames);
    ALu_AdvanceSources(device_.get(), frames);
    return out;
}

void TapRecorder::Tap(void* user, const void* block, uint32_t frames) {
    auto* recorder = static_cast<TapRecorder*>(user);
    const auto* first = static_cast<const int16_t*>(block);
    std::lock_guard<std::mutex> hold(recorder->mutex_);
    // A stereo frame is two samples, so 480 frames add 960.
    recorder->samples_.insert(recorder->samples_.end(), first, first + size_t{frames} * 2);
    ++recorder->blocks_;
}

int TapRecorder::Blocks() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return blocks_;
}

std::vector<int16_t> TapRecorder::Samples() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return samples_;
}

void TapRecorder::Clear() {
    std::lock_guard<std::mutex> hold(mutex_);
    samples_.clear();
    blocks_ = 0;
}

std::vector<int16_t> Sine16(int32_t channels, int32_t frequency, uint32_t frames, double hertz, double phase) {
    std::vector<int16_t> samples(size_t{frames} * static_cast<size_t>(channels));
    // Channel c sounds at hertz * (1 + c / 2), so 440 Hz gives 440 on the left and 660 on the
    // right, and swapped channels show up.
    for (uint32_t i = 0; i < frames; ++i)
        for (int32_t c = 0; c < channels; ++c)
            samples[size_t{i} * channels + c] = static_cast<int16_t>(
                std::lround(16383.0 * std::sin(phase + 2.0 * M_PI * hertz * (1.0 + c / 2.0) * i / frequency)));
    return samples;
}

std::vector<int16_t> PredictMix16(const std::vector<int16_t>& source, int32_t sourceChannels, uint32_t step,
                                  const float* gains, int32_t outputChannels, size_t frames, bool looping) {
    const uint64_t sourceFrames = source.size() / static_cast<size_t>(sourceChannels);
    std::vector<int16_t> out;
    for (uint64_t i = 0; i < frames; ++i) {
        // The step has 14 fraction bits, so 16384 is one source frame per output frame; 8192 reads
        // frames 0, 0, 1, 1. The product is 64 bits wide.
        uint64_t frame = (i * step) >> 14;
        if (frame >= sourceFrames) {
            if (!looping) break;
            frame %= sourceFrames;
        }
        for (int32_t k = 0; k < outputChannels; ++k) {
            // A mono source feeds all outputs; otherwise even outputs take source channel 0 and
            // odd ones channel 1.
            const int32_t c = sourceChannels == 1 ? 0 : k % 2;
            const float sample = static_cast<float>(source[frame * sourceChannels + c]) * 0.000030517578125f;
            // The clamp keeps the value within 16 bits, and the cast below drops the fraction
            // towards zero.
            const float y = std::clamp(sample * gains[k] * 32768.0f, -32768.0f, 32767.0f);
            out.push_back(static_cast<int16_t>(y));
        }
    }
    return out;
}

int MaxDifference(const std::vector<int16_t>& output, size_t offset, const std::vector<int16_t>& expected) {
    // Output too short for the comparison counts as the worst possible match, so FindSignal never
    // picks such an offset.
    if (offset + expected.size() > output.size()) return INT_MAX;
    int worst = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::abs(int{output[offset + i]} - int{expected[i]}));
    return worst;
}

size_t FindSignal(const std::vector<int16_t>& output, const std::vector<int16_t>& expected, int32_t channels) {
    const size_t probe = std::min<size_t>(expected.size(), 2048);
    const std::vector<int16_t> head(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(probe));
    // The signal starts at or a little before the first frame that is not silent.
    size_t first = 0;
    while (first < output.size() && output[first] == 0) ++first;
    // Turns a sample index into a frame: stereo sample 601 lies in frame 300, and frames 44 to 300
    // are then tried.
    first /= static_cast<size_t>(channels);
    size_t best = 0;
    int bestDifference = INT_MAX;
    for (size_t frame = first > 256 ? first - 256 : 0; frame <= first; ++frame) {
        const int difference = MaxDifference(output, frame * static_cast<size_t>(channels), head);
        // Being strict, this keeps the earliest of equally good frames; if none fits, the result
        // stays 0.
        if (difference < bestDifference) {
            bestDifference = difference;
            best = frame;
        }
    }
    return best;
}

} // namespace tarn::test
