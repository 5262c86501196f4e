// Sounds made at run time: buffer sounds, play queues and their events, audio streams, and
// recording (with no capture device, with a fake one, and from SDL's disk driver).
#include <gtest/gtest.h>

#include <cstring>

#include "Builder/GameDataBuilder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"
#include "support/Containers.h"
#include "support/DiskCapture.h"
#include "support/ErrorCapture.h"
#include "support/FakeCapture.h"
#include "support/GameFolders.h"
#include "support/OggFiles.h"
#include "support/PostedEvents.h"
#include "support/ProcessEnvironment.h"
#include "support/WaitFor.h"

namespace {
using tarn::test::CallReal;
using tarn::test::PostedEvent;

// A grow buffer holding the bytes; its index.
int BufferOf(const std::vector<uint8_t>& bytes) {
    const int index = Buffer_Create(static_cast<int32_t>(bytes.size()), kBufferGrow, 1);
    // The bytes written become the buffer's used size. Creating a sound with length 0 takes
    // everything from the offset up to that size, so the expected sizes in the tests follow from
    // the vector's length.
    Buffer_Get(index)->WriteBytes(bytes.data(), 1, bytes.size());
    return index;
}

// Reads one property of the AL buffer behind a sound. The id is a double because that is what the
// script functions return. The sound is dereferenced without a check, so the id must name an
// existing sound; callers assert that first.
ALint BufferInt(double soundId, ALenum parameter) {
    ALint value = 0;
    alGetBufferi(static_cast<ALuint>(Audio_GetSound(static_cast<int32_t>(soundId))->mixerBuffer), parameter,
                 &value);
    return value;
}

// Loads a game with a single asset, sound 0, one second of mono sine at 22050 per second.
// Everything else in the tests is made at run time through the script functions, so the id ranges
// stay apart: 100000 for buffer sounds, 200000 for queues, 300000 for streams and above 400000 for
// voices.
class RunTimeSounds : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            audio.Load(GameDataBuilder()
                           .Header({})
                           .Options({.flags = kOptionNewAudio})
                           .Sounds({SoundDef{.name = "sBeep", .audioIndex = 0}})
                           .AudioData({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 22050))})
                           .Build()));
        // Several tests compare the whole console text, so whatever loading wrote has to go first.
        audio.Game().console.error.Clear();
    }
    // Buffers are in a table shared by all tests. Emptying it makes ids start from 0 again, which
    // the text "buffer 1 is empty" below depends on. The member audio is destroyed only after
    // this, so the sounds outlive the buffers they were made from.
    void TearDown() override { Buffer_FreeAll(); }
    double Create(int buffer, int type, int rate, int offset, int length, int channels) {
        return CallReal("audio_create_buffer_sound", {double(buffer), double(type), double(rate),
                                                      double(offset), double(length), double(channels)});
    }

    tarn::test::AudioGame audio;
};

// Each row gives the arguments and then what the AL buffer and the length must show. The rate is
// held to 1000..48000: 100000 becomes 48000 and 500 becomes 1000, and the length in seconds
// follows the clamped rate, so 22050 samples at 1000 per second last 22.05 s.
TEST_F(RunTimeSounds, BufferSoundsTakeTheRateTheBytesAndTheLengthAsGiven) {
    const int bytes44100 = BufferOf(std::vector<uint8_t>(44100, 0));
    const int bytes100 = BufferOf(std::vector<uint8_t>(100, 0));
    // Channels 0 is mono, 1 stereo and 2 a mono sound for 3D. 44100 bytes of s16 are 22050 mono
    // frames, 1 s at 22050, but only 11025 stereo frames, 0.5 s. In the last two rows an offset of
    // 10 leaves 90 of 100 bytes, and a negative offset is accepted with the length as given.
    const struct {
        int buffer, type, rate, offset, length, channels;
        int frequency, size;
        float seconds;
    } cases[] = {
        {bytes44100, kBufferS16, 22050, 0, 0, 0, 22050, 44100, 1.0f},
        {bytes44100, kBufferS16, 22050, 0, 0, 1, 22050, 44100, 0.5f},
        {bytes44100, kBufferU8, 44100, 0, 0, 2, 44100, 44100, 1.0f},
        {bytes44100, kBufferS16, 100000, 0, 0, 0, 48000, 44100, 22050 / 48000.0f},
        {bytes44100, kBufferS16, 500, 0, 0, 0, 1000, 44100, 22.05f},
        {bytes100, kBufferU8, 1000, 10, 0, 0, 1000, 90, 0.09f},
        {bytes100, kBufferU8, 1000, -5, 40, 0, 1000, 40, 0.04f},
    };
    for (const auto& c : cases) {
        const double id = Create(c.buffer, c.type, c.rate, c.offset, c.length, c.channels);
        // Stops the test on a refusal, since BufferInt would dereference the sound that -1 does
        // not name.
        ASSERT_GE(id, 100000) << c.rate << " " << c.offset;
        EXPECT_EQ(BufferInt(id, AL_FREQUENCY), c.frequency) << c.rate;
        EXPECT_EQ(BufferInt(id, AL_SIZE), c.size) << c.offset;
        EXPECT_FLOAT_EQ(CallReal("audio_sound_length", {id}), c.seconds) << c.rate << " " << c.channels;
    }
    // Ids follow the order of creation, so 100001 is the second row, the one with stereo.
    EXPECT_EQ(BufferInt(100001, AL_CHANNELS), 2);
    // Five of the seven rows use this buffer, and each living sound holds one use of it.
    EXPECT_EQ(Buffer_Get(bytes44100)->inUseCount, 5);
}

// A refusal answers -1 and is reported in one of two places: a wrong format or channel value in
// the error report, a wrong buffer or range in the error console. Each row checks both places, so
// a text that moved to the other one would fail.
TEST_F(RunTimeSounds, ABadBufferSoundIsRefusedWithItsReason) {
    const int data = BufferOf(std::vector<uint8_t>(100, 0));
    // The second buffer in a fresh table, so its id is 1, as the expected text says.
    const int empty = Buffer_Create(0, kBufferGrow, 1);
    tarn::test::ErrorCapture errors;
    // The last two rows are about the range: 60 + 50 = 110 runs past the 100 bytes, and a negative
    // length is refused although a negative offset is not.
    const struct {
        int buffer, type, offset, length, channels;
        const char* shown;  // the non-fatal error report
        const char* logged; // the error console
    } cases[] = {
        {data, 2, 0, 0, 0, "audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)", ""},
        {data, kBufferU8, 0, 0, 3,
         "audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d", ""},
        {42, kBufferU8, 0, 0, 0, nullptr, "audio_create_buffer_sound: Invalid buffer id: 42\n"},
        {empty, kBufferU8, 0, 0, 0, nullptr,
         "audio_create_buffer_sound: not queueing data, buffer 1 is empty\n"},
        {data, kBufferU8, 60, 50, 0, nullptr,
         "audio_create_buffer_sound: not enough data in buffer to create sound with offset 60 length 50"},
        {data, kBufferU8, 0, -8, 0, nullptr,
         "audio_create_buffer_sound: not enough data in buffer to create sound with offset 0 length -8"},
    };
    for (const auto& c : cases) {
        // Both places are emptied for each row. Otherwise the third row, which expects no report,
        // would still find the channels text of the second.
        Error_SetLastText(nullptr);
        audio.Game().console.error.Clear();
        EXPECT_EQ(Create(c.buffer, c.type, 22050, c.offset, c.length, c.channels), -1) << c.logged;
        EXPECT_EQ(errors.LastReport(), c.shown ? c.shown : "") << c.logged;
        EXPECT_EQ(audio.Game().console.error.Text(), c.logged);
    }
    EXPECT_EQ(errors.Count(), 0) << "none is fatal";
    // A request that took its use of the buffer before checking the rest would leave a count above
    // 0 here.
    EXPECT_EQ(Buffer_Get(data)->inUseCount, 0);
}

// The id is 100000 plus the slot in the table. Sixteen sounds fill the first block of slots, and
// the seventeenth makes the table grow to 32 and takes slot 16.
TEST_F(RunTimeSounds, SlotsGrowBySixteenAndFreeingGivesTheBufferBack) {
    // 0x80 is the middle of the unsigned 8-bit range, that is, silence.
    const int buffer = BufferOf(std::vector<uint8_t>(64, 0x80));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Create(buffer, kBufferU8, 8000, 0, 0, 0), 100000 + i);
    EXPECT_EQ(Audio_Tables().bufferSounds.size(), 16u);
    EXPECT_EQ(Create(buffer, kBufferU8, 8000, 0, 0, 0), 100016);
    EXPECT_EQ(Audio_Tables().bufferSounds.size(), 32u);
    EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 17);
    // Looped, because 64 samples at 8000 per second last only 8 ms; the voice must end through the
    // freeing and not by itself.
    const double voice = CallReal("audio_play_sound", {100003, 0, 1});
    EXPECT_EQ(CallReal("audio_free_buffer_sound", {100003}), 1);
    EXPECT_EQ(CallReal("audio_is_playing", {voice}), 0) << "its voices stop at once";
    // Slot 3 is empty now, and 99 lies below the range of buffer sounds. Both answer 0 and leave
    // the use count alone.
    EXPECT_EQ(CallReal("audio_free_buffer_sound", {100003}), 0);
    EXPECT_EQ(CallReal("audio_free_buffer_sound", {99}), 0);
    EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 16);
    // Freed ids come back: 100003 now names a different sound, so a script that kept the old id
    // would reach the new one.
    EXPECT_EQ(Create(buffer, kBufferU8, 8000, 0, 0, 0), 100003) << "the first empty slot";
}

TEST_F(RunTimeSounds, ABufferSoundKeepsItsSamplesWhenTheBufferIsResized) {
    const std::vector<uint8_t> sine = tarn::test::SineBytes(1, 48000, 960);
    const int buffer = BufferOf(sine);
    const double id = Create(buffer, kBufferS16, 48000, 0, 0, 0);
    // This comes before the play, so the samples have to be held by the sound itself by then.
    // Reading them from the buffer afterwards would give 8 bytes instead of 1920.
    Buffer_Get(buffer)->Resize(8); // the old block is freed
    ASSERT_GT(CallReal("audio_play_sound", {id, 0, 0}), 400000);
    const std::vector<int16_t> out = audio.Mix(960);
    // The square root of one half for each side: a mono sound is spread over both outputs with
    // equal power.
    const float gains[2] = {0.70710677f, 0.70710677f};
    // Source and output both run at 48000, so the step moves one source frame per output frame and
    // the prediction can be compared exactly.
    const std::vector<int16_t> expected = tarn::test::PredictMix16(
        tarn::test::Sine16(1, 48000, 960), 1, ALu_Step(48000, 1.0f, 48000), gains, 2, 960);
    EXPECT_EQ(tarn::test::MaxDifference(out, 0, expected), 0);
}

// Three blocks of 0.05 s of s16 mono sine at 48000 per second, queued on one queue.
class PlayQueues : public RunTimeSounds {
protected:
    // 2400 frames of s16 mono are 4800 bytes. The number is a multiple of 800, the block that
    // MixAndTick mixes, so a queued block ends exactly on a tick.
    static constexpr uint32_t kBlockFrames = 2400;
    void SetUp() override {
        RunTimeSounds::SetUp();
        queue = CallReal("audio_create_play_queue", {kBufferS16, 48000, 0});
        // One continuous sine is cut into the three blocks. Only if they play without a gap or an
        // overlap does the output match a prediction made from the uncut sine.
        const std::vector<int16_t> sine = tarn::test::Sine16(1, 48000, 3 * kBlockFrames);
        for (int b = 0; b < 3; ++b) {
            std::vector<uint8_t> bytes(kBlockFrames * 2);
            std::memcpy(bytes.data(), sine.data() + b * kBlockFrames, bytes.size());
            buffers.push_back(BufferOf(bytes));
            // Offset 0 and length 0 queue the whole buffer. The returned voice id is kept so that
            // a test can see whether the blocks share a voice.
            voices.push_back(CallReal("audio_queue_sound", {queue, double(buffers.back()), 0, 0}));
        }
    }
    // Mixes `frames` in blocks of 800, ticking after each, and gathers the events posted meanwhile.
    std::vector<int16_t> MixAndTick(uint32_t frames, std::vector<PostedEvent>& events) {
        std::vector<int16_t> out;
        // Works in whole blocks, so a count that is not a multiple of 800 is rounded up. The tick
        // has to follow the mix: it is what notices the blocks that have finished and posts their
        // events.
        for (uint32_t done = 0; done < frames; done += 800) {
            const std::vector<int16_t> block = audio.Mix(800);
            out.insert(out.end(), block.begin(), block.end());
            Audio_Tick();
            for (PostedEvent& event : tarn::test::TakePostedEvents())
                events.push_back(std::move(event));
        }
        return out;
    }
    // The entries are compared as a list, so their order counts: buffer_id, queue_id,
    // queue_shutdown. The queue id is made an integer first, as to_string on a double would add
    // decimals.
    static std::vector<std::string> Played(double queue, int buffer, bool shutdown) {
        return {"buffer_id=" + std::to_string(buffer), "queue_id=" + std::to_string(static_cast<int>(queue)),
                shutdown ? "queue_shutdown=1" : "queue_shutdown=0"};
    }

    double queue = 0;
    std::vector<int> buffers;
    std::vector<double> voices;
};

TEST_F(PlayQueues, BlocksPlayBackToBackAndEachIsReportedInTheFrameAfterIt) {
    EXPECT_EQ(queue, 200000);
    EXPECT_TRUE(audio.Game().console.error.Contains("create queue 200000\n"));
    EXPECT_GT(voices[0], 400000);
    EXPECT_EQ(voices[1], voices[0]);
    EXPECT_EQ(voices[2], voices[0]) << "one voice for the queue";
    const double playing = CallReal("audio_play_sound", {queue, 0, 0});
    EXPECT_GT(playing, 400000);
    EXPECT_EQ(CallReal("audio_play_sound", {queue, 0, 0}), -1) << "a playing queue is not restarted";

    std::vector<PostedEvent> events;
    // 2400 frames are three mixes and three ticks, and the third tick falls just where the first
    // block ends.
    const std::vector<int16_t> out = MixAndTick(kBlockFrames, events);
    ASSERT_EQ(events.size(), 1u) << "the first block has played";
    EXPECT_EQ(events[0].subtype, 74);
    EXPECT_EQ(events[0].entries, Played(queue, buffers[0], false));
    std::vector<int16_t> all = out;
    // The other two blocks need six passes. The seventh leaves room for the report of the last
    // block after its end, and events keeps growing from the first call, so all three are checked
    // by index.
    const std::vector<int16_t> rest = MixAndTick(2 * kBlockFrames + 800, events);
    all.insert(all.end(), rest.begin(), rest.end());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].entries, Played(queue, buffers[1], false));
    EXPECT_EQ(events[2].entries, Played(queue, buffers[2], false));

    // Predicted as a single sound of 7200 frames. The mixed output is 800 frames longer, and only
    // the predicted part is compared.
    const float gains[2] = {0.70710677f, 0.70710677f};
    const std::vector<int16_t> expected =
        tarn::test::PredictMix16(tarn::test::Sine16(1, 48000, 3 * kBlockFrames), 1,
                                 ALu_Step(48000, 1.0f, 48000), gains, 2, 3 * kBlockFrames);
    EXPECT_EQ(tarn::test::MaxDifference(all, 0, expected), 0) << "without gaps";
    for (const int buffer : buffers)
        EXPECT_EQ(Buffer_Get(buffer)->inUseCount, 0) << "their buffer sounds are freed";
}

// One block has played when the queue is freed. The two others are reported right away, without a
// tick in between, in the order they were queued and with queue_shutdown=1, so a script can still
// release their buffers.
TEST_F(PlayQueues, FreeingEarlyReportsTheRestAsShutDown) {
    CallReal("audio_play_sound", {queue, 0, 0});
    std::vector<PostedEvent> events;
    MixAndTick(kBlockFrames, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(CallReal("audio_free_play_queue", {queue}), 1);
    const std::vector<PostedEvent> rest = tarn::test::TakePostedEvents();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].entries, Played(queue, buffers[1], true));
    EXPECT_EQ(rest[1].entries, Played(queue, buffers[2], true));
    EXPECT_EQ(CallReal("audio_free_play_queue", {queue}), 0);
    EXPECT_EQ(CallReal("audio_queue_sound", {queue, double(buffers[0]), 0, 0}), -1);
    EXPECT_TRUE(audio.Game().console.error.Contains("audio_queue_buffer_sound : Invalid queue id: 200000\n"));
    // Slot 0 held the first block's buffer sound. Both an empty table and an emptied slot mean
    // that it was freed.
    EXPECT_TRUE(Audio_Tables().bufferSounds.empty() || !Audio_Tables().bufferSounds[0]);
}

// Once its blocks have played, the queue's source goes back to the pool while the queue itself
// lives on. Queueing again must take a new voice; adding to the remembered source would put the
// block into the sound that now owns it.
TEST_F(PlayQueues, AQueueNeverQueuesOnAVoiceThatWentToAnotherSound) {
    const double playing = CallReal("audio_play_sound", {queue, 0, 0});
    const int32_t queueSource = Audio_FindVoice(static_cast<int32_t>(playing))->sourceIndex;
    std::vector<PostedEvent> events;
    MixAndTick(3 * kBlockFrames + 800, events);
    ASSERT_EQ(events.size(), 3u);
    // Looped, so the beep still holds the source when the next block is queued.
    const double beep = CallReal("audio_play_sound", {0, 0, 1});
    const CAudioVoice* taken = Audio_FindVoice(static_cast<int32_t>(beep));
    ASSERT_EQ(taken->sourceIndex, queueSource) << "the finished queue voice went to the beep";
    const double next = CallReal("audio_queue_sound", {queue, double(buffers[0]), 0, 0});
    ASSERT_GT(next, 400000);
    const CAudioVoice* queueVoice = Audio_VoiceWithId(static_cast<int32_t>(next));
    EXPECT_NE(queueVoice->sourceIndex, taken->sourceIndex) << "a voice of its own";
    // Starts at -1, so that a query which wrote nothing is not taken for an empty queue.
    ALint queued = -1;
    alGetSourcei(Audio_SourceName(taken->sourceIndex), AL_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(CallReal("audio_is_playing", {beep}), 1);

    // Rebuilding the pool drops the voice the queue was using. The next call must get a fresh
    // voice, with a higher id because the ids go on counting, and the queue must still be
    // playable.
    CallReal("audio_channel_num", {8}); // every voice record goes
    EXPECT_GT(CallReal("audio_queue_sound", {queue, double(buffers[1]), 0, 0}), next);
    EXPECT_GT(CallReal("audio_play_sound", {queue, 0, 0}), 400000);
}

TEST_F(RunTimeSounds, StreamsPlayFilesAndAreFreedOnceTheirChannelsEnd) {
    tarn::test::GameFolders folders;
    const std::vector<uint8_t> ogg = tarn::test::OggFixtureBytes("mono22050.ogg");
    folders.program.Write("music.ogg", std::string(ogg.begin(), ogg.end()));
    audio.Game().console.error.Clear();
    EXPECT_EQ(tarn::test::CallBuiltinByName("audio_create_stream", {std::string("missing.ogg")}), "-1");
    EXPECT_EQ(audio.Game().console.error.Text(), "audio_create_stream : could not file file 'missing.ogg'\n");
    EXPECT_EQ(tarn::test::CallBuiltinByName("audio_create_stream", {std::string("music.ogg")}), "300000");
    EXPECT_TRUE(audio.Game().console.error.Contains("create stream 300000\n"));
    EXPECT_EQ(CallReal("audio_get_type", {300000}), 1);
    EXPECT_EQ(CallReal("audio_sound_length", {300000}), 0) << "not known at creation";
    // Looped, so that only destroying the stream can end the voice.
    const double voice = CallReal("audio_play_sound", {300000, 0, 1});
    ASSERT_GT(voice, 400000);
    const int32_t source = Audio_FindVoice(static_cast<int32_t>(voice))->sourceIndex;
    // The condition makes no tick, so the channel's state has to change apart from this thread's
    // calls. It is waited for because the destroy below is meant to hit a channel that is already
    // streaming.
    ASSERT_TRUE(tarn::test::WaitFor([&] { return OggAudio().FindChannel(source, -1)->streamState != 0; }));

    audio.Game().console.error.Clear();
    EXPECT_EQ(CallReal("audio_destroy_stream", {5}), -1);
    EXPECT_EQ(audio.Game().console.error.Text(), "audio_destroy_stream : Invalid stream id: 5\n");
    // Destroying takes effect in steps. The id stops resolving at once, the channel then ends, and
    // the sound object stays in its slot until a tick finds no channel using it. Freeing it sooner
    // would take it away from a channel that is still reading.
    EXPECT_EQ(CallReal("audio_destroy_stream", {300000}), 1);
    EXPECT_EQ(Audio_GetSound(300000), nullptr) << "it resolves to nothing at once";
    EXPECT_EQ(CallReal("audio_destroy_stream", {300000}), -1);
    ASSERT_TRUE(tarn::test::WaitFor([&] { return OggAudio().FindChannel(source, -1)->streamState == 0; }));
    // The tick is part of the condition, since it does the freeing; waiting alone would not end.
    ASSERT_TRUE(tarn::test::WaitFor([&] {
        Audio_Tick();
        return !Audio_Tables().streamSounds[0];
    })) << "freed once no channel plays it";
    EXPECT_EQ(CallReal("audio_is_playing", {voice}), 0);
}

TEST_F(RunTimeSounds, WithoutACaptureDeviceRecordingFailsWithItsTexts) {
    tarn::test::ScopedEnvironment noAudio("SDL_AUDIODRIVER", "none"); // SDL has no capture device
    EXPECT_EQ(CallReal("audio_get_recorder_count"), 0);
    // No device is present, yet the texts differ by function and index: -1 is out of range for
    // starting, and audio_get_recorder_info answers index 1 and index 0 with different texts. All
    // of them return -1.
    const struct {
        const char* name;
        double device;
        const char* text;
    } cases[] = {
        {"audio_start_recording", -1, "audio_start_recording: device -1 out of range\n"},
        {"audio_start_recording", 0, "audio_start_recording: device 0 not available\n"},
        {"audio_get_recorder_info", 1, "audio_get_recorder_info: device 1 not available\n"},
        {"audio_get_recorder_info", 0, "audio_get_recorder_info: device 0 no longer attached\n"},
        {"audio_stop_recording", 0, "audio_stop_recording : recorder 0 is not currently recording\n"},
    };
    for (const auto& c : cases) {
        audio.Game().console.error.Clear();
        EXPECT_EQ(CallReal(c.name, {c.device}), -1) << c.text;
        EXPECT_EQ(audio.Game().console.error.Text(), c.text);
    }
}

// Follows one recording from start to stop. Captured samples are collected by the tick, put into a
// new buffer and announced by an event, and that buffer exists only while the event is handled.
TEST_F(RunTimeSounds, RecordedSamplesArriveAsABufferThatTheEventsCleanUpDeletes) {
    tarn::test::FakeCapture capture({"Microphone", "Line in"});
    EXPECT_EQ(CallReal("audio_get_recorder_count"), 2);
    const double info = CallReal("audio_get_recorder_info", {1});
    EXPECT_EQ(tarn::test::MapEntries(static_cast<int>(info)),
              (std::vector<std::string>{"channels=0", "data_format=4", "index=1", "name=Line in",
                                        "sample_rate=16000"}));
    EXPECT_EQ(CallReal("audio_start_recording", {0}), 0);
    EXPECT_EQ(capture.Opened(), std::vector<std::string>{"Microphone"});
    audio.Game().console.error.Clear();
    EXPECT_EQ(CallReal("audio_start_recording", {0}), -1);
    EXPECT_EQ(audio.Game().console.error.Text(), "audio_start_recording: device 0 already recording\n");

    // At 16000 samples per second 1600 are 0.1 s. A block is delivered only when more than that is
    // waiting, so this tick posts nothing and the samples stay for the next one.
    capture.Capture(1600); // exactly 0.1 s: not yet
    Audio_Tick();
    EXPECT_TRUE(tarn::test::TakePostedEvents().empty());
    capture.Capture(400);
    Audio_Tick();
    std::vector<uint8_t> seen;
    int buffer = -1;
    // The callback runs while the event is handled, the only time the buffer can be read, so the
    // bytes are copied out. An ASSERT in here leaves only the lambda, which is why the sizes are
    // asserted again afterwards.
    const std::vector<PostedEvent> events = tarn::test::TakePostedEvents([&](const PostedEvent& event) {
        ASSERT_EQ(event.entries.size(), 3u);
        buffer = std::stoi(event.entries[0].substr(std::string("buffer_id=").size()));
        const IBuffer* block = Buffer_Get(buffer);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->Kind(), kBufferFast);
        seen.assign(block->Data(), block->Data() + block->UsedSize());
    });
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].subtype, 73);
    EXPECT_EQ(events[0].entries[1], "channel_index=0");
    // Both captures together: 1600 + 400 = 2000 samples of two bytes.
    EXPECT_EQ(events[0].entries[2], "data_len=4000");
    ASSERT_EQ(seen.size(), 4000u);
    int16_t last = 0;
    // Byte 3998 starts the last sample, index 1999. The fake device counts up from 0, so a lost or
    // repeated sample would change this value.
    std::memcpy(&last, seen.data() + 3998, 2);
    EXPECT_EQ(last, 1999) << "the device's samples in order";
    EXPECT_EQ(Buffer_Get(buffer), nullptr) << "deleted after the event";

    EXPECT_EQ(CallReal("audio_stop_recording", {0}), 0);
    EXPECT_EQ(capture.OpenDevices(), 0);
    EXPECT_EQ(CallReal("audio_stop_recording", {0}), -1);
}

TEST_F(RunTimeSounds, RecordingFromAnSdlDeviceDeliversItsSamplesBlockByBlock) {
    // 4800 samples are 0.3 s at 16000 per second, enough for more than one block.
    const std::vector<int16_t> ramp = tarn::test::DiskCapture::Ramp(4800);
    tarn::test::DiskCapture disk(ramp);
    ASSERT_EQ(CallReal("audio_get_recorder_count"), 1);
    const double info = CallReal("audio_get_recorder_info", {0});
    const std::vector<std::string> entries = tarn::test::MapEntries(static_cast<int>(info));
    ASSERT_EQ(entries.size(), 5u);
    // The device's name depends on SDL, so only the key is checked, and then that something
    // follows its five characters.
    EXPECT_EQ(entries[3].rfind("name=", 0), 0u);
    EXPECT_GT(entries[3].size(), 5u);
    ASSERT_EQ(CallReal("audio_start_recording", {0}), 0);

    std::vector<int16_t> heard;
    ASSERT_TRUE(tarn::test::WaitFor([&] {
        Audio_Tick();
        tarn::test::TakePostedEvents([&](const PostedEvent& event) {
            EXPECT_EQ(event.subtype, 73);
            const IBuffer* block =
                Buffer_Get(std::stoi(event.entries[0].substr(std::string("buffer_id=").size())));
            ASSERT_NE(block, nullptr);
            EXPECT_GT(block->UsedSize(), 3200) << "more than a tenth of a second each";
            const auto* samples = reinterpret_cast<const int16_t*>(block->Data());
            heard.insert(heard.end(), samples, samples + block->UsedSize() / 2);
        });
        return heard.size() >= ramp.size();
    }));
    // The last block may reach beyond the ramp, so only the first 4800 samples are compared.
    EXPECT_EQ(std::vector<int16_t>(heard.begin(), heard.begin() + 4800), ramp);
    EXPECT_EQ(CallReal("audio_stop_recording", {0}), 0);
}

} // namespace
