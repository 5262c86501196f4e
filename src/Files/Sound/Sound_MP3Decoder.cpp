/*
 * Decodes one MP3 through a libmpg123 handle into interleaved 16-bit samples. Open fills the rate,
 * channels and length after its last check has passed, so a non-zero channel count is what Read
 * and Seek take as the sign of an opened file. Read and Seek both keep the frame position, which
 * the stream uses to label its blocks.
 */
#include "Files/Sound/Sound_MP3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <filesystem>

Mp3Decoder::~Mp3Decoder() {
    if (!handle_) return;
    mpg123_close(handle_);
    mpg123_delete(handle_);
}

Mp3Decoder::OpenResult Mp3Decoder::Open(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return OpenResult::kNoFile;
    handle_ = mpg123_new(nullptr, nullptr);
    if (!handle_) return OpenResult::kNotMp3;
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(handle_, path.c_str()) != MPG123_OK ||
        mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
        channels > 2)
        return OpenResult::kNotMp3;
    // Every later frame comes out in this one format, whatever its own.
    mpg123_format_none(handle_);
    if (mpg123_format(handle_, rate, channels, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_scan(handle_) != MPG123_OK)
        return OpenResult::kNotMp3;
    rate_ = static_cast<int32_t>(rate);
    channels_ = channels;
    // A negative answer means the length is unknown; it becomes 0, which also limits Seek to frame
    // 0.
    length_ = std::max<int64_t>(0, mpg123_length(handle_));
    return OpenResult::kOpened;
}

int32_t Mp3Decoder::Read(int16_t* samples, int32_t frames) {
    if (channels_ == 0) return 0; // not open
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels_);
    // A negative count asks for nothing. In stereo a frame is 4 bytes, so 8192 frames are 32768
    // bytes.
    const size_t wanted = frameBytes * static_cast<size_t>(std::max(frames, 0));
    size_t filled = 0;
    while (filled < wanted) {
        size_t done = 0;
        const int result =
            mpg123_read(handle_, reinterpret_cast<unsigned char*>(samples) + filled, wanted - filled, &done);
        // Counted before the result is tested, because a call can deliver samples together with
        // the end.
        filled += done;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break; // the end, or a frame it cannot read
    }
    const auto read = static_cast<int32_t>(filled / frameBytes);
    position_ += read;
    return read;
}

void Mp3Decoder::Seek(int64_t frame) {
    if (channels_ == 0) return;
    const int64_t target = std::clamp<int64_t>(frame, 0, length_);
    const off_t reached = mpg123_seek(handle_, static_cast<off_t>(target), SEEK_SET);
    position_ = reached >= 0 ? reached : target;
}
