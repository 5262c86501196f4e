// Sources: making and reusing records, their properties, the state machine and the buffer queue.
#include <cmath>
#include <cstdint>

#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"

namespace {
// Adds at the tail, so the active list stays in the order in which sources were handed out.
// Setting inActiveList is what makes the name visible to AL_FindSource.
void AppendActive(ALCcontext* context, ALsource* source) {
    source->next = nullptr;
    source->previous = context->activeTail;
    (context->activeTail ? context->activeTail->next : context->activeHead) = source;
    context->activeTail = source;
    source->inActiveList = true;
}

// The source must be in the active list, as its neighbours, or the list's ends, are patched
// through its links. The free list uses next alone and works as a stack.
void MoveToFreeList(ALCcontext* context, ALsource* source) {
    (source->previous ? source->previous->next : context->activeHead) = source->next;
    (source->next ? source->next->previous : context->activeTail) = source->previous;
    source->previous = nullptr;
    source->next = context->freeHead;
    context->freeHead = source;
    source->inActiveList = false;
}

// Takes the most recently released record first. A record keeps its name for life, because the
// name is its index in sourcesByName: after source 3 is deleted, the next source made is 3 again.
ALsource* TakeRecord(ALCcontext* context) {
    if (ALsource* reused = context->freeHead) {
        context->freeHead = reused->next;
        return reused;
    }
    ALsource* source = MemNew<ALsource>();
    source->name = static_cast<ALuint>(context->nextSourceName++);
    context->sourcesByName.push_back(source);
    return source;
}

// Every accepted value is 0 or more (NaN is refused); some also have an upper bound.
struct FloatRange {
    ALenum parameter;
    // Inclusive; alSourcef tests value <= highest.
    float highest;
    float ALsource::*field; // null: the offsets, handled apart
};

// With infinity as the bound, the same comparison serves every row, and infinity itself is
// accepted.
constexpr float kNoLimit = INFINITY;
// The parameters that alSourcef accepts; alGetSourcef reads through the same rows. A row with a
// null field needs its own case in both functions, ahead of the access through the member pointer.
constexpr FloatRange kFloatRanges[] = {
    {AL_CONE_INNER_ANGLE, 360.0f, &ALsource::coneInnerAngle},
    {AL_CONE_OUTER_ANGLE, 360.0f, &ALsource::coneOuterAngle},
    {AL_PITCH, kNoLimit, &ALsource::pitch},
    {AL_GAIN, kNoLimit, &ALsource::gain},
    {AL_MIN_GAIN, 1.0f, &ALsource::minGain},
    {AL_MAX_GAIN, 1.0f, &ALsource::maxGain},
    {AL_REFERENCE_DISTANCE, kNoLimit, &ALsource::referenceDistance},
    {AL_ROLLOFF_FACTOR, kNoLimit, &ALsource::rolloffFactor},
    {AL_CONE_OUTER_GAIN, 1.0f, &ALsource::coneOuterGain},
    {AL_MAX_DISTANCE, kNoLimit, &ALsource::maxDistance},
    {AL_SEC_OFFSET, kNoLimit, nullptr},
    {AL_SAMPLE_OFFSET, kNoLimit, nullptr},
    {AL_BYTE_OFFSET, kNoLimit, nullptr},
    {AL_DOPPLER_FACTOR, 1.0f, &ALsource::dopplerFactor},
};

const FloatRange* FindRange(ALenum parameter) {
    for (const FloatRange& range : kFloatRanges)
        if (range.parameter == parameter) return &range;
    return nullptr;
}

// Truncates a value of 0 or more toward zero, saturating where the integer ends.
ALint TruncatedInt(float value) {
    // Casting a float beyond the integer's range is undefined, so the bound is tested first. The
    // constant rounds to 2147483648 as a float; the next float below it, 2147483520, still
    // converts exactly. The default maxDistance of FLT_MAX reads as INT32_MAX.
    return value >= 2147483647.0f ? INT32_MAX : static_cast<ALint>(value);
}

uint32_t TruncatedFrames(float value) {
    // The same guard for unsigned positions: the constant rounds to 4294967296, the first value
    // that does not fit.
    return value >= 4294967295.0f ? UINT32_MAX : static_cast<uint32_t>(value);
}

// Paused counts too, since a paused source keeps its place.
bool Playing(const ALsource* source) {
    return source->state == AL_PLAYING || source->state == AL_PAUSED;
}

// The offsets in frames and seconds: 0 unless the source is playing or paused.
uint32_t SampleOffset(const ALsource* source) {
    return Playing(source) ? source->playPosition : 0;
}

float SecondOffset(const ALsource* source) {
    // A frequency of 0 would divide by zero. Otherwise position 22050 in a 44100 Hz buffer reads
    // as 0.5 seconds.
    if (!Playing(source) || !source->current || source->current->frequency == 0) return 0.0f;
    return static_cast<float>(source->playPosition) / static_cast<float>(source->current->frequency);
}

// Runs `body` on the source of that name under the context lock; nothing when none is found.
template <typename Body>
void WithSource(ALuint name, Body body) {
    ALContextHold context;
    if (!context) return;
    // An unknown or released name is ignored without recording an error, unlike in GetFromSource.
    // The body runs with the lock held.
    if (ALsource* source = AL_FindSource(context.Get(), name)) body(context.Get(), source);
}

// The getters' checks: a missing out value, then an unknown source.
template <typename Value, typename Body>
void GetFromSource(ALuint name, Value* value, Body body) {
    ALContextHold context;
    if (!context) return;
    if (!value) return AL_SetError(context.Get(), AL_INVALID_VALUE);
    const ALsource* source = AL_FindSource(context.Get(), name);
    if (!source) return AL_SetError(context.Get(), AL_INVALID_NAME);
    body(context.Get(), source);
}

// Checks the whole list before alSourceQueueBuffers links anything, so a refusal leaves the queue
// as it was. A buffer has a single pair of queue links, so it may be in one queue at one place:
// one already queued is refused, and so is a list such as 5, 5. Unknown names are passed over here
// and skipped again when linking.
bool QueueableList(const ALCcontext* context, ALsizei n, const ALuint* names) {
    for (ALsizei i = 0; i < n; ++i) {
        const ALbuffer* buffer = AL_FindBuffer(context, names[i]);
        if (!buffer) continue;
        if (buffer->queueOwner) return false;
        for (ALsizei j = 0; j < i; ++j)
            if (names[j] == names[i]) return false;
    }
    return true;
}
} // namespace

void alGenSources(ALsizei n, ALuint* names) {
    ALContextHold context;
    if (!context || !names) return;
    for (ALsizei i = 0; i < n; ++i) {
        ALsource* source = TakeRecord(context.Get());
        AppendActive(context.Get(), source);
        names[i] = source->name;
    }
}

void alDeleteSources(ALsizei n, const ALuint* names) {
    ALContextHold context;
    if (!context || !names) return;
    // A name listed twice is released once, because the second lookup finds the record inactive.
    for (ALsizei i = 0; i < n; ++i)
        if (ALsource* source = AL_FindSource(context.Get(), names[i])) MoveToFreeList(context.Get(), source);
}

void alSourcei(ALuint name, ALenum parameter, ALint value) {
    WithSource(name, [&](ALCcontext* context, ALsource* source) {
        switch (parameter) {
        case AL_SOURCE_RELATIVE:
        case AL_LOOPING:
            // Flags take exactly 0 or 1; other nonzero values are errors, not true.
            if (value != 0 && value != 1) return AL_SetError(context, AL_INVALID_VALUE);
            (parameter == AL_LOOPING ? source->looping : source->relative) = value == 1;
            return;
        case AL_BUFFER:
            // A playing or paused source keeps its buffer, so the samples are not exchanged in the
            // middle of playback.
            if (source->state != AL_INITIAL && source->state != AL_STOPPED)
                return AL_SetError(context, AL_INVALID_VALUE);
            // 0, a deleted buffer or an unknown name all lead to the else branch and leave the
            // source without a current buffer. A negative value becomes a huge unsigned name,
            // which lies beyond the table.
            if (ALbuffer* buffer = AL_FindBuffer(context, static_cast<ALuint>(value))) {
                source->current = buffer;
                source->playPosition = buffer->loopStart;
            } else {
                source->current = nullptr;
                source->processed = 0;
                source->playPosition = 0;
            }
            return;
        default: return AL_SetError(context, AL_INVALID_ENUM);
        }
    });
}

void alSource3f(ALuint name, ALenum parameter, ALfloat x, ALfloat y, ALfloat z) {
    WithSource(name, [&](ALCcontext* context, ALsource* source) {
        float* vector = parameter == AL_POSITION    ? source->position
                        : parameter == AL_VELOCITY  ? source->velocity
                        : parameter == AL_DIRECTION ? source->direction
                                                    : nullptr;
        // The parameter is checked before any component is written, so an error changes nothing.
        if (!vector) return AL_SetError(context, AL_INVALID_ENUM);
        vector[0] = x;
        vector[1] = y;
        vector[2] = z;
    });
}

void alSourcef(ALuint name, ALenum parameter, ALfloat value) {
    WithSource(name, [&](ALCcontext* context, ALsource* source) {
        const FloatRange* range = FindRange(parameter);
        if (!range) return AL_SetError(context, AL_INVALID_ENUM);
        // NaN fails both comparisons and is refused, and so is anything below 0 or above the row's
        // bound.
        if (!(value >= 0.0f && value <= range->highest)) return AL_SetError(context, AL_INVALID_VALUE);
        switch (parameter) {
        // The range admits 0, but the stored pitch is never less than 0.001, so a source does not
        // stand still.
        case AL_PITCH: source->pitch = value < 0.001f ? 0.001f : value; return;
        case AL_SEC_OFFSET:
            if (!source->current) return;
            // Seconds become whole frames at the buffer's own frequency: 0.5 s at 44100 Hz is
            // frame 22050. Without a current buffer there is no frequency to convert with, so the
            // call returns early.
            source->playPosition = TruncatedFrames(static_cast<float>(source->current->frequency) * value);
            return;
        case AL_SAMPLE_OFFSET: source->playPosition = TruncatedFrames(value); return;
        // Passes the range check and is then ignored; the getters answer 0 for it.
        case AL_BYTE_OFFSET: return;
        default: source->*(range->field) = value; return;
        }
    });
}

void alGetSourcef(ALuint name, ALenum parameter, ALfloat* value) {
    GetFromSource(name, value, [&](ALCcontext* context, const ALsource* source) {
        switch (parameter) {
        // The three offsets are answered before the table lookup, because their rows have a null
        // field that must not be followed.
        case AL_SEC_OFFSET: *value = SecondOffset(source); return;
        case AL_SAMPLE_OFFSET: *value = static_cast<float>(SampleOffset(source)); return;
        case AL_BYTE_OFFSET: *value = 0.0f; return;
        default: break;
        }
        const FloatRange* range = FindRange(parameter);
        if (!range) return AL_SetError(context, AL_INVALID_ENUM);
        *value = source->*(range->field);
    });
}

void alGetSourcei(ALuint name, ALenum parameter, ALint* value) {
    GetFromSource(name, value, [&](ALCcontext* context, const ALsource* source) {
        const auto truncated = TruncatedInt;
        switch (parameter) {
        case AL_SOURCE_RELATIVE: *value = source->relative; return;
        case AL_LOOPING: *value = source->looping; return;
        case AL_BUFFER: *value = source->current ? 1 : 0; return;
        case AL_SOURCE_STATE: *value = source->state; return;
        case AL_BUFFERS_QUEUED: *value = source->queued; return;
        case AL_BUFFERS_PROCESSED: *value = source->processed; return;
        case AL_CONE_INNER_ANGLE: *value = truncated(source->coneInnerAngle); return;
        case AL_CONE_OUTER_ANGLE: *value = truncated(source->coneOuterAngle); return;
        case AL_REFERENCE_DISTANCE: *value = truncated(source->referenceDistance); return;
        case AL_ROLLOFF_FACTOR: *value = truncated(source->rolloffFactor); return;
        case AL_MAX_DISTANCE: *value = truncated(source->maxDistance); return;
        case AL_DOPPLER_FACTOR: *value = truncated(source->dopplerFactor); return;
        case AL_SEC_OFFSET: *value = truncated(SecondOffset(source)); return;
        // Cast directly from the integer position, without the detour through float, which holds
        // whole numbers exactly only up to 16777216.
        case AL_SAMPLE_OFFSET: *value = static_cast<ALint>(SampleOffset(source)); return;
        case AL_BYTE_OFFSET: *value = 0; return;
        case AL_SOURCE_TYPE: *value = source->sourceType; return;
        case AL_DISTANCE_MODEL: *value = source->distanceModel; return;
        default: return AL_SetError(context, AL_INVALID_ENUM);
        }
    });
}

void alSourcePlay(ALuint name) {
    WithSource(name, [](ALCcontext* context, ALsource* source) {
        // A paused source resumes where it was, including the fraction; from every other state,
        // playing included, it restarts at frame 0. An offset meant for a source that is not
        // paused therefore has to be set after this call.
        if (source->state != AL_PAUSED) {
            source->playPosition = 0;
            source->fraction = 0;
        }
        source->state = AL_PLAYING;
        // The mask is copied at the moment of play, so later calls of alSetPlayChannelMask leave
        // sources that already play unchanged.
        source->channelMask = context->playChannelMask;
        source->playStamp = Audio_TickTime();
        source->lateStartFrames = 0;
    });
}

void AL_PlayWithMask(ALuint source, ALuint mask) {
    // Held across both calls so that no other thread can change the mask between them. Each call
    // locks again, which needs a re-entrant lock. The mask stays set in the context afterwards,
    // even if the source name is unknown.
    ALContextHold context;
    alSetPlayChannelMask(mask);
    alSourcePlay(source);
}

void alSourcePause(ALuint name) {
    WithSource(name, [](ALCcontext*, ALsource* source) { source->state = AL_PAUSED; });
}

void alSourceStop(ALuint name) {
    WithSource(name, [](ALCcontext*, ALsource* source) {
        source->state = AL_STOPPED;
        // Marks every queued buffer as processed, so the caller can take them all back: with 3
        // queued, alSourceUnqueueBuffers accepts 3 straight after a stop. The buffers stay linked
        // until then.
        source->processed = source->queued;
    });
}

void alSourceSetChannelMask(ALuint name, ALuint mask) {
    WithSource(name, [mask](ALCcontext*, ALsource* source) { source->channelMask = mask; });
}

void alSourceQueueBuffers(ALuint name, ALsizei n, const ALuint* names) {
    WithSource(name, [&](ALCcontext* context, ALsource* source) {
        if (n <= 0 || !names) return;
        if (!QueueableList(context, n, names)) return AL_SetError(context, AL_INVALID_VALUE);
        for (ALsizei i = 0; i < n; ++i) {
            ALbuffer* buffer = AL_FindBuffer(context, names[i]);
            // Unknown names are skipped, so queued can grow by less than n: 4, 99, 5 adds two
            // buffers when 99 does not exist.
            if (!buffer) continue;
            buffer->queueOwner = source;
            buffer->queuePrevious = source->queueTail;
            buffer->queueNext = nullptr;
            (source->queueTail ? source->queueTail->queueNext : source->queueHead) = buffer;
            source->queueTail = buffer;
            ++source->queued;
        }
        // A source without a current buffer starts at the head of its queue; one that has a buffer
        // goes on with it.
        if (!source->current) source->current = source->queueHead;
    });
}

void alSourceUnqueueBuffers(ALuint name, ALsizei n, ALuint* names) {
    WithSource(name, [&](ALCcontext* context, ALsource* source) {
        if (n <= 0) return;
        // All or nothing: with 3 queued and 2 processed, asking for 3 is an error and removes
        // none, while asking for 2 leaves 1 queued and 0 processed.
        if (source->processed < n || !names) return AL_SetError(context, AL_INVALID_VALUE);
        for (ALsizei i = 0; i < n && source->queueHead; ++i) {
            ALbuffer* head = source->queueHead;
            // Names come back oldest first. The name is read before the unlink, which moves
            // queueHead on to the next buffer and lowers both counts.
            names[i] = head->name;
            AL_UnlinkFromQueue(head);
        }
    });
}
