// An MP3 file played through the mixer: its decoder fills a few buffers in turn and queues them on a
// source of its own, so that the whole file never needs to be in memory. The owner calls Refill often
// (every few milliseconds) while the stream plays; it takes back the blocks that have been played,
// fills and queues new ones, starts the source again when it ran dry, and notices the end. Positions
// are frames of the file. Not thread-safe: the owner serialises the calls.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Files/Sound/Sound_MP3Decoder.h"
#include "Files/Sound/TNOpenAL/TNOpenAL.h"

class Mp3Stream {
public:
    static constexpr int kBuffers = 4;
    static constexpr int32_t kBufferFrames = 8192;

    enum class Mode { kStopped, kPlaying, kPaused };

    Mp3Stream() = default;
    // Its source and buffers go while the mixer context they were made in is current.
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Opens the file and makes the source and buffers in the current mixer context (kNotMp3 without
    // one). Stopped at frame 0, at gain 1.
    Mp3Decoder::OpenResult Open(const std::string& path);

    // Plays from the current position (a paused stream goes on where it paused); at the end it
    // starts over when `repeat` is set, else it stops there.
    void Play(bool repeat);
    void Pause();
    // Stops, keeping the position that had been heard.
    void Stop();
    // Stops and moves to the frame (clamped to the length).
    void Seek(int64_t frame);
    void SetGain(float gain);
    void Refill();

    Mode GetMode() const { return mode_; }
    bool Repeats() const { return repeat_; }
    // The frame being heard (while playing or paused), else where playing would start.
    int64_t Position() const;
    int64_t Length() const { return decoder_.Length(); }
    int32_t Rate() const { return decoder_.Rate(); }
    ALuint Source() const { return source_; }

private:
    struct Block {
        ALuint buffer;
        int64_t start; // the file frame it begins with
        int32_t frames;
    };

    bool InItsContext() const;
    // Takes back every block the source has played.
    void TakeBackPlayed();
    // Decodes and queues one block; false when the file has nothing more to give.
    bool QueueOne();
    void Unqueue();

    Mp3Decoder decoder_;
    ALCcontext* context_ = nullptr;
    ALuint source_ = 0;
    ALuint buffers_[kBuffers] = {};
    std::vector<ALuint> free_;
    std::deque<Block> queued_; // in the source's queue order
    std::vector<int16_t> scratch_;
    Mode mode_ = Mode::kStopped;
    bool repeat_ = false;
    int64_t stoppedAt_ = 0;
};
