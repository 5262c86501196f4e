// The stream manager: channel placement over the workers, the commands of the main thread and the
// per-frame housekeeping.
#include "Files/Sound/Audio_Ogg.h"

#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"

COggAudio& OggAudio() {
    static COggAudio audio;
    return audio;
}

void COggAudio::Init(int32_t workers, int32_t sources) {
    Shutdown();
    if (workers <= 0) return;
    workers_ = std::make_unique<COggThread[]>(static_cast<size_t>(workers));
    workerCount_ = workers;
    totalChannels_ = workers * (sources / workers);
}

COggThread* COggAudio::WorkerOf(int32_t sourceIndex) {
    return workerCount_ > 0 && sourceIndex >= 0 ? &workers_[sourceIndex % workerCount_] : nullptr;
}

COggThread* COggAudio::RunningWorker(int32_t sourceIndex) {
    COggThread* worker = WorkerOf(sourceIndex);
    if (worker && !worker->Running())
        worker->Start(sourceIndex % workerCount_, workerCount_, totalChannels_ / workerCount_);
    return worker && worker->Running() ? worker : nullptr;
}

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
    if (syncGroup != -1) return 0; // sync groups are not built yet
    if (workerCount_ <= 0 || sourceIndex < 0) return -1;
    const int32_t slot = sourceIndex / workerCount_;
    // A pool that is not a multiple of the worker count leaves its last sources without a channel.
    if (slot >= totalChannels_ / workerCount_) return -1;
    // A worker that cannot start drops the command; the slot is the answer all the same.
    Command(sourceIndex, true, [&](SOggChannel& channel) {
        channel.command = loop ? kOggPlay | kOggLoop : kOggPlay;
        if (startSeconds > 0.0f) channel.command |= kOggSeek;
        channel.seekSeconds = startSeconds > 0.0f ? startSeconds : 0.0f;
        channel.requestedSound = sound;
        channel.channelMask = mask;
        channel.active = true;
        channel.buffersPlayed = 0;
    });
    return slot;
}

void COggAudio::StopSound(int32_t sourceIndex) {
    Command(sourceIndex, true, [](SOggChannel& channel) { channel.command = kOggStop; });
}

void COggAudio::SetPosition(int32_t sourceIndex, float seconds) {
    Command(sourceIndex, true, [seconds](SOggChannel& channel) {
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
    if (state == (pause ? AL_PLAYING : AL_PAUSED)) return pause ? alSourcePause(source) : alSourcePlay(source);
    if (state == AL_PLAYING || state == AL_PAUSED) return;
    Command(sourceIndex, false, [pause](SOggChannel& channel) {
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

SOggChannel* COggAudio::FindChannel(int32_t sourceIndex, int32_t syncGroup) {
    COggThread* worker = syncGroup == -1 ? WorkerOf(sourceIndex) : nullptr;
    return worker ? worker->Channel(sourceIndex / workerCount_) : nullptr;
}

void COggAudio::Tick(const std::vector<MemPtr<CAudioVoice>>& voices) {
    const int32_t voiceCount = static_cast<int32_t>(voices.size());
    for (int32_t w = 0; w < workerCount_; ++w) {
        COggThread& worker = workers_[w];
        if (!worker.Running()) continue;
        worker.PrintLog();
        for (int32_t slot = 0; slot < worker.ChannelCount(); ++slot) {
            SOggChannel* channel = worker.Channel(slot);
            if (channel->sourceIndex >= voiceCount) break;
            CAudioVoice* voice = voices[static_cast<size_t>(channel->sourceIndex)].get();
            if (!voice || !voice->active || !voice->streamManaged) continue;
            bool active;
            {
                MutexHold hold(worker.Lock());
                active = channel->active;
            }
            if (!active) Audio_ReleaseVoice(voice);
        }
    }
}

void COggAudio::Shutdown() {
    for (int32_t w = 0; w < workerCount_; ++w) workers_[w].Stop();
    workers_.reset();
    workerCount_ = 0;
    totalChannels_ = 0;
}
