/*
 * Streams a decoded MP3 through one OpenAL source with a small set of buffers that go round. A
 * buffer waits in free_ until QueueOne fills it and hands it to the source, and TakeBackPlayed
 * returns it once played. queued_ mirrors the source's own queue in the same order, and both the
 * buffer recycling and Position depend on that match. Refill drives the cycle and is also what
 * moves a finished stream to stopped.
 */
#include "Files/Sound/Sound_MP3Stream.h"

#include <algorithm>

Mp3Stream::~Mp3Stream() {
    // Source and buffer names mean something only in the context that made them, so with another
    // one current they are left alone.
    if (!source_ || !InItsContext()) return;
    Unqueue();
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBuffers, buffers_);
}

Mp3Decoder::OpenResult Mp3Stream::Open(const std::string& path) {
    const Mp3Decoder::OpenResult opened = decoder_.Open(path);
    if (opened != Mp3Decoder::OpenResult::kOpened) return opened;
    context_ = alcGetCurrentContext();
    if (!context_) return Mp3Decoder::OpenResult::kNotMp3;
    alGenSources(1, &source_);
    alGenBuffers(kBuffers, buffers_);
    free_.assign(buffers_, buffers_ + kBuffers);
    scratch_.resize(static_cast<size_t>(kBufferFrames) * static_cast<size_t>(decoder_.Channels()));
    // A source record handed out again keeps everything it had: its buffers, its state, its settings.
    Unqueue();
    alSourcei(source_, AL_BUFFER, 0);
    alSourcei(source_, AL_LOOPING, 0);
    alSourcef(source_, AL_GAIN, 1.0f);
    alSourcef(source_, AL_PITCH, 1.0f);
    // Heard as it is, wherever the listener stands.
    alSourcei(source_, AL_SOURCE_RELATIVE, 1);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source_, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcef(source_, AL_MAX_DISTANCE, 100000.0f);
    return opened;
}

void Mp3Stream::Play(bool repeat) {
    repeat_ = repeat;
    if (mode_ == Mode::kPaused) AL_PlayWithMask(source_, 1);
    // Set before Refill, which returns at once in any other mode.
    mode_ = Mode::kPlaying;
    Refill();
}

void Mp3Stream::Pause() {
    if (mode_ != Mode::kPlaying) return;
    alSourcePause(source_);
    mode_ = Mode::kPaused;
}

void Mp3Stream::Stop() {
    // Position is worked out before Seek empties the queue. The decoder itself may be up to four
    // blocks, 32768 frames, ahead of what has been heard.
    Seek(Position());
}

void Mp3Stream::Seek(int64_t frame) {
    Unqueue();
    decoder_.Seek(frame);
    mode_ = Mode::kStopped;
}

void Mp3Stream::SetGain(float gain) {
    alSourcef(source_, AL_GAIN, gain);
}

void Mp3Stream::Refill() {
    if (mode_ != Mode::kPlaying || !InItsContext()) return;
    TakeBackPlayed();
    while (!free_.empty() && QueueOne()) {
    }
    // Reached with nothing queued and nothing more decoded, so the last blocks are heard out
    // before the mode changes.
    if (queued_.empty()) {
        mode_ = Mode::kStopped; // played to the end
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) AL_PlayWithMask(source_, 1); // the first blocks, or a source that ran dry
}

int64_t Mp3Stream::Position() const {
    if (mode_ == Mode::kStopped || queued_.empty()) return decoder_.Position();
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // With every block played, the place heard is the end of the last one. Otherwise the processed
    // count is the index of the current block: after 2 played blocks it is queued_[2], and a start
    // of 16384 with an offset of 100 gives 16484.
    if (static_cast<size_t>(processed) >= queued_.size()) {
        const Block& last = queued_.back();
        return last.start + last.frames;
    }
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    const Block& block = queued_[static_cast<size_t>(processed)];
    return block.start + std::clamp<int64_t>(offset, 0, block.frames);
}

bool Mp3Stream::InItsContext() const {
    return context_ && alcGetCurrentContext() == context_;
}

void Mp3Stream::TakeBackPlayed() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        if (queued_.empty() || queued_.front().buffer != buffer) continue; // not one of ours
        free_.push_back(buffer);
        queued_.pop_front();
    }
}

bool Mp3Stream::QueueOne() {
    int64_t start = decoder_.Position();
    int32_t frames = decoder_.Read(scratch_.data(), kBufferFrames);
    // A read that gave nothing from frame 0 is not repeated, since starting over would give
    // nothing again.
    if (frames == 0 && repeat_ && start != 0) {
        decoder_.Seek(0);
        start = 0;
        frames = decoder_.Read(scratch_.data(), kBufferFrames);
    }
    if (frames == 0) return false;
    const ALuint buffer = free_.back();
    free_.pop_back();
    const ALenum format = decoder_.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, scratch_.data(),
                 static_cast<ALsizei>(static_cast<size_t>(frames) * sizeof(int16_t) * decoder_.Channels()),
                 decoder_.Rate());
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({buffer, start, frames});
    return true;
}

void Mp3Stream::Unqueue() {
    alSourceStop(source_); // every queued block counts as played
    TakeBackPlayed();
}
