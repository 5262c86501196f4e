// The stream manager: channel placement over the workers, the commands of the main thread, the
// table of sync groups and the per-frame housekeeping.
#include "Files/Sound/Audio_Ogg.h"

#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"

COggAudio& OggAudio() {
    static COggAudio audio;
    return audio;
}

void COggAudio::Init(int32_t workers, int32_t sources) {
    // Ends the earlier workers and sync groups first, so this may be called again when the source
    // pool changes size.
    Shutdown();
    if (workers <= 0) return;
    workers_ = std::make_unique<COggThread[]>(static_cast<size_t>(workers));
    workerCount_ = workers;
    // Rounded down to give each worker the same number of channels: 128 sources over 5 workers
    // make 125 channels, 25 each.
    totalChannels_ = workers * (sources / workers);
}

// Sources are dealt out in turn: the remainder picks the worker and the quotient the slot. With 4
// workers, source 13 is slot 3 of worker 1.
COggThread* COggAudio::WorkerOf(int32_t sourceIndex) {
    return workerCount_ > 0 && sourceIndex >= 0 ? &workers_[sourceIndex % workerCount_] : nullptr;
}

// Workers start on the first command that needs them. Running is asked again afterwards because
// the start can fail, and then the answer is null.
COggThread* COggAudio::RunningWorker(int32_t sourceIndex) {
    COggThread* worker = WorkerOf(sourceIndex);
    if (worker && !worker->Running())
        worker->Start(sourceIndex % workerCount_, workerCount_, totalChannels_ / workerCount_);
    return worker && worker->Running() ? worker : nullptr;
}

// Common path of the commands to worker channels. The whole change is made under one hold of the
// worker's lock, so its fields appear together. With `start` false an idle worker is not woken;
// without a channel the change is dropped.
template <typename Change>
void COggAudio::Command(int32_t sourceIndex, bool start, Change change) {
    COggThread* worker = start ? RunningWorker(sourceIndex) : WorkerOf(sourceIndex);
    SOggChannel* channel = worker ? worker->Channel(sourceIndex / workerCount_) : nullptr;
    if (!channel) return;
    MutexHold hold(worker->Lock());
    change(*channel);
}

int32_t COggAudio::PlaySound(int32_t sourceIndex, CAudioSound* sound, bool loop, float startSeconds,
                             uint32_t mask, int32_t syncGroup) {
    if (sound->streamed && !sound->streamPath) {
        ErrorConsole->Output("COggAudio::PlaySound- could not find audio file for sound %s\n",
                             sound->fileName ? sound->fileName.get() : "");
        return -1;
    }
    if (syncGroup != -1) {
        // Sounds of a sync group are added to the group's own members and take no worker channel.
        // An unknown group answers 0.
        COggSyncThread* group = SyncGroup(syncGroup);
        return group ? group->AddSound(sound, loop, startSeconds, mask) : 0;
    }
    if (workerCount_ <= 0 || sourceIndex < 0) return -1;
    const int32_t slot = sourceIndex / workerCount_;
    // A pool that is not a multiple of the worker count leaves its last sources without a channel.
    if (slot >= totalChannels_ / workerCount_) return -1;
    // A worker that cannot start drops the command; the slot is the answer all the same.
    Command(sourceIndex, true, [&](SOggChannel& channel) {
        // Assigned, not added, so bits left from an earlier stop, pause or seek do not carry over
        // into the new play.
        channel.command = loop ? kOggPlay | kOggLoop : kOggPlay;
        if (startSeconds > 0.0f) channel.command |= kOggSeek;
        channel.seekSeconds = startSeconds > 0.0f ? startSeconds : 0.0f;
        channel.requestedSound = sound;
        channel.channelMask = mask;
        // Set here and not left to the worker, because Tick releases the voice of an inactive
        // channel and would otherwise end this one before it began.
        channel.active = true;
        // Track positions are counted from this play on, so buffers of the previous sound must not
        // be included.
        channel.buffersPlayed = 0;
    });
    return slot;
}

void COggAudio::StopSound(int32_t sourceIndex) {
    // Replaces the whole command, so a play still pending is dropped.
    Command(sourceIndex, true, [](SOggChannel& channel) { channel.command = kOggStop; });
}

void COggAudio::SetPosition(int32_t sourceIndex, float seconds) {
    Command(sourceIndex, true, [seconds](SOggChannel& channel) {
        // Added to the command, so a pending play is kept and begins at the new position.
        channel.command |= kOggSeek;
        channel.seekSeconds = seconds;
    });
}

// Pausing and resuming act on the source at once; a stream that has not started yet only has the
// pause bit of its pending play command set or cleared (and its worker ignores it).
void COggAudio::PauseOrResume(int32_t sourceIndex, bool pause) {
    const ALuint source = Audio_SourceName(sourceIndex);
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Pausing needs a playing source and resuming a paused one; in those cases the source alone is
    // changed and no command is sent.
    if (state == (pause ? AL_PLAYING : AL_PAUSED)) return pause ? alSourcePause(source) : alSourcePlay(source);
    // The source is already in the wanted state.
    if (state == AL_PLAYING || state == AL_PAUSED) return;
    Command(sourceIndex, false, [pause](SOggChannel& channel) {
        // Without a pending play there is nothing to pause or resume.
        if (!(channel.command & kOggPlay)) return;
        if (pause) channel.command |= kOggPause;
        else channel.command &= static_cast<uint8_t>(~kOggPause);
    });
}

void COggAudio::PauseSound(int32_t sourceIndex) {
    PauseOrResume(sourceIndex, true);
}

void COggAudio::ResumeSound(int32_t sourceIndex) {
    PauseOrResume(sourceIndex, false);
}

// A sync group looks its member up by source index, while a worker needs the slot worked out from
// it. Null when the group, worker or channel does not exist.
SOggChannel* COggAudio::FindChannel(int32_t sourceIndex, int32_t syncGroup) {
    if (syncGroup != -1) {
        COggSyncThread* group = SyncGroup(syncGroup);
        return group ? group->Member(sourceIndex) : nullptr;
    }
    COggThread* worker = WorkerOf(sourceIndex);
    return worker ? worker->Channel(sourceIndex / workerCount_) : nullptr;
}

void COggAudio::Tick(AudioTables& tables) {
    const std::vector<MemPtr<CAudioVoice>>& voices = tables.voices;
    const int32_t voiceCount = static_cast<int32_t>(voices.size());
    for (int32_t w = 0; w < workerCount_; ++w) {
        COggThread& worker = workers_[w];
        // A worker that is not running is skipped, so its voices are not released here.
        if (!worker.Running()) continue;
        worker.PrintLog();
        for (int32_t slot = 0; slot < worker.ChannelCount(); ++slot) {
            SOggChannel* channel = worker.Channel(slot);
            // The source index also serves as the index into the voice table. Ending the loop here
            // relies on source indices rising with the slot.
            if (channel->sourceIndex >= voiceCount) break;
            CAudioVoice* voice = voices[static_cast<size_t>(channel->sourceIndex)].get();
            if (!voice || !voice->active || !voice->streamManaged) continue;
            bool active;
            {
                // Held only to copy the flag, so Audio_ReleaseVoice runs without the worker's
                // lock.
                MutexHold hold(worker.Lock());
                active = channel->active;
            }
            if (!active) Audio_ReleaseVoice(voice);
        }
    }
    FreeDestroyedStreams(tables.streamSounds);
    for (size_t i = 0; i < syncGroups_.size(); ++i) {
        if (!syncGroups_[i]) continue;
        syncGroups_[i]->PrintLog();
        // Destroying empties the slot without removing it, so the ids of other groups and this
        // loop's index stay good.
        if (syncGroups_[i]->StopRequested()) DestroySyncGroup(static_cast<int32_t>(i));
    }
}

// A worker's channel holds the sound while it is active (a play command pending, or playing); a
// sync group's member holds it for as long as the group exists, since every play request of the
// group opens it again.
bool COggAudio::ChannelPlays(const CAudioSound* sound) {
    for (int32_t w = 0; w < workerCount_; ++w) {
        MutexHold hold(workers_[w].Lock());
        for (int32_t slot = 0; slot < workers_[w].ChannelCount(); ++slot) {
            const SOggChannel* channel = workers_[w].Channel(slot);
            // Both fields count: a channel can still be on one sound while a command for another
            // waits.
            if (channel && channel->active && (channel->sound == sound || channel->requestedSound == sound)) return true;
        }
    }
    for (const MemPtr<COggSyncThread>& group : syncGroups_) {
        if (!group) continue;
        MutexHold hold(group->Lock());
        for (int32_t member = 0; member < group->MemberCount(); ++member)
            if (group->Member(member)->requestedSound == sound) return true;
    }
    return false;
}

void COggAudio::FreeDestroyedStreams(std::vector<MemPtr<CAudioSound>>& streams) {
    // A destroyed stream still in use is kept and tried again at the next tick. Its slot is
    // emptied but stays in the table, so the streams after it keep their places.
    for (MemPtr<CAudioSound>& stream : streams)
        if (stream && stream->destroyed && !ChannelPlays(stream.get())) stream.reset();
}

// Sync groups go first, then each worker is stopped before the array that holds it is freed. With
// the counts at 0, later lookups find no worker and commands do nothing.
void COggAudio::Shutdown() {
    for (size_t i = 0; i < syncGroups_.size(); ++i) DestroySyncGroup(static_cast<int32_t>(i));
    syncGroups_.clear();
    for (int32_t w = 0; w < workerCount_; ++w) workers_[w].Stop();
    workers_.reset();
    workerCount_ = 0;
    totalChannels_ = 0;
}

int32_t COggAudio::CreateSyncGroup(bool loop) {
    constexpr size_t kGrowth = 8;
    if (syncGroups_.capacity() < kGrowth) syncGroups_.reserve(kGrowth);
    size_t slot = 0;
    while (slot < syncGroups_.size() && syncGroups_[slot]) ++slot;
    if (slot == syncGroups_.size()) {
        // Room is added in steps of 8 slots, and only when no free slot was found.
        if (syncGroups_.size() == syncGroups_.capacity()) syncGroups_.reserve(syncGroups_.capacity() + kGrowth);
        syncGroups_.emplace_back();
    }
    syncGroups_[slot] = MakeMem<COggSyncThread>();
    // A high mark of the slots used; it does not fall when a group is destroyed.
    syncCount_ = std::max(syncCount_, static_cast<int32_t>(slot) + 1);
    // The group gets as many members at most as one worker has channels: 128 channels over 4
    // workers give 32. Without workers the capacity is 0.
    const int32_t capacity = workerCount_ > 0 ? totalChannels_ / workerCount_ : 0;
    syncGroups_[slot]->Start(static_cast<int32_t>(slot), capacity, loop);
    return static_cast<int32_t>(slot);
}

// The sync group calls below look ids up here, so a negative, too large or already destroyed id
// gives null and their requests are ignored.
COggSyncThread* COggAudio::SyncGroup(int32_t group) {
    return group >= 0 && group < static_cast<int32_t>(syncGroups_.size()) ? syncGroups_[static_cast<size_t>(group)].get()
                                                                           : nullptr;
}

void COggAudio::PlaySyncGroup(int32_t group) {
    if (COggSyncThread* sync = SyncGroup(group)) sync->RequestPlay();
}

void COggAudio::StopSyncGroup(int32_t group) {
    if (COggSyncThread* sync = SyncGroup(group)) sync->RequestStop();
}

void COggAudio::PauseSyncGroup(int32_t group) {
    if (COggSyncThread* sync = SyncGroup(group)) sync->RequestPause();
}

void COggAudio::ResumeSyncGroup(int32_t group) {
    if (COggSyncThread* sync = SyncGroup(group)) sync->RequestResume();
}

bool COggAudio::SyncGroupIsPlaying(int32_t group) {
    COggSyncThread* sync = SyncGroup(group);
    return sync && sync->IsPlaying();
}

double COggAudio::SyncGroupTrackPos(int32_t group) {
    COggSyncThread* sync = SyncGroup(group);
    // A missing group answers -1, which sets it apart from a group at position 0.
    return sync ? sync->TrackPosition() : -1.0;
}

void COggAudio::DestroySyncGroup(int32_t group) {
    COggSyncThread* sync = SyncGroup(group);
    if (!sync) return;
    // The group is shut down before its record is freed. Empty slots have returned above, which
    // lets Shutdown call this for every index.
    sync->Destroy();
    syncGroups_[static_cast<size_t>(group)].reset();
    syncCount_ = std::max(syncCount_, group + 1);
}
