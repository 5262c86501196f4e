// The stream manager: channel placement over the workers, the commands of the main thread and the
// per-frame housekeeping.
#include "Files/Sound/Audio_Ogg.h"

#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"

SOggChannel::SOggChannel() = default;

SOggChannel::~SOggChannel() {
    if (streamState != 0) ov_clear(&decoder);
    if (buffersGenerated) alDeleteBuffers(2, buffers);
    MemFree(sampleArea);
}

void SOggChannel::Setup(ALuint sourceName, int32_t index) {
    Audio_CheckError("SOggChannel before alGenBuffers");
    alGenBuffers(2, buffers);
    Audio_CheckError("SOggChannel alGenBuffers");
    buffersGenerated = true;
    sampleArea = static_cast<uint8_t*>(MemAllocOrDie(2 * kHalfBytes, __FILE__, __LINE__, true));
    halves[0] = sampleArea;
    halves[1] = sampleArea + kHalfBytes;
    source = sourceName;
    sourceIndex = index;
}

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

COggThread* COggAudio::RunningWorker(int32_t sourceIndex) {
    if (workerCount_ <= 0 || sourceIndex < 0) return nullptr;
    COggThread& worker = workers_[sourceIndex % workerCount_];
    if (!worker.Running())
        worker.Start(sourceIndex % workerCount_, workerCount_, totalChannels_ / workerCount_);
    return worker.Running() ? &worker : nullptr;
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
    COggThread* worker = RunningWorker(sourceIndex);
    if (!worker) return slot;
    SOggChannel* channel = worker->Channel(slot);
    MutexHold hold(worker->Lock());
    channel->command = loop ? kOggPlay | kOggLoop : kOggPlay;
    if (startSeconds > 0.0f) {
        channel->command |= kOggSeek;
        channel->seekSeconds = startSeconds;
    } else {
        channel->seekSeconds = 0.0f;
    }
    channel->requestedSound = sound;
    channel->channelMask = mask;
    channel->active = true;
    channel->buffersPlayed = 0;
    return slot;
}

void COggAudio::StopSound(int32_t sourceIndex) {
    COggThread* worker = RunningWorker(sourceIndex);
    SOggChannel* channel = worker ? worker->Channel(sourceIndex / workerCount_) : nullptr;
    if (!channel) return;
    MutexHold hold(worker->Lock());
    channel->command = kOggStop;
}

void COggAudio::SetPosition(int32_t sourceIndex, float seconds) {
    COggThread* worker = RunningWorker(sourceIndex);
    SOggChannel* channel = worker ? worker->Channel(sourceIndex / workerCount_) : nullptr;
    if (!channel) return;
    MutexHold hold(worker->Lock());
    channel->command |= kOggSeek;
    channel->seekSeconds = seconds;
}

void COggAudio::PauseSound(int32_t sourceIndex) {
    ALint state = 0;
    alGetSourcei(Audio_SourceName(sourceIndex), AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return alSourcePause(Audio_SourceName(sourceIndex));
    if (state == AL_PAUSED) return;
    SOggChannel* channel = FindChannel(sourceIndex, -1);
    if (!channel) return;
    MutexHold hold(workers_[sourceIndex % workerCount_].Lock());
    if (channel->command & kOggPlay) channel->command |= kOggPause;
}

void COggAudio::ResumeSound(int32_t sourceIndex) {
    ALint state = 0;
    alGetSourcei(Audio_SourceName(sourceIndex), AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) return alSourcePlay(Audio_SourceName(sourceIndex));
    if (state == AL_PLAYING) return;
    SOggChannel* channel = FindChannel(sourceIndex, -1);
    if (!channel) return;
    MutexHold hold(workers_[sourceIndex % workerCount_].Lock());
    if (channel->command & kOggPlay) channel->command &= static_cast<uint8_t>(~kOggPause);
}

SOggChannel* COggAudio::FindChannel(int32_t sourceIndex, int32_t syncGroup) {
    if (syncGroup != -1 || workerCount_ <= 0 || sourceIndex < 0) return nullptr;
    return workers_[sourceIndex % workerCount_].Channel(sourceIndex / workerCount_);
}

void COggAudio::Tick(CAudioVoice* const* voices, int32_t voiceCount) {
    for (int32_t w = 0; w < workerCount_; ++w) {
        COggThread& worker = workers_[w];
        if (!worker.Running()) continue;
        worker.PrintLog();
        for (int32_t slot = 0; slot < worker.ChannelCount(); ++slot) {
            SOggChannel* channel = worker.Channel(slot);
            if (channel->sourceIndex >= voiceCount) break;
            CAudioVoice* voice = voices[channel->sourceIndex];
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
