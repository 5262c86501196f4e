// Ogg Vorbis through the mixer: decoding a sound whole into one buffer (DecompressOgg), and stream
// channels that keep a source's queue topped up with 16 KB buffers decoded while it plays. The
// channels live on four worker threads, started on first use; the main thread only leaves commands
// (play, loop, seek, stop) under the worker's lock, and the worker carries them out on its next
// pass, every 16 ms. Workers never print: they append to a log that the main thread's tick writes.
#pragma once

#include <tremor/ivorbisfile.h>

#include <atomic>
#include <cstdarg>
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
    void UnqueueAll() const { UnqueueAllOf(source); }
    static void UnqueueAllOf(ALuint source);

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

// The messages of a stream thread (a worker or a sync group): appended on that thread under its
// lock, lines of at most 255 characters into 2048 bytes, and written by the main thread.
class OggLog {
public:
    static constexpr size_t kLogBytes = 2048;
    static constexpr size_t kLogLineBytes = 256;

    explicit OggLog(Mutex& lock) : lock_(lock) {}
    void Append(const char* format, va_list args);
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Writes the text to the error console, after "(%d): " with the index when prefixed, then
    // empties it.
    void Print(int32_t index, bool prefixed);
    void Clear();

private:
    Mutex& lock_;
    char text_[kLogBytes] = {};
    size_t length_ = 0;
    bool hasText_ = false;
};

class COggThread {
public:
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
    OggLog& Messages() { return log_; }

private:
    static int32_t OggStreamThread(Thread* thread);
    bool Pass();
    void Apply(SOggChannel& channel, uint8_t command, int32_t seekMs);
    void TearDown();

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
    OggLog log_{lock_};
    Thread thread_;
};

// A sync group: Ogg sounds played in lockstep as layers of one piece. Its thread decodes every
// member into the member's own half and adds them, each with a linear gain ramp from its last gain
// to its current one, into one 16 KB block that it queues on the group's own source (outside the
// voice pool). Every member stays at the group's sample position, wrapped to its own length, by
// seeking it when its decoder drifts; members quieter than 0.01 are not decoded at all. The main
// thread adds members and leaves requests under the group's lock; the thread takes them once per
// pass, every 16 ms.
class COggSyncThread {
public:
    static constexpr int32_t kBlockBytes = 16384;

    COggSyncThread() = default;
    ~COggSyncThread() { Destroy(); }
    COggSyncThread(const COggSyncThread&) = delete;
    COggSyncThread& operator=(const COggSyncThread&) = delete;

    // Members, sample memory, the group's source and buffers, then the thread; false (torn down,
    // "Error %d creating ogg thread\n") when the thread cannot start.
    bool Start(int32_t groupIndex, int32_t capacity, bool loop);
    // Asks the thread to end, waits for it, prints what is left of its log and tears everything down.
    void Destroy();
    // The new member's index; a member beyond the capacity is refused (written) and not counted.
    int32_t AddSound(CAudioSound* sound, bool loop, float startSeconds, uint32_t mask);
    void RequestPlay();
    void RequestStop();
    void RequestPause();
    void RequestResume();
    bool IsPlaying();
    // Seconds: the group source's sample offset plus the published samples, over the first member's rate.
    double TrackPosition();
    // Writes the log with the group's index as its prefix.
    void PrintLog() { log_.Print(groupIndex_, true); }
    // Set by the thread itself when its members could not be opened: the group is to be torn down.
    bool StopRequested();

    int32_t MemberCount() const { return memberCount_; }
    SOggChannel* Member(int32_t index) {
        return running_ && index >= 0 && index < memberCount_ ? &members_[index] : nullptr;
    }
    ALuint Source() const { return source_; }
    Mutex& Lock() { return lock_; }
    int32_t Restarts() const { return restarts_.load(std::memory_order_relaxed); }
    int64_t SampleCounter() const { return sampleCounter_.load(std::memory_order_relaxed); }
    bool Running() const { return running_; }

    // The group thread's own steps (public so that they can be measured without the thread, which
    // stays idle while no play request comes). Opening the first `count` members decodes the
    // audible ones once into the first half and starts the sample counter at 0; false when one
    // cannot be opened.
    bool OpenMembers(int32_t count);
    // The next block of the open members at the sample counter (cleared first), then the counter
    // moves on by one block.
    void MixBlock(uint8_t* block);

private:
    struct Requests {
        bool play, stop, pause, resume;
    };

    static int32_t OggSyncThread(Thread* thread);
    bool Pass();
    // The play request's start: members opened, the first two blocks queued, the source playing.
    bool StartPlaying(int32_t count);
    void CloseMember(SOggChannel& member);
    void CloseAll();
    void Refill();
    int32_t DecodeAndMix(SOggChannel& member, bool loop, uint8_t* block);
    int32_t BlockFrames() const;
    void TearDown();

    Mutex lock_{"OggMutex"};
    OggLog log_{lock_};
    bool stopRequest_ = false;    // guarded by lock_
    bool destroyRequest_ = false; // guarded by lock_
    bool running_ = false;
    std::unique_ptr<SOggChannel[]> members_;
    int32_t capacity_ = 0;
    int32_t memberCount_ = 0;
    int32_t groupIndex_ = -1;
    std::atomic<int64_t> publishedSamples_{0};
    std::atomic<int64_t> sampleCounter_{0};
    std::atomic<int32_t> restarts_{0};
    std::unique_ptr<uint8_t[]> snapshot_;
    Requests requests_{}; // guarded by lock_
    bool loop_ = false;
    bool playing_ = false; // guarded by lock_
    uint8_t* sampleMemory_ = nullptr;
    uint8_t* halves_[2] = {};
    ALuint buffers_[2] = {};
    ALuint source_ = 0;
    int32_t currentHalf_ = 0;
    int32_t openCount_ = 0; // members the thread fills (the thread's own)
    ALenum format_ = AL_FORMAT_STEREO16;
    ALsizei rate_ = 44100;
    int32_t channels_ = 2;
    Thread thread_;
};

struct AudioDebugDrawer;
struct AudioTables;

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
    // The channel of that source index while its worker runs (group -1), or the member of that
    // index in a sync group.
    SOggChannel* FindChannel(int32_t sourceIndex, int32_t syncGroup);
    // Length, rate, channels and total samples of a streamed or compressed sound from its header.
    void ReadInfo(CAudioSound* sound);
    // Once per frame: prints the workers' logs and releases the voices (voice i on source i) whose
    // channels ended, frees the destroyed audio streams that no channel plays any more, prints the
    // sync groups' logs and tears down the groups that asked for it.
    void Tick(AudioTables& tables);
    // Stops and deletes every worker and every sync group.
    void Shutdown();

    // Sync groups: a table of capacity 8 growing by 8; the sync count is one above the highest slot
    // ever used.
    int32_t CreateSyncGroup(bool loop);
    void PlaySyncGroup(int32_t group);
    void StopSyncGroup(int32_t group);
    void PauseSyncGroup(int32_t group);
    void ResumeSyncGroup(int32_t group);
    bool SyncGroupIsPlaying(int32_t group);
    // Seconds, -1 for a missing group.
    double SyncGroupTrackPos(int32_t group);
    void SetDebugSyncGroup(int32_t group) { debugSyncGroup_ = group; }
    void DestroySyncGroup(int32_t group);
    COggSyncThread* SyncGroup(int32_t group);
    int32_t SyncCount() const { return syncCount_; }
    // The stream panel of the selected sync group.
    void DebugDraw(const AudioDebugDrawer& drawer);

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

    void FreeDestroyedStreams(std::vector<MemPtr<CAudioSound>>& streams);
    bool ChannelPlays(const CAudioSound* sound);

    std::unique_ptr<COggThread[]> workers_;
    int32_t workerCount_ = 0;
    int32_t totalChannels_ = 0;
    std::vector<MemPtr<COggSyncThread>> syncGroups_;
    int32_t syncCount_ = 0;
    int32_t debugSyncGroup_ = -1;
};

// The stream manager of the process.
COggAudio& OggAudio();

// Decodes up to one half of 16 KB (rewinding at the end when looping; a rewind that yields nothing
// ends it): the bytes decoded, or -1 after a read error. Errors go to the log.
int32_t Ogg_DecodeHalf(OggVorbis_File& decoder, uint8_t* half, bool loop, OggLog& log);

// Decodes the whole compressed sound into a new mixer buffer, which keeps the decoded block; its
// name, or 0 when nothing could be decoded.
ALuint DecompressOgg(CAudioSound* sound);
