// The records behind the mixer's API: the context with its listener, its lists of sources and
// buffers and its lock "ALC", and the helpers every operation uses to reach them. Names index tables
// beside the lists (source and buffer names are handed out from 1 upward), so a lookup costs no walk
// while the lists keep their order for mixing and reuse.
#pragma once

#include <cfloat>
#include <cstdint>
#include <vector>

#include "Files/Sound/TNOpenAL/TNOpenAL.h"
#include "Files/Support/Support_Mutex.h"
#include "Platform/MemoryManager.h"

struct ALsource;

struct ALbuffer {
    ALbuffer* next = nullptr; // buffer list
    ALbuffer* previous = nullptr;
    ALbuffer* queueNext = nullptr; // place in one source's queue
    ALbuffer* queuePrevious = nullptr;
    ALsource* queueOwner = nullptr; // the source whose queue holds it, null when in none
    const uint8_t* data = nullptr;
    void* owned = nullptr; // the sample memory the buffer frees (a copy or an adopted block)
    int32_t size = 0;
    ALenum format = 0;
    int32_t frequency = 0;
    int32_t frameSize = 0;
    uint32_t loopStart = 0;
    uint32_t frameCount = 0;
    ALuint name = 0;
    char* debugName = nullptr; // null reads as "test"

    ~ALbuffer();
    const char* DebugName() const { return debugName ? debugName : "test"; }
};

struct ALsource {
    ALsource* next = nullptr; // active or free list
    ALsource* previous = nullptr;
    ALbuffer* queueHead = nullptr;
    ALbuffer* queueTail = nullptr;
    int32_t queued = 0;
    int32_t processed = 0;
    uint32_t channelMask = 1;
    ALuint name = 0;
    ALenum state = AL_INITIAL;
    float speakerGains[9] = {};
    float effectivePitch = 1.0f;
    int64_t playStamp = 0;
    int32_t lateStartFrames = 0;
    float pitch = 1.0f;
    float gain = 1.0f;
    float coneOuterGain = 0.0f;
    float minGain = 0.0f;
    float maxGain = 1.0f;
    float coneInnerAngle = 360.0f;
    float coneOuterAngle = 360.0f;
    float referenceDistance = 1.0f;
    float maxDistance = FLT_MAX;
    float rolloffFactor = 1.0f;
    float position[3] = {};
    float velocity[3] = {};
    float direction[3] = {};
    bool relative = false;
    bool looping = false;
    ALenum distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    uint32_t playPosition = 0; // whole frames into the current buffer
    uint32_t fraction = 0;     // 1/16384 frames
    float dopplerFactor = 1.0f;
    ALbuffer* current = nullptr;
    ALenum sourceType = AL_UNDETERMINED;

    bool inActiveList = false;
    // The step the last mix read this source at; the advance moves it by the same step.
    uint32_t mixStep = 0;
    bool mixed = false;
};

struct ALCcontext_struct {
    explicit ALCcontext_struct(ALCdevice* owner) : device(owner) {}
    ~ALCcontext_struct();
    ALCcontext_struct(const ALCcontext_struct&) = delete;
    ALCcontext_struct& operator=(const ALCcontext_struct&) = delete;

    ALenum errorWord = 0;
    // Until the audio system sets one, the model OpenAL starts with.
    ALenum distanceModel = AL_INVERSE_DISTANCE_CLAMPED;
    float listenerPosition[3] = {};
    float listenerVelocity[3] = {};
    float listenerUp[3] = {0.0f, 1.0f, 0.0f};
    float listenerAt[3] = {0.0f, 0.0f, -1.0f};
    float listenerGain = 1.0f;
    float dopplerFactor = 1.0f;
    float dopplerVelocity = 1.0f;
    float speedOfSound = 343.3f;
    uint32_t playChannelMask = 1;
    Mutex lock{"ALC"};
    ALsource* activeHead = nullptr;
    ALsource* activeTail = nullptr;
    int32_t nextSourceName = 1;
    ALsource* freeHead = nullptr;
    ALbuffer* bufferHead = nullptr;
    ALbuffer* bufferTail = nullptr;
    int32_t nextBufferName = 1;
    ALCdevice* device;

    std::vector<ALsource*, MemAllocator<ALsource*>> sourcesByName{nullptr}; // every record ever made
    std::vector<ALbuffer*, MemAllocator<ALbuffer*>> buffersByName{nullptr}; // null once deleted
};

ALCcontext* AL_CurrentContext();

// Holds the current context's lock for a scope; false when no context is current.
class ALContextHold {
public:
    ALContextHold() : context_(AL_CurrentContext()) {
        if (context_) context_->lock.Lock();
    }
    ~ALContextHold() {
        if (context_) context_->lock.Unlock();
    }
    ALContextHold(const ALContextHold&) = delete;
    ALContextHold& operator=(const ALContextHold&) = delete;

    explicit operator bool() const { return context_ != nullptr; }
    ALCcontext* operator->() const { return context_; }
    ALCcontext* Get() const { return context_; }

private:
    ALCcontext* context_;
};

// The active source or the buffer of that name, null when there is none (name 0 never names one).
ALsource* AL_FindSource(const ALCcontext* context, ALuint name);
ALbuffer* AL_FindBuffer(const ALCcontext* context, ALuint name);
// Records an error in the context's error word.
inline void AL_SetError(ALCcontext* context, ALenum error) {
    context->errorWord = error;
}
// Takes a buffer out of its source's queue, fixing the counts and the current buffer.
void AL_UnlinkFromQueue(ALbuffer* buffer);
