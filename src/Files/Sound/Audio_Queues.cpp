// Play queues: blocks of PCM bytes queued on one voice and played back to back. Each block is a
// buffer sound of its own, freed as soon as its block has played; every played (or discarded)
// block is reported to the game as an asynchronous event.
#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Error.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_RunTime.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Win32/CommandLine.h"

namespace {
// Priority for voices allocated when a block is queued; the later play request brings its own.
constexpr float kQueuePriority = 10.0f;

// Null for an id outside the table and for a queue already freed. The subtraction is done in 64
// bits so that a very low id cannot overflow; kQueueSoundBase + 2 gives slot 2.
CAudioSound* QueueAt(int32_t queueId) {
    std::vector<MemPtr<CAudioSound>>& queues = Audio_Tables().queueSounds;
    const int64_t slot = int64_t{queueId} - kQueueSoundBase;
    return slot >= 0 && slot < static_cast<int64_t>(queues.size()) ? queues[static_cast<size_t>(slot)].get()
                                                                   : nullptr;
}

// Queue ids fill the range from kQueueSoundBase up to, but not including, kStreamSoundBase.
bool IsQueueId(int32_t id) {
    return id >= kQueueSoundBase && id < kStreamSoundBase;
}

// Tells the game that a block is finished with. queue_shutdown is 1 when the block was discarded
// because its queue is being freed, and 0 when it played normally.
void PostPlayed(int32_t queueId, int32_t bufferId, bool shutdown) {
    const DsMapGroup entries[] = {{"queue_id", static_cast<double>(queueId), nullptr},
                                  {"buffer_id", static_cast<double>(bufferId), nullptr},
                                  {"queue_shutdown", shutdown ? 1.0 : 0.0, nullptr}};
    Async_CreateEventWithDsMap(DsMap_CreateWithValues(entries, 3), kOtherAsyncAudioPlayback);
}

// The buffer id of the buffer sound that holds the mixer buffer (the sound is freed), -1 for none.
int32_t FreeBlock(ALuint mixerBuffer) {
    std::vector<MemPtr<CAudioSound>>& sounds = Audio_Tables().bufferSounds;
    for (size_t slot = 0; slot < sounds.size(); ++slot) {
        // Freed slots stay in the table as null entries and are skipped.
        if (!sounds[slot] || sounds[slot]->mixerBuffer != static_cast<int32_t>(mixerBuffer)) continue;
        // The id is read first because the next call frees the sound that holds it.
        const int32_t bufferId = sounds[slot]->bufferId;
        Audio_FreeBufferSound(kBufferSoundBase + static_cast<int32_t>(slot));
        return bufferId;
    }
    return -1;
}

// A new voice for the queue, not started: "audio_play_sound" on the queue starts it.
CAudioVoice* NewQueueVoice(CAudioSound& queue, int32_t queueId) {
    CAudioVoice* voice = Audio_AllocVoice(queueId, kQueuePriority);
    if (!voice) return nullptr;
    Audio_FillSimpleVoice(voice, queueId, queue, 0, kQueuePriority);
    // The fill above assigns the voice id, so it can be stored only now. Audio_QueueVoice uses it
    // to find this voice again.
    queue.queueVoiceId = voice->voiceId;
    return voice;
}
} // namespace

// Makes the queue's entry only. The voice comes later, when Audio_QueueBufferSound finds none for
// the queue. Both argument checks come before a slot is taken, so a refused request leaves the
// table as it was.
int32_t Audio_CreatePlayQueue(int32_t type, int32_t rate, int32_t channels) {
    if (channels < kAudioMono || channels > kAudio3D) {
        ShowError("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d", false);
        return -1;
    }
    rate = std::max(rate, 1000);
    if (type != kBufferU8 && type != kBufferS16) {
        ShowError("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)", false);
        return -1;
    }
    std::vector<MemPtr<CAudioSound>>& queues = Audio_Tables().queueSounds;
    const int32_t slot = Audio_TakeSlot(queues, 1);
    // The reference is taken after the slot, because growth of the vector would invalidate an
    // earlier one.
    MemPtr<CAudioSound>& queue = queues[static_cast<size_t>(slot)];
    queue = MakeMem<CAudioSound>();
    queue->length = 0.0f;
    // Together with the lower bound above, this keeps the rate within 1000 to 48000: 500 becomes
    // 1000 and 96000 becomes 48000.
    queue->sampleRate = std::min(rate, 48000);
    queue->queueFormat = type;
    queue->queueChannels = channels;
    queue->isQueue = true;
    const int32_t id = kQueueSoundBase + slot;
    ErrorConsole->Output("create queue %d\n", id);
    return id;
}

// A stored id of 0 means no voice yet. The sound id is compared too, because the voice found may
// by now be playing something else.
CAudioVoice* Audio_QueueVoice(const CAudioSound& queue, int32_t queueId) {
    if (queue.queueVoiceId == 0) return nullptr;
    CAudioVoice* voice = Audio_VoiceWithId(queue.queueVoiceId);
    return voice && voice->soundId == queueId ? voice : nullptr;
}

int32_t Audio_QueueBufferSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length) {
    if (CommandLine().noAudio || !Audio_NewSystemOn()) return -1;
    CAudioSound* queue = QueueAt(queueId);
    if (!queue) {
        ErrorConsole->Output("audio_queue_buffer_sound : Invalid queue id: %d\n", queueId);
        return -1;
    }
    // The block takes its format, rate and channels from the queue, as OpenAL requires buffers
    // queued on one source to match.
    const int32_t block = Audio_CreateBufferSound(bufferId, queue->queueFormat, queue->sampleRate, offset,
                                                  length, queue->queueChannels);
    if (block < 0) {
        ErrorConsole->Output("audio_queue_buffer_sound : Invalid buffer sound id: %d\n", block);
        return -1;
    }
    // A voice that went to another sound (or is gone) is not queued on: the queue takes a new one.
    CAudioVoice* voice = Audio_QueueVoice(*queue, queueId);
    if (!voice) voice = NewQueueVoice(*queue, queueId);
    if (!voice) {
        Audio_FreeBufferSound(block); // it would hold its buffer's use count for ever
        return -1;
    }
    const ALuint source = Audio_SourceName(voice->sourceIndex);
    const ALuint mixerBuffer = static_cast<ALuint>(Audio_GetSound(block)->mixerBuffer);
    // Name 0 is OpenAL's null buffer and holds no samples, so it is not queued.
    if (mixerBuffer != 0) {
        alSourceQueueBuffers(source, 1, &mixerBuffer);
        if (alGetError() != AL_NO_ERROR)
            ErrorConsole->Output("audio_queue_buffer_sound : OpenAL Error queueing buffer\n");
        // A looping source reports no processed buffers, so its blocks would never be unqueued and
        // freed.
        alSourcei(source, AL_LOOPING, 0);
    }
    if (alGetError() != AL_NO_ERROR)
        ErrorConsole->Output("audio_queue_buffer_sound : OpenAL Error playing queued sound\n");
    // The voice may still be silent; queueing does not start it.
    return voice->voiceId;
}

void Audio_ProcessQueuedBuffers(CAudioVoice* voice, int32_t queueId, bool shutdown) {
    if (!voice) return;
    const ALuint source = Audio_SourceName(voice->sourceIndex);
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // The count is read once; blocks that finish during the loop are left for the next call.
    for (; processed > 0; --processed) {
        ALuint mixerBuffer = 0;
        // The buffer must leave the source before its sound is freed, since OpenAL does not delete
        // a buffer that is still queued.
        alSourceUnqueueBuffers(source, 1, &mixerBuffer);
        const int32_t bufferId = FreeBlock(mixerBuffer);
        // The test looks at the voice's own sound, so blocks are freed in any case but reported
        // only while the voice belongs to a queue.
        if (IsQueueId(voice->soundId)) PostPlayed(queueId, bufferId, shutdown);
    }
}

// Returns 1 when the queue was freed and 0 when the id names none. Blocks still waiting are
// reported to the game with the shutdown flag.
int32_t Audio_FreePlayQueue(int32_t queueId) {
    CAudioSound* queue = QueueAt(queueId);
    if (!queue) return 0;
    if (CAudioVoice* voice = Audio_QueueVoice(*queue, queueId)) {
        const ALuint source = Audio_SourceName(voice->sourceIndex);
        // Stopping a source that has not been played yet does nothing, and its blocks would not
        // count as processed. Starting it first makes the stop below take effect.
        alSourcePlay(source);
        alSourceStop(source); // a stopped source counts every queued block as processed
        // The blocks are taken off before the voice is stopped and given up, while its source
        // still belongs to the queue.
        Audio_ProcessQueuedBuffers(voice, queueId, true);
        Audio_StopVoice(voice, true);
    }
    // The slot is emptied and not erased, so the ids of the other queues keep pointing at their
    // own entries.
    Audio_Tables().queueSounds[static_cast<size_t>(queueId - kQueueSoundBase)].reset();
    return 1;
}

void Audio_ProcessPlayQueues() {
    const std::vector<MemPtr<CAudioSound>>& queues = Audio_Tables().queueSounds;
    for (size_t slot = 0; slot < queues.size(); ++slot) {
        if (!queues[slot]) continue;
        const int32_t queueId = kQueueSoundBase + static_cast<int32_t>(slot);
        // Looks the voice up by the queue's sound id, so a queue without a voice is passed over.
        if (CAudioVoice* voice = Audio_FirstVoiceOfSound(queueId))
            Audio_ProcessQueuedBuffers(voice, queueId, false);
    }
}
