// Ogg Vorbis through the mixer: decoding a sound whole into one buffer (DecompressOgg), and stream
// channels that keep a source's queue topped up with 16 KB buffers decoded while it plays. The
// channels live on four worker threads, started on first use; the main thread only leaves commands
// (play, loop, seek, stop) under the worker's lock, and the worker carries them out on its next
// pass, every 16 ms. Workers never print: they append to a log that the main thread's tick writes.
#pragma once

#include <tremor/ivorbisfile.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Files/Sound/TNOpenAL/TNOpenAL.h"
#include "Files/Support/Support_Mutex.h"
#include "Files/Support/Support_Thread.h"
#include "Platform/MemoryManager.h"

struct CAudioSound;
struct CAudioVoice;
class COggThread;

// Commands the main thread leaves for a channel.
enum OggCommand : uint8_t {
    kOggPlay = 1,
    kOggLoop = 2,
    kOggPause = 4,
    kOggStop = 8,
    kOggSeek = 0x10,
};

// Decoder position over a sound's Ogg bytes in memory.
struct OggMemorySource {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    int64_t position = 0;
};
// The read, seek, close and tell callbacks over an OggMemorySource.
extern const ov_callbacks kOggMemoryCallbacks;

struct SOggChannel {
    static constexpr int32_t kHalfBytes = 16384;

    SOggChannel();
    ~SOggChannel();
    SOggChannel(const SOggChannel&) = delete;
    SOggChannel& operator=(const SOggChannel&) = delete;

    // Makes the two mixer buffers and the sample area for the source at a pool index.
    void Setup(ALuint sourceName, int32_t index);

    // What a worker does with its channel; messages go to the worker's log.
    bool OpenDecoder(COggThread& worker);
    void Start(COggThread& worker, bool loop, int32_t seekMs);
    // Decodes up to one half into the buffer (rewinding at the end when looping): the bytes it got.
    int32_t Fill(COggThread& worker, ALuint buffer, bool loop);
    // Fills and queues both buffers and plays the source; when the first fill yields nothing the
    // channel closes instead and answers false.
    bool FillAndPlay(COggThread& worker, bool loop);
    void Refill(COggThread& worker, bool loop);
    void Seek(COggThread& worker, int32_t seekMs);
    void Close();
    void UnqueueAll() const;

    OggVorbis_File decoder{};
    vorbis_info* info = nullptr;
    uint8_t* sampleArea = nullptr; // two halves of kHalfBytes
    uint8_t* halves[2] = {};
    int32_t currentHalf = 0;
    ALuint buffers[2] = {};
    ALuint source = 0;
    int32_t sourceIndex = -1;
    CAudioSound* sound = nullptr; // guarded by the worker lock
    OggMemorySource memory;
    int32_t streamState = 0; // 0 closed, 1 playing once, 2 looping, 3 data ended
    bool buffersGenerated = false;
    bool active = false;     // guarded by the worker lock
    uint8_t command = 0;     // guarded by the worker lock
    CAudioSound* requestedSound = nullptr; // guarded by the worker lock
    uint32_t channelMask = 1;              // guarded by the worker lock
    std::atomic<int32_t> buffersPlayed{0};
    int32_t seekMilliseconds = 0;
    float seekSeconds = 0.0f; // guarded by the worker lock
    float previousGain = 1.0f;
    int64_t totalLength = INT64_MAX;
};

class COggThread {
public:
    static constexpr size_t kLogBytes = 2048;
    static constexpr size_t kLogLineBytes = 256;

    COggThread() = default;
    ~COggThread();
    COggThread(const COggThread&) = delete;
    COggThread& operator=(const COggThread&) = delete;

    // Starts worker w of W with its slots of channels; false (and nothing running) when the highest
    // source index it would serve is outside the pool or the thread cannot start.
    bool Start(int32_t worker, int32_t workerCount, int32_t slots);
    // Asks the thread to end, waits for it and tears the channels down.
    void Stop();
    bool Running() const { return running_; }

    SOggChannel* Channel(int32_t slot) {
        return running_ && slot >= 0 && slot < channelCount_ ? &channels_[slot] : nullptr;
    }
    int32_t ChannelCount() const { return channelCount_; }
    int32_t FirstSourceIndex() const { return firstSourceIndex_; }
    Mutex& Lock() { return lock_; }

    // Appends a line to the log (called on the worker thread).
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes the log to the error console as "(%d): " and the text, then empties it.
    void PrintLog();
    // Clears a channel's active flag unless a new play command is already waiting for it.
    void EndPlayback(SOggChannel& channel);
    // Plays the channel's source with the channel's listener mask.
    void PlaySource(const SOggChannel& channel);

private:
    static int32_t OggStreamThread(Thread* thread);
    bool Pass();
    void Apply(SOggChannel& channel, uint8_t command, int32_t seekMs);
    void TearDown();

    char log_[kLogBytes] = {};
    size_t logLength_ = 0;
    bool hasText_ = false;
    bool stopRequest_ = false; // guarded by lock_
    bool running_ = false;
    std::unique_ptr<SOggChannel[]> channels_;
    int32_t channelCount_ = 0;
    int32_t firstSourceIndex_ = 0;
    struct Snapshot {
        uint8_t command;
        int32_t seekMs;
    };
    std::unique_ptr<Snapshot[]> snapshot_;
    Mutex lock_{"OggMutex"};
    Thread thread_;
};

class COggAudio {
public:
    static constexpr int32_t kWorkers = 4;

    COggAudio() = default;
    ~COggAudio() { Shutdown(); }
    COggAudio(const COggAudio&) = delete;
    COggAudio& operator=(const COggAudio&) = delete;

    // W workers (not started) for a pool of `sources` sources.
    void Init(int32_t workers, int32_t sources);
    // Channel slot, or -1 when the sound cannot be streamed on that source.
    int32_t PlaySound(int32_t sourceIndex, CAudioSound* sound, bool loop, float startSeconds, uint32_t mask,
                      int32_t syncGroup);
    void StopSound(int32_t sourceIndex);
    void SetPosition(int32_t sourceIndex, float seconds);
    void PauseSound(int32_t sourceIndex);
    void ResumeSound(int32_t sourceIndex);
    // The channel of that source index while its worker runs (group -1), or the member of a sync
    // group (none until sync groups exist).
    SOggChannel* FindChannel(int32_t sourceIndex, int32_t syncGroup);
    // Length, rate, channels and total samples of a streamed or compressed sound from its header.
    void ReadInfo(CAudioSound* sound);
    // Once per frame: prints the workers' logs and releases the voices (voice i on source i) whose
    // channels ended.
    void Tick(const std::vector<MemPtr<CAudioVoice>>& voices);
    // Stops and deletes every worker.
    void Shutdown();

    int32_t WorkerCount() const { return workerCount_; }
    int32_t TotalChannels() const { return totalChannels_; }
    COggThread* Worker(int32_t index) { return index >= 0 && index < workerCount_ ? &workers_[index] : nullptr; }

private:
    // The worker serving a source index (null when there are no workers), and the same started
    // when needed (null when it cannot run).
    COggThread* WorkerOf(int32_t sourceIndex);
    COggThread* RunningWorker(int32_t sourceIndex);
    // Changes the channel of a source index under its worker's lock; `start` starts the worker when
    // it is not running. Nothing when the source has no running channel.
    template <typename Change>
    void Command(int32_t sourceIndex, bool start, Change change);
    void PauseOrResume(int32_t sourceIndex, bool pause);

    std::unique_ptr<COggThread[]> workers_;
    int32_t workerCount_ = 0;
    int32_t totalChannels_ = 0;
};

// The stream manager of the process.
COggAudio& OggAudio();

// Decodes the whole compressed sound into a new mixer buffer, which keeps the decoded block; its
// name, or 0 when nothing could be decoded.
ALuint DecompressOgg(CAudioSound* sound);
