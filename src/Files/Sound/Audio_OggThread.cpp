// A stream worker: its thread, its log, and the commands it carries out on its channels.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_OggOpen.h"
#include "Files/Support/Support_Timing.h"

namespace {
constexpr int kPassMilliseconds = 16;
} // namespace

COggThread::~COggThread() {
    Stop();
}

bool COggThread::Start(int32_t worker, int32_t workerCount, int32_t slots) {
    if (running_ || slots <= 0 || worker + workerCount * (slots - 1) >= Audio_SourceCount()) return false;
    channels_ = std::make_unique<SOggChannel[]>(static_cast<size_t>(slots));
    channelCount_ = slots;
    for (int32_t i = 0; i < slots; ++i) {
        const int32_t index = worker + i * workerCount;
        channels_[i].Setup(Audio_SourceName(index), index);
    }
    firstSourceIndex_ = worker;
    snapshot_ = std::make_unique<Snapshot[]>(static_cast<size_t>(slots));
    stopRequest_ = false;
    if (!thread_.Start(&COggThread::OggStreamThread, this)) {
        ErrorConsole->Output("Error %d creating ogg thread\n", thread_.LastError());
        TearDown();
        return false;
    }
    running_ = true;
    return true;
}

void COggThread::Stop() {
    if (!running_) return;
    {
        MutexHold hold(lock_);
        stopRequest_ = true;
    }
    thread_.Join();
    running_ = false;
    TearDown();
}

void COggThread::TearDown() {
    channels_.reset();
    snapshot_.reset();
    channelCount_ = 0;
    logLength_ = 0;
    hasText_ = false;
}

void COggThread::Log(const char* format, ...) {
    char line[kLogLineBytes];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length <= 0) return;
    MutexHold hold(lock_);
    const size_t bytes = std::min(std::strlen(line), kLogBytes - 1 - logLength_);
    std::memcpy(log_ + logLength_, line, bytes);
    logLength_ += bytes;
    log_[logLength_] = '\0';
    hasText_ = logLength_ > 0;
}

void COggThread::PrintLog() {
    char text[kLogBytes];
    {
        MutexHold hold(lock_);
        if (!hasText_) return;
        std::memcpy(text, log_, logLength_ + 1);
        logLength_ = 0;
        log_[0] = '\0';
        hasText_ = false;
    }
    ErrorConsole->Output("(%d): %s", firstSourceIndex_, text);
}

int32_t COggThread::OggStreamThread(Thread* thread) {
    auto* worker = static_cast<COggThread*>(thread->Data());
    while (worker->Pass()) {
    }
    return 0;
}

// One pass: take the commands left since the last pass, carry them out, keep the queues full.
bool COggThread::Pass() {
    const int64_t start = Timing_Time();
    bool stop;
    {
        MutexHold hold(lock_);
        stop = stopRequest_;
        for (int32_t i = 0; i < channelCount_; ++i) {
            SOggChannel& channel = channels_[i];
            snapshot_[i] = {channel.command, static_cast<int32_t>(channel.seekSeconds * 1000.0f)};
            channel.sound = channel.requestedSound;
            channel.seekMilliseconds = snapshot_[i].seekMs;
            channel.command = 0;
        }
    }
    if (stop) {
        for (int32_t i = 0; i < channelCount_; ++i) {
            Close(channels_[i]);
            EndPlayback(channels_[i]);
        }
        return false;
    }
    for (int32_t i = 0; i < channelCount_; ++i) {
        if (snapshot_[i].command == 0 && channels_[i].streamState == 0) continue;
        Apply(channels_[i], snapshot_[i].command, snapshot_[i].seekMs);
    }
    const int64_t elapsed = (Timing_Time() - start) / 1000;
    if (elapsed < kPassMilliseconds) Thread_Sleep(static_cast<int>(kPassMilliseconds - elapsed));
    return true;
}

void COggThread::Apply(SOggChannel& channel, uint8_t command, int32_t seekMs) {
    const bool play = command & kOggPlay;
    // A stop ends the channel's playback whether or not its stream had opened yet.
    const bool stop = !play && (command & kOggStop);
    if (play || stop) Close(channel);
    if (stop) EndPlayback(channel);
    if (play) StartChannel(channel, command & kOggLoop, command & kOggSeek ? seekMs : 0);
    else if (!stop && (command & kOggSeek)) Seek(channel, seekMs);
    if (channel.streamState != 0) Refill(channel, channel.streamState == 2);
}

bool COggThread::OpenDecoder(SOggChannel& channel) {
    if (!channel.sound) return false;
    const OggOpenResult opened = Ogg_OpenSound(channel.decoder, *channel.sound, channel.memory);
    switch (opened.status) {
    case OggOpenResult::kOpened: return true;
    case OggOpenResult::kDecoderFailed:
        if (channel.sound->streamed) Log("ov_open error %d\n", opened.code);
        else Log("ov_open_callbacks error %d\n", opened.code);
        return false;
    default:
        Log("Could not open Ogg file %s\n", channel.sound->streamPath ? channel.sound->streamPath.get() : "");
        return false;
    }
}

void COggThread::StartChannel(SOggChannel& channel, bool loop, int32_t seekMs) {
    if (!OpenDecoder(channel)) return EndPlayback(channel);
    channel.streamState = loop ? 2 : 1;
    channel.info = ov_info(&channel.decoder, -1);
    channel.buffersPlayed = 0;
    alSourcei(channel.source, AL_BUFFER, 0);
    if (const ALenum error = alGetError()) Log("AL Error %x detaching buffer", error);
    alSourcei(channel.source, AL_LOOPING, 0);
    if (const ALenum error = alGetError()) Log("AL Error %x set looping to false", error);
    if (seekMs > 0) ov_time_seek(&channel.decoder, seekMs);
    FillAndPlay(channel, loop);
}

// Fills and queues both buffers from the current half on and plays the source; when the first fill
// yields nothing the channel closes instead.
bool COggThread::FillAndPlay(SOggChannel& channel, bool loop) {
    channel.currentHalf = 0;
    if (Fill(channel, channel.buffers[0], loop) == 0) {
        Close(channel);
        EndPlayback(channel);
        return false;
    }
    const bool second = Fill(channel, channel.buffers[1], loop) > 0;
    alSourceQueueBuffers(channel.source, second ? 2 : 1, channel.buffers);
    PlaySource(channel);
    return true;
}

void COggThread::PlaySource(SOggChannel& channel) {
    uint32_t mask;
    {
        MutexHold hold(lock_);
        mask = channel.channelMask;
    }
    AL_PlayWithMask(channel.source, mask);
}

int32_t COggThread::Fill(SOggChannel& channel, ALuint buffer, bool loop) {
    uint8_t* half = channel.halves[channel.currentHalf];
    int32_t got = 0;
    bool rewound = false; // a rewind that yields nothing ends the fill (an empty looping stream)
    while (got < SOggChannel::kHalfBytes) {
        int stream = 0;
        const long read =
            ov_read(&channel.decoder, reinterpret_cast<char*>(half + got), SOggChannel::kHalfBytes - got, &stream);
        if (read > 0) {
            got += static_cast<int32_t>(read);
            rewound = false;
            continue;
        }
        if (read < 0) {
            Log("ov_read error: %d\n", static_cast<int>(read));
            channel.currentHalf ^= 1;
            return 0;
        }
        if (!loop || rewound) break;
        if (const int result = ov_raw_seek(&channel.decoder, 0)) {
            Log("ov_raw_seek error %d\n", result);
            break;
        }
        rewound = true;
    }
    if (got > 0) {
        const ALenum format = channel.info && channel.info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        AL_BufferData(buffer, format, half, got, channel.info ? static_cast<ALsizei>(channel.info->rate) : 0,
                      ALBufferMemory::Borrow);
    }
    channel.currentHalf ^= 1;
    return got;
}

void COggThread::Refill(SOggChannel& channel, bool loop) {
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
        ++channel.buffersPlayed;
        if (Fill(channel, buffer, loop) == 0) channel.streamState = 3;
        else alSourceQueueBuffers(channel.source, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return;
    if (channel.streamState == 3) {
        Close(channel);
        EndPlayback(channel);
    } else {
        PlaySource(channel); // the queue had run dry
    }
}

void COggThread::Seek(SOggChannel& channel, int32_t seekMs) {
    if (channel.streamState == 0) return;
    ALint state = 0;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    alSourceStop(channel.source);
    UnqueueAll(channel);
    channel.buffersPlayed = 0;
    ov_time_seek(&channel.decoder, seekMs);
    if (!FillAndPlay(channel, channel.streamState == 2)) return;
    alSourcef(channel.source, AL_SAMPLE_OFFSET, 0.0f);
    if (state == AL_PAUSED) alSourcePause(channel.source);
}

void COggThread::Close(SOggChannel& channel) {
    if (channel.streamState == 0) return;
    alSourceStop(channel.source);
    UnqueueAll(channel);
    ov_clear(&channel.decoder);
    channel.info = nullptr;
    channel.streamState = 0;
    channel.buffersPlayed = 0;
}

void COggThread::UnqueueAll(const SOggChannel& channel) {
    ALint queued = 0;
    alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
    for (; queued > 0; --queued) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
    }
}

void COggThread::EndPlayback(SOggChannel& channel) {
    MutexHold hold(lock_);
    if (!(channel.command & kOggPlay)) channel.active = false;
}
