// Sounds that a game makes at run time: buffer sounds (PCM bytes of a buffer), play queues (blocks
// of such bytes played without gaps, each reported when it has played), audio streams (Ogg files
// on disk), recording from capture devices (delivered block by block as buffers), and the requests
// that hand streamed sounds to a sync group. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/MemoryManager.h"

struct CAudioSound;
struct CAudioVoice;

// The channel layouts of buffer sounds and queues.
inline constexpr int32_t kAudioMono = 0;
inline constexpr int32_t kAudioStereo = 1;
inline constexpr int32_t kAudio3D = 2;

// The first empty slot of a run-time table, else the first of `growth` new ones.
int32_t Audio_TakeSlot(std::vector<MemPtr<CAudioSound>>& table, size_t growth);

// --- buffer sounds ---

// The sound id (100000 up), or -1 with the reason written.
int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t type, int32_t rate, int32_t offset, int32_t length,
                                int32_t channels);
// 1 when a buffer sound was freed (its voices stop at once), else 0.
int32_t Audio_FreeBufferSound(int32_t id);

// --- play queues ---

int32_t Audio_CreatePlayQueue(int32_t type, int32_t rate, int32_t channels);
// Appends a block to the queue: the queue voice's id, or -1.
int32_t Audio_QueueBufferSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length);
// Unqueues the voice's played blocks, frees their buffer sounds and, for a queue's voice, posts an
// event for each.
void Audio_ProcessQueuedBuffers(CAudioVoice* voice, int32_t queueId, bool shutdown);
// Every block still queued is reported with "queue_shutdown" 1; 1, or 0 for no queue.
int32_t Audio_FreePlayQueue(int32_t queueId);
// The voice that plays the queue, or null when it has none or its voice went to another sound.
CAudioVoice* Audio_QueueVoice(const CAudioSound& queue, int32_t queueId);
// Once per tick: the played blocks of every queue.
void Audio_ProcessPlayQueues();

// --- audio streams ---

// The stream id (300000 up), or -1 when the file is neither in the save nor in the program folder.
int32_t Audio_CreateStream(const char* name);
// Stops the stream's voices at once; the stream manager frees it once no channel plays it. 1 or -1.
int32_t Audio_DestroyStream(int32_t id);

// --- recording ---

int32_t Audio_GetRecorderCount();
// A new map of the device's facts, or -1.
int32_t Audio_GetRecorderInfo(int32_t device);
int32_t Audio_StartRecording(int32_t device);
int32_t Audio_StopRecording(int32_t recorder);
// Once per tick: every recorder with more than 0.1 s waiting posts it as a buffer.
void Audio_DeliverRecordings();
// Stops and frees every recorder (the system's end).
void Audio_FreeRecorders();

// --- sync groups ---

int32_t Audio_CreateSyncGroup(bool looping);
// The member index in the group, or -1.
int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId);
