// Buffers: the sample formats, making and deleting buffers, giving them samples, and their queries.
#include <cstring>

#include "Files/Base/StringHelpers.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"

namespace {
// Channels and bytes per sample of one format; their product is the size of a frame.
struct FormatInfo {
    ALenum format;
    int8_t channels;
    int8_t sampleBytes;
};

// Wider than what AL_BufferData takes: the quad and surround formats have sizes here but are
// refused by BufferFormat.
constexpr FormatInfo kFormats[] = {
    {AL_FORMAT_MONO8, 1, 1},           {AL_FORMAT_MONO16, 1, 2},
    {AL_FORMAT_STEREO8, 2, 1},         {AL_FORMAT_STEREO16, 2, 2},
    {AL_FORMAT_QUAD8, 4, 1},           {AL_FORMAT_QUAD16, 4, 2},
    {AL_FORMAT_QUAD32, 4, 4},          {AL_FORMAT_51CHN8, 6, 1},
    {AL_FORMAT_51CHN16, 6, 2},         {AL_FORMAT_51CHN32, 6, 4},
    {AL_FORMAT_61CHN8, 7, 1},          {AL_FORMAT_61CHN16, 7, 2},
    {AL_FORMAT_61CHN32, 7, 4},         {AL_FORMAT_71CHN8, 8, 1},
    {AL_FORMAT_71CHN16, 8, 2},         {AL_FORMAT_71CHN32, 8, 4},
    {AL_FORMAT_QUAD8_LOKI, 4, 1},      {AL_FORMAT_QUAD16_LOKI, 4, 2},
    {AL_FORMAT_MONO_FLOAT32, 1, 4},    {AL_FORMAT_STEREO_FLOAT32, 2, 4},
    {AL_FORMAT_MONO_DOUBLE_EXT, 1, 8}, {AL_FORMAT_STEREO_DOUBLE_EXT, 2, 8},
};

const FormatInfo* FindFormat(ALenum format) {
    for (const FormatInfo& info : kFormats)
        if (info.format == format) return &info;
    return nullptr;
}

// The formats a buffer accepts: mono and stereo of 8 and 16 bits, floats and doubles.
bool BufferFormat(ALenum format) {
    // Relies on the format constants being consecutive within each of the two ranges. A format
    // admitted here must also be in kFormats, or its frame size would be 0.
    return (format >= AL_FORMAT_MONO8 && format <= AL_FORMAT_STEREO16) ||
           (format >= AL_FORMAT_MONO_FLOAT32 && format <= AL_FORMAT_STEREO_DOUBLE_EXT);
}

// A deleted buffer leaves every source that still plays it or holds it in its queue.
void DetachBuffer(ALCcontext* context, ALbuffer* buffer) {
    // Walks the name table and not the active list, so released records that still point at the
    // buffer are cleared as well. Slot 0 is null, hence the null test.
    for (ALsource* source : context->sourcesByName) {
        if (!source || source->current != buffer) continue;
        source->current = nullptr;
        source->playPosition = 0;
        source->fraction = 0;
        // A source that was playing or paused stops, since it has nothing left to read; one in
        // AL_INITIAL stays there.
        if (source->state == AL_PLAYING || source->state == AL_PAUSED) source->state = AL_STOPPED;
    }
    AL_UnlinkFromQueue(buffer);
}

void UnlinkFromList(ALCcontext* context, ALbuffer* buffer) {
    (buffer->previous ? buffer->previous->next : context->bufferHead) = buffer->next;
    (buffer->next ? buffer->next->previous : context->bufferTail) = buffer->previous;
}
} // namespace

// Returns 0 for an unknown format, which callers can use as a validity test.
int32_t FormatChannels(ALenum format) {
    const FormatInfo* info = FindFormat(format);
    return info ? info->channels : 0;
}

int32_t FormatSampleBytes(ALenum format) {
    const FormatInfo* info = FindFormat(format);
    return info ? info->sampleBytes : 0;
}

void alGenBuffers(ALsizei n, ALuint* names) {
    ALContextHold context;
    if (!context || !names) return;
    for (ALsizei i = 0; i < n; ++i) {
        ALbuffer* buffer = MemNew<ALbuffer>();
        // The table starts with a null slot 0 and grows by one per buffer, so the name handed out
        // equals the index of the new entry. Buffer names are not reused.
        buffer->name = static_cast<ALuint>(context->nextBufferName++);
        buffer->previous = context->bufferTail;
        (context->bufferTail ? context->bufferTail->next : context->bufferHead) = buffer;
        context->bufferTail = buffer;
        context->buffersByName.push_back(buffer);
        names[i] = buffer->name;
    }
}

void alDeleteBuffers(ALsizei n, const ALuint* names) {
    ALContextHold context;
    if (!context || !names) return;
    for (ALsizei i = 0; i < n; ++i) {
        ALbuffer* buffer = AL_FindBuffer(context.Get(), names[i]);
        if (!buffer) continue;
        DetachBuffer(context.Get(), buffer);
        UnlinkFromList(context.Get(), buffer);
        // The cleared slot makes a later lookup of the name fail, so a name given twice in one
        // call is deleted once and skipped the second time.
        context->buffersByName[buffer->name] = nullptr;
        MemDelete(buffer);
    }
}

ALboolean alIsBuffer(ALuint name) {
    ALContextHold context;
    return context && AL_FindBuffer(context.Get(), name) ? AL_TRUE : AL_FALSE;
}

// Every check comes before the buffer is touched, so a refused call leaves the old samples in
// place, and a block offered for adoption still belongs to the caller. Copy duplicates the samples
// and Adopt takes over the caller's block, which MemFree later releases. In the remaining mode
// owned stays null, so the caller must keep the memory alive while the buffer refers to it.
bool AL_BufferData(ALuint name, ALenum format, const void* data, ALsizei size, ALsizei frequency,
                   ALBufferMemory memory) {
    ALContextHold context;
    if (!context) return false;
    ALbuffer* buffer = AL_FindBuffer(context.Get(), name);
    if (!buffer) return false;
    if (size <= 0) {
        AL_SetError(context.Get(), AL_INVALID_VALUE);
        return false;
    }
    if (!BufferFormat(format)) {
        AL_SetError(context.Get(), AL_INVALID_ENUM);
        return false;
    }
    const int32_t frameSize = FormatChannels(format) * FormatSampleBytes(format);
    // Only whole frames are accepted. For 16-bit stereo a frame is 4 bytes, so 4410 bytes are
    // refused, while 4408 bytes make 1102 frames. Null data passes only with Copy, which then has
    // nothing to copy from.
    if (size % frameSize != 0 || (!data && memory != ALBufferMemory::Copy)) {
        AL_SetError(context.Get(), AL_INVALID_VALUE);
        return false;
    }
    void* owned = nullptr;
    if (memory == ALBufferMemory::Copy) {
        owned = MemAllocOrDie(static_cast<size_t>(size), __FILE__, __LINE__, !data);
        if (data) std::memcpy(owned, data, static_cast<size_t>(size));
        data = owned;
    } else if (memory == ALBufferMemory::Adopt) {
        owned = const_cast<void*>(data);
    }
    // The old block is freed only after the copy, so with Copy the source data may lie inside the
    // buffer's own old samples.
    MemFree(buffer->owned);
    buffer->owned = owned;
    buffer->data = static_cast<const uint8_t*>(data);
    buffer->size = size;
    buffer->format = format;
    buffer->frequency = frequency;
    buffer->frameSize = frameSize;
    buffer->frameCount = static_cast<uint32_t>(size / frameSize);
    buffer->loopStart = 0;
    return true;
}

void alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei frequency) {
    AL_BufferData(buffer, format, data, size, frequency, ALBufferMemory::Copy);
}

void alGetBufferi(ALuint name, ALenum parameter, ALint* value) {
    ALContextHold context;
    if (!context) return;
    // A missing out value is reported before an unknown name; on either error nothing is written.
    if (!value) return AL_SetError(context.Get(), AL_INVALID_VALUE);
    const ALbuffer* buffer = AL_FindBuffer(context.Get(), name);
    if (!buffer) return AL_SetError(context.Get(), AL_INVALID_NAME);
    switch (parameter) {
    case AL_FREQUENCY: *value = buffer->frequency; break;
    // Derived from the format: AL_FORMAT_STEREO16 has 2 bytes per sample and answers 16.
    case AL_BITS: *value = FormatSampleBytes(buffer->format) * 8; break;
    case AL_CHANNELS: *value = FormatChannels(buffer->format); break;
    case AL_SIZE: *value = buffer->size; break;
    default: AL_SetError(context.Get(), AL_INVALID_ENUM); break;
    }
}

void alBufferSetName(ALuint name, const char* text) {
    ALContextHold context;
    if (!context) return;
    ALbuffer* buffer = AL_FindBuffer(context.Get(), name);
    if (!buffer) return;
    // The buffer owns its name text: the previous one is released here and the last one by the
    // destructor.
    MemFree(buffer->debugName);
    buffer->debugName = StringDuplicate(text);
}
