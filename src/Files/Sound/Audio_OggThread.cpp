// A stream worker: its thread, its log, and the commands it carries out on its channels.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Support/Support_Timing.h"

namespace {
// Target length of one pass in milliseconds; Pass sleeps for whatever part of it the work did not
// use.
constexpr int kPassMilliseconds = 16;
} // namespace

// Stop joins the thread here, so the worker no longer runs when the members it reads are
// destroyed.
COggThread::~COggThread() {
    Stop();
}

bool COggThread::Start(int32_t worker, int32_t workerCount, int32_t slots) {
    // Channels take every workerCount-th source starting at worker, so workers share the sources
    // without overlap. Worker 1 of 4 with 3 slots uses sources 1, 5 and 9, and the last of them
    // must lie below the source count.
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
    // The thread starts last because its first pass already reads the channels, the snapshot array
    // and the stop flag.
    if (!thread_.Start(&COggThread::OggStreamThread, this)) {
        ErrorConsole->Output("Error %d creating ogg thread\n", thread_.LastError());
        // running_ is still false here, so Stop would return early; the arrays are released
        // directly.
        TearDown();
        return false;
    }
    running_ = true;
    return true;
}

void COggThread::Stop() {
    if (!running_) return;
    {
        // The hold ends before the join. Pass needs the same lock to see the request, so joining
        // while holding it would wait for ever.
        MutexHold hold(lock_);
        stopRequest_ = true;
    }
    thread_.Join();
    running_ = false;
    // Only after the join may the arrays go, since a pass in progress still uses them.
    TearDown();
}

void COggThread::TearDown() {
    channels_.reset();
    snapshot_.reset();
    channelCount_ = 0;
    log_.Clear();
}

void OggLog::Append(const char* format, va_list args) {
    char line[kLogLineBytes];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    // Zero is an empty result and a negative value a formatting error; neither adds anything.
    if (length <= 0) return;
    MutexHold hold(lock_);
    // The length is measured again because vsnprintf returns the untruncated length, which can
    // exceed the line buffer. Text beyond the log's free space is dropped, with one byte kept for
    // the terminator.
    const size_t bytes = std::min(std::strlen(line), kLogBytes - 1 - length_);
    std::memcpy(text_ + length_, line, bytes);
    length_ += bytes;
    text_[length_] = '\0';
    hasText_ = length_ > 0;
}

void OggLog::Add(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Append(format, args);
    va_end(args);
}

void OggLog::Print(int32_t index, bool prefixed) {
    char text[kLogBytes];
    {
        // Copying and emptying under one hold means no text is printed twice or lost between the
        // two steps. The console call comes after the hold, so slow output does not block a thread
        // that is logging.
        MutexHold hold(lock_);
        if (!hasText_) return;
        std::memcpy(text, text_, length_ + 1);
        length_ = 0;
        text_[0] = '\0';
        hasText_ = false;
    }
    if (prefixed)
        ErrorConsole->Output("(%d): %s", index, text);
    else
        ErrorConsole->Output("%s", text);
}

void OggLog::Clear() {
    MutexHold hold(lock_);
    length_ = 0;
    text_[0] = '\0';
    hasText_ = false;
}

void COggThread::Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    log_.Append(format, args);
    va_end(args);
}

void COggThread::PrintLog() {
    log_.Print(firstSourceIndex_, true);
}

int32_t COggThread::OggStreamThread(Thread* thread) {
    auto* worker = static_cast<COggThread*>(thread->Data());
    // Pass returns false only once it has seen the stop request and closed its channels.
    while (worker->Pass()) {
    }
    return 0;
}

// One pass: take the commands left since the last pass, carry them out, keep the queues full.
bool COggThread::Pass() {
    const int64_t start = Timing_Time();
    bool stop;
    {
        // Commands, sounds and seek positions are taken under one hold, so a request is seen
        // whole. Clearing the command makes it run once; one set after this waits for the next
        // pass. Seek times become whole milliseconds, so 1.5 seconds gives 1500.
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
    // Commands taken in this same pass are dropped when a stop is requested.
    if (stop) {
        for (int32_t i = 0; i < channelCount_; ++i) {
            channels_[i].Close();
            EndPlayback(channels_[i]);
        }
        return false;
    }
    for (int32_t i = 0; i < channelCount_; ++i) {
        // A channel with no command and no open stream has nothing to do.
        if (snapshot_[i].command == 0 && channels_[i].streamState == 0) continue;
        Apply(channels_[i], snapshot_[i].command, snapshot_[i].seekMs);
    }
    const int64_t elapsed = (Timing_Time() - start) / 1000;
    // A pass that took 5 ms sleeps 11; one that took 16 or more goes straight on.
    if (elapsed < kPassMilliseconds) Thread_Sleep(static_cast<int>(kPassMilliseconds - elapsed));
    return true;
}

// Play wins over stop, and both close the old stream first. A seek given with play becomes the
// start position, a seek with stop is ignored, and a seek alone moves the running stream.
void COggThread::Apply(SOggChannel& channel, uint8_t command, int32_t seekMs) {
    const bool play = command & kOggPlay;
    // A stop ends the channel's playback whether or not its stream had opened yet.
    const bool stop = !play && (command & kOggStop);
    if (play || stop) channel.Close();
    if (stop) EndPlayback(channel);
    if (play) channel.Start(*this, command & kOggLoop, command & kOggSeek ? seekMs : 0);
    else if (!stop && (command & kOggSeek)) channel.Seek(*this, seekMs);
    // The state is read afresh, since the calls above can change it.
    if (channel.streamState != 0) channel.Refill(*this, channel.streamState == 2);
}

void COggThread::PlaySource(const SOggChannel& channel) {
    uint32_t mask;
    {
        // Only the mask is read under the lock; the mixer call runs outside it.
        MutexHold hold(lock_);
        mask = channel.channelMask;
    }
    AL_PlayWithMask(channel.source, mask);
}

void COggThread::EndPlayback(SOggChannel& channel) {
    MutexHold hold(lock_);
    // A play command that arrived after the snapshot keeps the channel active, so ending the old
    // playback does not cancel the new request.
    if (!(channel.command & kOggPlay)) channel.active = false;
}
