/*
 * Turns the words of multimedia commands into calls on an MP3 stream and its answers into text. A
 * device opens its stream first, then starts a thread that refills it at short intervals; commands
 * and refills take the same lock, so neither sees the other's work half done. The driver at the
 * end makes such devices for the "mpegvideo" type, and MP3_OpenDevice makes them directly.
 */
#include "Files/Sound/Sound_MP3Device.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

#include "Files/Sound/Sound_MP3Stream.h"
#include "Files/Support/Support_Mutex.h"
#include "Files/Support/Support_Thread.h"

namespace {
// A block of 8192 frames lasts about 186 ms at 44100 Hz, so many passes fit into the playing time
// of one block.
constexpr int kFeedMilliseconds = 10;
constexpr int32_t kFullVolume = 1000;

using Words = std::vector<std::string>;

// An index past the last word is simply no match, which lets callers look ahead without checking
// the size first.
bool Is(const Words& words, size_t index, const char* keyword) {
    return index < words.size() && strcasecmp(words[index].c_str(), keyword) == 0;
}

// The whole text must be one number that fits: "12" passes, while "12ms", an empty text, a leading
// "+" and an overflowing value fail.
bool Number(const std::string& text, int64_t& value) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end;
}

class Mp3Device final : public MciDevice {
public:
    // The thread uses the lock and the stream, so it must have ended before the members are
    // destroyed.
    ~Mp3Device() override {
        thread_.RequestStop();
        thread_.Join();
    }

    // No lock is needed here: the feeding thread starts after the stream is open, and a failed
    // open never starts it.
    MCIERROR Start(const std::string& path) {
        switch (stream_.Open(path)) {
        case Mp3Decoder::OpenResult::kNoFile:
            return kMciFileNotFound;
        case Mp3Decoder::OpenResult::kNotMp3:
            return kMciInvalidFile;
        case Mp3Decoder::OpenResult::kOpened:
            break;
        }
        return thread_.Start(&Mp3Device::FeedThread, this) ? kMciNoError : kMciDeviceUnavailable;
    }

    MCIERROR Command(const std::string& verb, const Words& words, std::string& reply) override {
        // Held for the whole command, so a refill can't run between reading the mode and acting on
        // it.
        MutexHold hold(lock_);
        if (verb == "play") return Play(words);
        if (verb == "seek") return Seek(words);
        if (verb == "set") return Set(words);
        if (verb == "setaudio") return SetAudio(words);
        if (verb == "status") return Status(words, reply);
        // Unknown verbs are sorted out before the words are looked at: "jump now" is an
        // unrecognized command, "pause now" an unrecognized keyword.
        if (verb != "pause" && verb != "resume" && verb != "stop") return kMciUnrecognizedCommand;
        if (!words.empty()) return kMciUnrecognizedKeyword;
        // The last branch is "resume". It does nothing unless the stream is paused, and passes the
        // current repeat setting back because Play overwrites it.
        if (verb == "pause")
            stream_.Pause();
        else if (verb == "stop")
            stream_.Stop();
        else if (stream_.GetMode() == Mp3Stream::Mode::kPaused)
            stream_.Play(stream_.Repeats());
        return kMciNoError;
    }

private:
    static int32_t FeedThread(Thread* thread) {
        auto* device = static_cast<Mp3Device*>(thread->Data());
        while (!thread->StopRequested()) {
            {
                // The inner block releases the lock before the sleep; otherwise commands would
                // have to wait through it.
                MutexHold hold(device->lock_);
                device->stream_.Refill();
            }
            Thread_Sleep(kFeedMilliseconds);
        }
        return 0;
    }

    MCIERROR Play(const Words& words) {
        const bool repeat = Is(words, 0, "repeat");
        // One word is allowed if it is "repeat", none otherwise, so "play fast" fails here without
        // touching the stream.
        if (words.size() > (repeat ? 1u : 0u)) return kMciUnrecognizedKeyword;
        stream_.Play(repeat);
        return kMciNoError;
    }

    MCIERROR Seek(const Words& words) {
        int64_t milliseconds = 0;
        // A seek leaves the stream stopped, even if it was playing; a "play" has to follow. The
        // product is formed before the division to keep the fraction of a second: 1500 ms at 44100
        // Hz is frame 66150.
        if (words.size() != 2 || !Is(words, 0, "to")) return kMciUnrecognizedKeyword;
        if (Is(words, 1, "start"))
            stream_.Seek(0);
        else if (Is(words, 1, "end"))
            stream_.Seek(stream_.Length());
        else if (Number(words[1], milliseconds) && milliseconds >= 0)
            stream_.Seek(milliseconds * stream_.Rate() / 1000);
        else
            return kMciUnrecognizedKeyword;
        return kMciNoError;
    }

    // Times are kept in milliseconds, and every seek is exact: both settings are only checked.
    static MCIERROR Set(const Words& words) {
        // Settings may follow one another in any order, three words apiece. A group cut short
        // fails because Is answers false past the end, and no words at all is an error too.
        for (size_t i = 0; i < words.size();) {
            if (Is(words, i, "time") && Is(words, i + 1, "format") &&
                (Is(words, i + 2, "milliseconds") || Is(words, i + 2, "ms")))
                i += 3;
            else if (Is(words, i, "seek") && Is(words, i + 1, "exactly") &&
                     (Is(words, i + 2, "on") || Is(words, i + 2, "off")))
                i += 3;
            else
                return kMciUnrecognizedKeyword;
        }
        return words.empty() ? kMciUnrecognizedKeyword : kMciNoError;
    }

    MCIERROR SetAudio(const Words& words) {
        int64_t volume = 0;
        if (words.size() != 3 || !Is(words, 0, "volume") || !Is(words, 1, "to") || !Number(words[2], volume))
            return kMciUnrecognizedKeyword;
        // The clamped whole number is kept for "status volume", so 1200 reads back as 1000. The
        // stream gets it as a fraction: 250 becomes a gain of 0.25.
        volume_ = static_cast<int32_t>(std::clamp<int64_t>(volume, 0, kFullVolume));
        stream_.SetGain(static_cast<float>(volume_) / kFullVolume);
        return kMciNoError;
    }

    MCIERROR Status(const Words& words, std::string& reply) const {
        if (words.size() != 1) return kMciUnrecognizedKeyword;
        // The reverse of the conversion in Seek, rounded down: 66150 frames at 44100 Hz give
        // "1500". A rate of 0 gives "0" instead of a division by zero.
        const auto milliseconds = [&](int64_t frames) {
            return std::to_string(stream_.Rate() > 0 ? frames * 1000 / stream_.Rate() : 0);
        };
        if (Is(words, 0, "mode"))
            reply = ModeText(stream_.GetMode());
        else if (Is(words, 0, "length"))
            reply = milliseconds(stream_.Length());
        else if (Is(words, 0, "position"))
            reply = milliseconds(stream_.Position());
        else if (Is(words, 0, "volume"))
            reply = std::to_string(volume_);
        else if (Is(words, 0, "ready"))
            reply = "true";
        else
            return kMciUnrecognizedKeyword;
        return kMciNoError;
    }

    static const char* ModeText(Mp3Stream::Mode mode) {
        switch (mode) {
        case Mp3Stream::Mode::kPlaying:
            return "playing";
        case Mp3Stream::Mode::kPaused:
            return "paused";
        case Mp3Stream::Mode::kStopped:
            break;
        }
        return "stopped";
    }

    Mutex lock_{"Mp3Device"}; // the stream, between the commands and the feeding thread
    Mp3Stream stream_;
    int32_t volume_ = kFullVolume;
    Thread thread_;
};

class Mp3Driver final : public MciDriver {
public:
    MCIERROR Open(const std::string& path, std::unique_ptr<MciDevice>& device) override {
        return MP3_OpenDevice(path, device);
    }
};

Mp3Driver g_driver;
} // namespace

// The caller's pointer is set on success alone. On an error the new device is destroyed here and
// the pointer keeps what it held.
MCIERROR MP3_OpenDevice(const std::string& path, std::unique_ptr<MciDevice>& device) {
    std::string local = path;
    std::replace(local.begin(), local.end(), '\\', '/');
    auto opened = std::make_unique<Mp3Device>();
    if (const MCIERROR error = opened->Start(local)) return error;
    device = std::move(opened);
    return kMciNoError;
}

void MP3_InstallDriver() {
    WinMM_SetDriver("mpegvideo", &g_driver);
}

void MP3_RemoveDriver() {
    WinMM_SetDriver("mpegvideo", nullptr);
}
