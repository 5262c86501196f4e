// Mixing: the playing sources of the current context become output frames of one device. The
// device's thread calls ALu_MixSources and then ALu_AdvanceSources for each block, holding the
// context lock around both.
#pragma once

#include <atomic>
#include <cstdint>

#include "Files/Sound/TNOpenAL/TNOpenAL.h"

struct ALsource;
struct ALbuffer;

// Writes n frames of the device's format to out; nothing when no context is current.
void ALu_MixSources(ALCdevice* device, void* out, uint32_t frames);
// Moves every playing source on by the frames it played: along its queue, looping or stopping.
void ALu_AdvanceSources(ALCdevice* device, uint32_t frames);
// Builds the speaker layout and the panning table; alcOpenDevice calls it between Open and Reset.
void ALu_SetupPanning(ALCdevice* device);

// Microseconds of Timing_Time at the end of the last mix; 0 until the audio system's first tick
// sets it.
extern std::atomic<int64_t> ALuLastMixTime;

// The 14-bit fixed-point step of a source per output frame.
uint32_t ALu_Step(int32_t bufferFrequency, float pitch, uint32_t deviceFrequency);

// One source's part of a block: where it reads and the gains it adds with.
struct ALuMixJob {
    float* out;       // the first output frame the source is mixed into
    uint32_t frames;  // output frames from there
    const ALsource* source;
    const ALbuffer* buffer;
    uint32_t position;
    uint32_t fraction;
    uint32_t step;
    const float* gains; // speaker gain k for output channel k
};
using ALu_MixFunc = void (*)(const ALuMixJob& job);

// The kernel for (output channels, bytes per source sample, source channels), or null.
ALu_MixFunc ALu_FindMixFunc(int32_t outputChannels, int32_t sampleBytes, int32_t sourceChannels);
// True when the device format has a row of kernels.
bool ALu_HasMixRow(int32_t outputChannels);

// Where a read position lands when it has run past its buffer's end: in the same buffer for a
// looping source, else in the buffer's successor in the source's queue. `passed` counts the queue
// buffers left behind; `inside` is false when the data has run out (buffer is then the last one).
struct ALuWrap {
    bool inside;
    int32_t passed;
};
ALuWrap ALu_WrapPosition(const ALsource* source, const ALbuffer*& buffer, uint64_t& position);

// The speaker gains and the effective pitch of a source for this block (positional for mono
// buffers, flat for the rest).
void ALu_CalcSourceParams(const ALCcontext* context, const ALCdevice* device, ALsource* source);
void ALu_CalcNonAttnSourceParams(const ALCcontext* context, const ALCdevice* device, ALsource* source);
