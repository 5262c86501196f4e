/*
 * Holds the current context in an atomic pointer, resolves names to records and manages the
 * lifetime of contexts. API calls and mixing threads both start from that pointer. The name tables
 * own the records, while the active, free and queue lists merely link them. Destroying a context
 * first withdraws it from the pointer, then waits for the device's pass lock, and only then frees
 * it.
 */
#include "Files/Sound/TNOpenAL/AL_Context.h"

#include <atomic>

#include "Files/Sound/TNOpenAL/ALCdevice.h"

namespace {
// Read by the mixing threads without a lock.
constinit std::atomic<ALCcontext*> g_currentContext{nullptr};

template <typename Record>
Record* FindByName(const auto& table, ALuint name) {
    return name < table.size() ? table[name] : nullptr;
}
} // namespace

ALbuffer::~ALbuffer() {
    MemFree(owned);
    MemFree(debugName);
}

ALCcontext_struct::~ALCcontext_struct() {
    // The tables reach released sources too, which a walk of the active list would miss. They also
    // hold nulls: slot 0 and the deleted buffers.
    for (ALsource* source : sourcesByName) MemDelete(source);
    for (ALbuffer* buffer : buffersByName) MemDelete(buffer);
}

ALCcontext* AL_CurrentContext() {
    return g_currentContext.load(std::memory_order_acquire);
}

ALsource* AL_FindSource(const ALCcontext* context, ALuint name) {
    ALsource* source = FindByName<ALsource>(context->sourcesByName, name);
    // A released source keeps its table slot for reuse, so the flag decides whether its name is
    // valid.
    return source && source->inActiveList ? source : nullptr;
}

ALbuffer* AL_FindBuffer(const ALCcontext* context, ALuint name) {
    return FindByName<ALbuffer>(context->buffersByName, name);
}

void AL_UnlinkFromQueue(ALbuffer* buffer) {
    ALsource* source = buffer->queueOwner;
    if (!source) return;
    int32_t place = 0;
    // Finds the place in the queue, because the processed buffers are the first ones. With 3
    // queued and 2 processed, removing place 1 leaves 1 processed, while removing place 2 leaves
    // 2.
    for (const ALbuffer* walk = source->queueHead; walk != buffer; walk = walk->queueNext) ++place;
    if (place < source->processed) --source->processed;
    --source->queued;
    (buffer->queuePrevious ? buffer->queuePrevious->queueNext : source->queueHead) = buffer->queueNext;
    (buffer->queueNext ? buffer->queueNext->queuePrevious : source->queueTail) = buffer->queuePrevious;
    if (source->current == buffer) source->current = nullptr;
    buffer->queueNext = buffer->queuePrevious = nullptr;
    buffer->queueOwner = nullptr;
}

ALCcontext* alcCreateContext(ALCdevice* device, const ALCint* /*attributes*/) {
    return MemNew<ALCcontext>(device);
}

ALCboolean alcMakeContextCurrent(ALCcontext* context) {
    // The release pairs with the acquire in AL_CurrentContext, so a thread that sees the pointer
    // also sees the context fully built.
    g_currentContext.store(context, std::memory_order_release);
    return ALC_TRUE;
}

ALCcontext* alcGetCurrentContext() {
    return AL_CurrentContext();
}

ALCdevice* alcGetContextsDevice(ALCcontext* context) {
    return context ? context->device : nullptr;
}

// Frees the sources, the buffers with the samples they own, and the lock. A mixing pass that had
// already picked the context up is waited for first.
void alcDestroyContext(ALCcontext* context) {
    if (!context) return;
    ALCcontext* expected = context;
    // Clears the pointer only if it still names this context. A failed exchange writes into
    // expected, which is why a copy is passed.
    g_currentContext.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
    if (context->device) {
        // Taken and released just to wait. It must follow the clearing, or a new pass could still
        // pick this context up.
        MutexHold pass(context->device->passLock);
    }
    MemDelete(context);
}

void alSetPlayChannelMask(ALuint mask) {
    ALContextHold context;
    if (context) context->playChannelMask = mask;
}

ALenum alGetError() {
    return ALCdevice_TakeError();
}
