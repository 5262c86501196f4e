// An MP3 file decoded with libmpg123 into 16-bit samples at the file's own rate and channels, without
// the encoder's delay and padding when the file says how long they are. Not thread-safe: one owner
// at a time.
#pragma once

#include <cstdint>
#include <string>

struct mpg123_handle_struct;

class Mp3Decoder {
public:
    enum class OpenResult { kOpened, kNoFile, kNotMp3 };

    Mp3Decoder() = default;
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Opens the file and reads it through once to learn its exact length.
    OpenResult Open(const std::string& path);
    // Up to `frames` frames of interleaved samples; fewer only at the end of the file (or at a frame
    // the decoder cannot read, where the file counts as ended). None from a decoder that did not open.
    int32_t Read(int16_t* samples, int32_t frames);
    // The next Read starts at this frame (clamped to the length).
    void Seek(int64_t frame);

    int32_t Rate() const { return rate_; }
    int32_t Channels() const { return channels_; }
    int64_t Length() const { return length_; }
    int64_t Position() const { return position_; }

private:
    mpg123_handle_struct* handle_ = nullptr;
    int32_t rate_ = 0;
    int32_t channels_ = 0;
    int64_t length_ = 0;
    int64_t position_ = 0;
};
