/*
 * Renders one block of device output from the sources on the current context's active list, then
 * moves those sources on. The mix pass zeroes a shared float buffer, lets the kernels add the
 * audible sources into it, converts the sum to the device's sample size and stamps the time. It
 * leaves the step and any shortened frame count in the source. The advance pass uses and clears
 * them, so it has to follow the mix with the same frame count.
 */
#include "Files/Sound/TNOpenAL/ALu.h"

#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALCdevice.h"
#include "Files/Support/Support_Timing.h"
#include "Platform/MemoryManager.h"

std::atomic<int64_t> ALuLastMixTime{0};

namespace {
// The float mix buffer, grown on demand and kept for the process. Only the thread that holds the
// context lock touches it.
float* g_mixBuffer = nullptr;
size_t g_mixBytes = 0;

float* MixBuffer(size_t floats) {
    const size_t bytes = floats * sizeof(float);
    if (!g_mixBuffer || g_mixBytes < bytes) {
        MemFree(g_mixBuffer);
        g_mixBuffer = static_cast<float*>(MemAllocOrDie(bytes, __FILE__, __LINE__, true));
        g_mixBytes = bytes;
    }
    // The kernels add to what is already there, so without this clear the previous block would be
    // heard again.
    std::memset(g_mixBuffer, 0, bytes);
    return g_mixBuffer;
}

void ConvertTo16(const float* mix, size_t count, int16_t* out) {
    for (size_t i = 0; i < count; ++i) {
        // Several loud sources can sum past full scale, and casting a float outside the int16_t
        // range is undefined, so the clamp comes first. A sample of 1.0 scales to 32768 and is
        // held at 32767.
        float y = mix[i] * 32768.0f;
        y = y > 32767.0f ? 32767.0f : y;
        y = y < -32768.0f ? -32768.0f : y;
        out[i] = static_cast<int16_t>(y);
    }
}

// Output frames of the block that a source started during it skips: the play stamp is after the
// last mix, so the sound begins part-way into this block.
uint32_t LateStart(const ALsource* source, const ALbuffer* buffer, uint32_t frames) {
    const int64_t lastMix = ALuLastMixTime.load(std::memory_order_relaxed);
    if (source->playPosition != 0 || lastMix <= 0) return 0;
    const int64_t offset = (source->playStamp - lastMix) * buffer->frequency / 1000000;
    return offset > 0 && offset < frames ? static_cast<uint32_t>(offset) : 0;
}

bool Mixable(const ALsource* source, const ALCdevice* device) {
    // One shared mask bit is enough. A source the mask keeps out adds no sound, but
    // ALu_AdvanceSources doesn't test the mask, so its position still moves.
    return source->state == AL_PLAYING && source->current && (source->channelMask & device->channelMask);
}

void MixSource(ALCcontext* context, ALCdevice* device, ALsource* source, float* mix, uint32_t frames,
               int32_t outputChannels) {
    const ALbuffer* buffer = source->current;
    const uint32_t start = LateStart(source, buffer, frames);
    // Holds the frames really mixed, with 0 standing for a full block: 512 frames with a start of
    // 100 store 412.
    source->lateStartFrames = start > 0 ? static_cast<int32_t>(frames - start) : 0;
    const int32_t channels = FormatChannels(buffer->format);
    const int32_t sampleBytes = FormatSampleBytes(buffer->format);
    if (channels == 1) ALu_CalcSourceParams(context, device, source);
    else ALu_CalcNonAttnSourceParams(context, device, source);

    // These checks and the row check in ALu_MixSources rule out the cases where ALu_FindMixFunc
    // returns null, since its result is called untested. Leaving here doesn't set mixed, and the
    // advance pass then works out a step itself.
    if (sampleBytes != 1 && sampleBytes != 2 && sampleBytes != 4) {
        ErrorConsole->Output("no mixing function for %d source bytes\n", sampleBytes);
        return;
    }
    if (channels != 1 && channels != 2) {
        ErrorConsole->Output("no mixing function for %d source channels\n", channels);
        return;
    }
    // The 1- and 2-channel layouts read at the Doppler-shifted pitch, the others at the pitch as set.
    const float pitch = outputChannels <= 2 ? source->effectivePitch : source->pitch;
    source->mixStep = ALu_Step(buffer->frequency, pitch, device->frequency);
    source->mixed = true;
    const ALuMixJob job{mix + size_t{start} * outputChannels, frames - start, source, buffer,
                        source->playPosition, source->fraction, source->mixStep, source->speakerGains};
    ALu_FindMixFunc(outputChannels, sampleBytes, channels)(job);
}
} // namespace

uint32_t ALu_Step(int32_t bufferFrequency, float pitch, uint32_t deviceFrequency) {
    const float ratio = static_cast<float>(bufferFrequency) * pitch / static_cast<float>(deviceFrequency);
    // 16384 stands for one source frame per output frame: a 22050 Hz buffer at pitch 1 on a 44100
    // Hz device has ratio 0.5 and step 8192. Huge values are capped because the cast would be
    // undefined; zero, negative and NaN results give 0, which holds the read position still.
    const float step = ratio * 16384.0f;
    return step >= 2147483647.0f ? 0x7FFFFFFFu : step > 0.0f ? static_cast<uint32_t>(step) : 0u;
}

void ALu_MixSources(ALCdevice* device, void* out, uint32_t frames) {
    ALContextHold context;
    if (!context) return;
    const int32_t channels = FormatChannels(device->format);
    const int32_t sampleBytes = FormatSampleBytes(device->format);
    const size_t count = size_t{frames} * static_cast<size_t>(channels);
    float* mix = MixBuffer(count);
    if (!ALu_HasMixRow(channels)) {
        ErrorConsole->Output("No mixing functions for %d destination channels\n", channels);
        return;
    }
    for (ALsource* source = context->activeHead; source; source = source->next)
        if (Mixable(source, device)) MixSource(context.Get(), device, source, mix, frames, channels);

    if (sampleBytes == 2) ConvertTo16(mix, count, static_cast<int16_t*>(out));
    else if (sampleBytes == 4) std::memcpy(out, mix, count * sizeof(float));
    ALuLastMixTime.store(Timing_Time(), std::memory_order_relaxed);
}

void ALu_AdvanceSources(ALCdevice* device, uint32_t frames) {
    ALContextHold context;
    if (!context) return;
    for (ALsource* source = context->activeHead; source; source = source->next) {
        if (source->state != AL_PLAYING || !source->current) continue;
        const ALbuffer* buffer = source->current;
        const uint32_t played = source->lateStartFrames > 0 ? static_cast<uint32_t>(source->lateStartFrames)
                                                            : frames;
        // A source that wasn't mixed still has to keep time, so its step comes from the plain
        // pitch, without Doppler shift.
        const uint32_t step = source->mixed ? source->mixStep
                                            : ALu_Step(buffer->frequency, source->pitch, device->frequency);
        source->mixed = false;
        source->lateStartFrames = 0;
        // The product is 64-bit because a large step times the frame count overflows 32 bits. 512
        // frames at step 8192 from fraction 0 make 4194304 units, which is 256 source frames.
        const uint64_t units = source->fraction + uint64_t{played} * step;
        uint64_t position = source->playPosition + (units >> 14);
        source->fraction = static_cast<uint32_t>(units & 0x3FFF);
        const ALuWrap wrap = ALu_WrapPosition(source, buffer, position);
        source->processed += wrap.passed;
        if (wrap.inside) {
            source->current = const_cast<ALbuffer*>(buffer);
            source->playPosition = static_cast<uint32_t>(position);
            continue;
        }
        // The data ran out: a queue ends with no current buffer, a single attached buffer stays.
        source->playPosition = 0;
        source->state = AL_STOPPED;
        if (buffer->queueOwner == source) source->current = nullptr;
    }
}

ALuWrap ALu_WrapPosition(const ALsource* source, const ALbuffer*& buffer, uint64_t& position) {
    ALuWrap wrap{true, 0};
    while (position >= buffer->frameCount) {
        if (source->looping) {
            // With frameCount 1000, loopStart 200 and position 1850, the result is 200 + 850 % 800
            // = 250, so an overshoot of several loop lengths is settled at once. An empty loop
            // would divide by zero and is reported as data run out.
            const uint64_t length = buffer->frameCount - buffer->loopStart;
            if (length == 0) return {false, wrap.passed};
            position = buffer->loopStart + (position - buffer->frameCount) % length;
            continue;
        }
        const bool queued = buffer->queueOwner == source;
        if (queued) ++wrap.passed;
        const ALbuffer* next = queued ? buffer->queueNext : nullptr;
        if (!next) {
            wrap.inside = false;
            return wrap;
        }
        // The overshoot carries over the seam: position 1010 in a 1000-frame buffer lands 10
        // frames past the next one's loopStart.
        position = next->loopStart + (position - buffer->frameCount);
        buffer = next;
    }
    return wrap;
}
