// Ogg Vorbis through the mixer: whole-file decoding, the memory data source, reading the header, and
// stream channels on their workers (placement, start offset and looping, the end of the data, a
// damaged stream, and the commands of one pass).
#include <gtest/gtest.h>

#include <tremor/ivorbisfile.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "Files/Base/StringHelpers.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "support/CapturingConsole.h"
#include "support/MixerContext.h"
#include "support/OggFiles.h"
#include "support/WaitFor.h"

namespace {
using namespace std::chrono_literals;
using tarn::test::WaitFor;
using tarn::test::OggFixtureBytes;
using tarn::test::OggFixturePath;

MemPtr<char> Text(const std::string& text) {
    // The text is duplicated, so the sound owns its names and the string passed in may be a
    // temporary.
    return MemPtr<char>(StringDuplicate(text.c_str()));
}

// A compressed sound over Ogg bytes the test keeps.
void MakeCompressed(CAudioSound& sound, const std::vector<uint8_t>& bytes, const char* name) {
    sound.fileName = Text(name);
    sound.compressed = true;
    // Only the pointer is stored. The vector must stay alive and unchanged for as long as the
    // sound may be decoded.
    sound.compressedData = bytes.data();
    sound.compressedSize = static_cast<uint32_t>(bytes.size());
}

void MakeStreamed(CAudioSound& sound, const char* fixture) {
    sound.fileName = Text(fixture);
    // No bytes are loaded here. A streamed sound carries the path of its file, and a sound that is
    // marked as streamed without a path counts as not found.
    sound.streamed = true;
    sound.streamPath = Text(OggFixturePath(fixture));
}

ALint SourceInt(ALuint source, ALenum parameter) {
    ALint value = 0;
    alGetSourcei(source, parameter, &value);
    return value;
}

TEST(OggDecode, AWholeSoundBecomesOneBufferThatKeepsItsSamples) {
    tarn::test::MixerContext mixer;
    tarn::test::CapturedConsoles consoles;
    const std::vector<uint8_t> bytes = OggFixtureBytes("mono22050.ogg");
    CAudioSound sound;
    MakeCompressed(sound, bytes, "mono22050.ogg");
    const ALuint name = DecompressOgg(&sound);
    ASSERT_NE(name, 0u);
    const ALbuffer* buffer = AL_FindBuffer(mixer.Context(), name);
    // One second of mono at 22050 Hz, at two bytes a sample.
    EXPECT_EQ(buffer->size, 44100);
    EXPECT_EQ(buffer->format, AL_FORMAT_MONO16);
    EXPECT_EQ(buffer->frequency, 22050);
    EXPECT_EQ(buffer->owned, buffer->data) << "the decoded block belongs to the buffer";
    const tarn::test::DecodedOgg reference = tarn::test::DecodeOggFixture("mono22050.ogg");
    ASSERT_EQ(reference.samples.size() * 2, 44100u);
    EXPECT_EQ(std::memcmp(buffer->data, reference.samples.data(), 44100), 0);
    EXPECT_EQ(consoles.error.Text(), "Decoding ogg mono22050.ogg ...\n");
}

TEST(OggDecode, NothingToDecodeIsReportedNotFatal) {
    tarn::test::MixerContext mixer;
    tarn::test::CapturedConsoles consoles;
    const std::vector<uint8_t> empty = OggFixtureBytes("empty.ogg");
    const std::vector<uint8_t> damaged = OggFixtureBytes("damaged.ogg");
    CAudioSound none, silent, broken;
    // A sound without compressed data is turned away without a message, which is why the four
    // lines checked below come from the other two sounds alone.
    EXPECT_EQ(DecompressOgg(&none), 0u) << "no compressed data";
    MakeCompressed(silent, empty, "empty.ogg");
    EXPECT_EQ(DecompressOgg(&silent), 0u);
    MakeCompressed(broken, damaged, "damaged.ogg");
    EXPECT_EQ(DecompressOgg(&broken), 0u);
    // Both sounds that have data print the line that announces the decoding and then their error,
    // so the errors are at indexes 1 and 3. The file without samples opens well and fails on its
    // size of 0 bytes, while the damaged one fails to open.
    const std::vector<std::string> lines = consoles.error.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "ERROR: failed to allocate buffer of 0 bytes for sound empty.ogg\n");
    EXPECT_EQ(lines[3].rfind("Error -", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find(" opening ogg stream for damaged.ogg\n"), std::string::npos);
}

TEST(OggMemorySource, SeeksStayInsideTheBytes) {
    const uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The source holds 10 bytes, and position 10, just past the last one, is a valid place to seek
    // to. Going beyond it fails but leaves the position at 10, while a target before the start or
    // an unknown whence fails and leaves it at 3. The offset of 1 << 32 must be judged in 64 bits:
    // cut to 32 it would be 0 and succeed.
    const struct {
        int64_t from;
        ogg_int64_t offset;
        int whence;
        int result;
        int64_t position;
    } cases[] = {
        {3, 4, SEEK_SET, 0, 4},   {3, 2, SEEK_CUR, 0, 5},   {3, -4, SEEK_END, 0, 6},  {3, 10, SEEK_SET, 0, 10},
        {3, 11, SEEK_SET, -1, 10}, {3, -1, SEEK_SET, -1, 3}, {3, -5, SEEK_CUR, -1, 3}, {3, -11, SEEK_END, -1, 3},
        {3, 1LL << 32, SEEK_SET, -1, 10}, {3, 0, 7, -1, 3},
    };
    for (const auto& c : cases) {
        OggMemorySource source{bytes, 10, c.from};
        EXPECT_EQ(kOggMemoryCallbacks.seek_func(&source, c.offset, c.whence), c.result) << c.offset;
        EXPECT_EQ(source.position, c.position) << c.offset;
        EXPECT_EQ(kOggMemoryCallbacks.tell_func(&source), c.position);
    }
    // From position 8 only two of the eight bytes asked for are left. The read returns the shorter
    // count, and the next one returns 0, which the decoder takes as the end of the file.
    OggMemorySource source{bytes, 10, 8};
    uint8_t out[8] = {};
    EXPECT_EQ(kOggMemoryCallbacks.read_func(out, 1, 8, &source), 2u);
    EXPECT_EQ(out[1], 9);
    EXPECT_EQ(kOggMemoryCallbacks.read_func(out, 1, 8, &source), 0u);
    EXPECT_EQ(kOggMemoryCallbacks.close_func(&source), 0);
}

TEST(OggInfo, LengthRateAndChannelsComeFromTheHeader) {
    tarn::test::CapturedConsoles consoles;
    const std::vector<uint8_t> bytes = OggFixtureBytes("stereo44100.ogg");
    CAudioSound streamed, compressed, missing;
    MakeStreamed(streamed, "mono22050.ogg");
    MakeCompressed(compressed, bytes, "stereo44100.ogg");
    // ReadInfo takes its data from the file for a streamed sound and from memory for a compressed
    // one, and fills in the same fields either way.
    OggAudio().ReadInfo(&streamed);
    OggAudio().ReadInfo(&compressed);
    EXPECT_FLOAT_EQ(streamed.length, 1.0f);
    EXPECT_EQ(streamed.sampleRate, 22050);
    EXPECT_EQ(streamed.channels, 1);
    EXPECT_EQ(streamed.totalSamples, 22050);
    EXPECT_FLOAT_EQ(compressed.length, 3.0f);
    EXPECT_EQ(compressed.channels, 2);
    // The total counts frames, not single samples: 3 s at 44100 Hz give 132300 for stereo too.
    EXPECT_EQ(compressed.totalSamples, 132300);
    missing.fileName = Text("not_there.ogg");
    missing.streamed = true;
    OggAudio().ReadInfo(&missing);
    // A negative length marks a sound whose file could not be read, so it cannot be mistaken for
    // an empty one.
    EXPECT_LT(missing.length, 0.0f);
    EXPECT_EQ(consoles.error.Text().rfind("can't find file for not_there.ogg at ", 0), 0u) << consoles.error.Text();
}

// A mixer without a device thread and a pool of sources: a test mixes blocks itself while the
// stream workers keep the queues full.
class OggStreams : public testing::Test {
protected:
    // The sources are made in the constructor so that a derived fixture can choose their number.
    // The mixer member already exists when this body runs.
    explicit OggStreams(int32_t sources = 8) { Audio_CreateSources(sources); }
    ~OggStreams() override {
        // The workers have to stop before the sources are deleted, because they go on queueing
        // buffers on them until then. The mixer, being a member, goes last.
        OggAudio().Shutdown();
        Audio_DeleteSources();
    }

    bool ChannelActive(int32_t index) {
        SOggChannel* channel = OggAudio().FindChannel(index, -1);
        // The worker changes the flag under its own lock, so it is read under the same one. The
        // worker is picked as PlaySound does it: channel 6 belongs to worker 6 % 4 = 2. The
        // channel must exist, as the pointer is not checked.
        MutexHold hold(OggAudio().Worker(index % COggAudio::kWorkers)->Lock());
        return channel->active;
    }

    // Mixes blocks until the source stops. Before each block it waits for the worker to have
    // refilled what the last one used up (to `queued` buffers, when given), so that the output does
    // not depend on the worker's timing.
    std::vector<int16_t> MixToTheEnd(int32_t index, int blocks, ALint queued = -1) {
        const ALuint source = Audio_SourceName(index);
        std::vector<int16_t> out;
        for (int block = 0; block < blocks; ++block) {
            // If the worker does not catch up in time, the loop ends early and the caller sees it
            // as output that is too short.
            if (!WaitFor([&] {
                    return SourceInt(source, AL_BUFFERS_PROCESSED) == 0 &&
                           (queued < 0 || SourceInt(source, AL_BUFFERS_QUEUED) == queued);
                }))
                break;
            const std::vector<int16_t> mixed = mixer_.Mix(1600);
            out.insert(out.end(), mixed.begin(), mixed.end());
            // The state is looked at after the block was kept, so the block in which the source
            // stops is part of the result, along with any silence at its end.
            if (SourceInt(source, AL_SOURCE_STATE) == AL_STOPPED) break;
        }
        return out;
    }

    tarn::test::MixerContext mixer_;
    tarn::test::CapturedConsoles consoles_;
};

TEST_F(OggStreams, ChannelsAreSpreadOverFourLazyWorkers) {
    CAudioSound sound;
    MakeStreamed(sound, "mono22050.ogg");
    // Workers are started by the first play that needs them, so setting up the sources alone
    // starts none.
    for (int w = 0; w < 4; ++w) EXPECT_FALSE(OggAudio().Worker(w)->Running());
    EXPECT_EQ(OggAudio().FindChannel(6, -1), nullptr) << "no channel before its worker runs";
    // The answer is the channel's slot inside its worker. Source 6 goes to worker 6 % 4 = 2 and
    // there to slot 6 / 4 = 1; only that worker starts.
    EXPECT_EQ(OggAudio().PlaySound(6, &sound, false, 0.0f, 1, -1), 1);
    EXPECT_TRUE(OggAudio().Worker(2)->Running());
    EXPECT_FALSE(OggAudio().Worker(1)->Running());
    SOggChannel* channel = OggAudio().FindChannel(6, -1);
    EXPECT_EQ(channel, OggAudio().Worker(2)->Channel(1));
    EXPECT_EQ(channel->sourceIndex, 6);
    EXPECT_EQ(channel->source, Audio_SourceName(6));
    EXPECT_EQ(OggAudio().TotalChannels(), 8);
    EXPECT_EQ(OggAudio().PlaySound(6, &sound, false, 0.0f, 1, 3), 0) << "sync groups answer 0 for now";
    CAudioSound unresolved;
    unresolved.fileName = Text("lost.ogg");
    unresolved.streamed = true;
    // The sound is marked as streamed but has no path. The play is refused at once with -1 and the
    // message comes from the call itself, not from a worker.
    EXPECT_EQ(OggAudio().PlaySound(6, &unresolved, false, 0.0f, 1, -1), -1);
    EXPECT_TRUE(consoles_.error.Contains("COggAudio::PlaySound- could not find audio file for sound lost.ogg\n"));
}

class OggStreamsOfSix : public OggStreams {
protected:
    OggStreamsOfSix() : OggStreams(6) {}
};

TEST_F(OggStreamsOfSix, SourcesBeyondTheLastWholeRowHaveNoChannel) {
    CAudioSound sound;
    MakeStreamed(sound, "mono22050.ogg");
    // Every worker gets the same number of channels, 6 / 4 = 1, which makes 4 in all. Source 3 is
    // the last with a channel; source 5 would need slot 1 of worker 1, which does not exist.
    EXPECT_EQ(OggAudio().TotalChannels(), 4);
    EXPECT_EQ(OggAudio().PlaySound(3, &sound, false, 0.0f, 1, -1), 0);
    EXPECT_EQ(OggAudio().PlaySound(5, &sound, false, 0.0f, 1, -1), -1);
    EXPECT_EQ(OggAudio().FindChannel(5, -1), nullptr);
}

TEST_F(OggStreams, ALoopingStreamStartsAtItsOffsetAndRewindsAtTheEnd) {
    const tarn::test::DecodedOgg decoded = tarn::test::DecodeOggFixture("stereo44100.ogg");
    ASSERT_EQ(decoded.samples.size(), 132300u * 2);
    // From 2.5 s to the end, then from the start again.
    std::vector<int16_t> expectedSource(decoded.samples.begin() + 110250 * 2, decoded.samples.end());
    // The offset of 2.5 s is frame 110250, so 22050 frames remain before the rewind. The 40 blocks
    // are 64000 frames at 48000 Hz and use about 58800 frames of the file, well inside the 154350
    // prepared here.
    expectedSource.insert(expectedSource.end(), decoded.samples.begin(), decoded.samples.end());
    CAudioSound sound;
    MakeStreamed(sound, "stereo44100.ogg");
    ASSERT_EQ(OggAudio().PlaySound(2, &sound, true, 2.5f, 1, -1), 0);
    const ALuint source = Audio_SourceName(2);
    ASSERT_TRUE(WaitFor([&] { return SourceInt(source, AL_SOURCE_STATE) == AL_PLAYING; }));
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 2);
    // Waiting for two queued buffers before every block means that the source never runs dry. A
    // late refill would put a gap into the output and break the exact comparison.
    const std::vector<int16_t> out = MixToTheEnd(2, 40, 2); // 40 blocks: 1.33 s, past the end
    ASSERT_EQ(out.size(), 40u * 1600 * 2);
    const float gains[2] = {0.70710677f, 0.70710677f};
    const std::vector<int16_t> expected =
        tarn::test::PredictMix16(expectedSource, 2, ALu_Step(44100, 1.0f, 48000), gains, 2, 40 * 1600);
    // No difference is allowed, so neither the start offset nor the seam at the rewind may be off
    // by even one frame.
    EXPECT_EQ(tarn::test::MaxDifference(out, 0, expected), 0);
    EXPECT_TRUE(ChannelActive(2));
    EXPECT_GE(OggAudio().FindChannel(2, -1)->buffersPlayed, 5);
}

TEST_F(OggStreams, AShortStreamEndsAndItsVoiceIsReleasedOnTheNextTick) {
    CAudioSound sound;
    MakeStreamed(sound, "short.ogg");
    AudioTables table;
    for (int i = 0; i < 2; ++i) {
        // The voices stand in the table at the index of their source, so voice 1 belongs to the
        // channel played on source 1 below.
        table.voices.push_back(MakeMem<CAudioVoice>());
        table.voices.back()->sourceIndex = i;
    }
    CAudioVoice& voice = *table.voices[1];
    voice.active = voice.streamManaged = true;
    ASSERT_EQ(OggAudio().PlaySound(1, &sound, false, 0.0f, 1, -1), 0);
    const ALuint source = Audio_SourceName(1);
    ASSERT_TRUE(WaitFor([&] { return SourceInt(source, AL_SOURCE_STATE) == AL_PLAYING; }));
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 1) << "one short buffer holds the whole sound";
    {
        // The hold covers the direct look into the source's own structures, and its scope ends
        // before the test goes on to tick and mix.
        ALContextHold context;
        const size_t bytes = tarn::test::DecodeOggFixture("short.ogg").samples.size() * 2;
        // The decoded sound is smaller than one half buffer, so the first read takes all of it and
        // there is nothing for a second buffer.
        EXPECT_LT(bytes, size_t{SOggChannel::kHalfBytes});
        EXPECT_EQ(AL_FindSource(context.Get(), source)->current->size, static_cast<int32_t>(bytes));
    }
    OggAudio().Tick(table);
    EXPECT_TRUE(voice.active) << "still playing";
    MixToTheEnd(1, 10);
    // The end takes two steps. The worker only marks its channel as inactive; the voice stays
    // active until the next Tick, on the caller's thread, sees that and releases it.
    ASSERT_TRUE(WaitFor([&] { return !ChannelActive(1); }));
    EXPECT_TRUE(voice.active);
    OggAudio().Tick(table);
    EXPECT_FALSE(voice.active);
    // The source is handed back with an empty queue and no buffer attached, so that its next user
    // starts from nothing.
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 0);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 0);
}

TEST_F(OggStreams, ADamagedStreamIsLoggedByItsWorkerAndShownOnTheNextTick) {
    const std::vector<uint8_t> bytes = OggFixtureBytes("damaged.ogg");
    CAudioSound sound;
    MakeCompressed(sound, bytes, "damaged.ogg");
    // The play is accepted because the stream is opened later, on the worker. The damage shows
    // only when that open fails and the channel ends.
    ASSERT_EQ(OggAudio().PlaySound(4, &sound, false, 0.0f, 1, -1), 1);
    ASSERT_TRUE(WaitFor([&] { return !ChannelActive(4); })) << "a failed open ends the channel";
    // The channel has already ended, and the pause leaves time for any output from the worker to
    // arrive before the console is checked.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(consoles_.error.Text(), "") << "workers never print";
    AudioTables none;
    // Tick prints what the workers have logged even when the tables it is given hold no voices.
    // The test checks only how the line starts and ends, so the error number may vary.
    OggAudio().Tick(none);
    const std::string text = consoles_.error.Text();
    EXPECT_EQ(text.rfind("(0): ov_open_callbacks error -", 0), 0u) << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(OggStreams, AStopInTheSamePassAsThePlayEndsTheChannel) {
    CAudioSound sound;
    MakeStreamed(sound, "mono22050.ogg");
    {
        // Holding the worker's lock keeps both commands in one pass: the stream never opens.
        MutexHold hold(OggAudio().Worker(3)->Lock());
        // This thread already holds the worker's lock while it calls PlaySound and StopSound, so
        // neither may block on it when called by its holder. Without the hold the worker could
        // take up the play before the stop arrives.
        ASSERT_EQ(OggAudio().PlaySound(3, &sound, false, 0.0f, 1, -1), 0);
        OggAudio().StopSound(3);
    }
    EXPECT_TRUE(WaitFor([&] { return !ChannelActive(3); }));
    // The pause gives a stream that was opened in spite of the stop the time to start its source,
    // which the next line would then see.
    std::this_thread::sleep_for(40ms);
    EXPECT_NE(SourceInt(Audio_SourceName(3), AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(OggStreams, AnEmptyLoopingStreamDoesNotSpin) {
    CAudioSound sound;
    MakeStreamed(sound, "empty.ogg");
    // The file opens but holds no samples, so a loop that merely rewinds at the end would rewind
    // for ever. The channel has to end although looping was asked for.
    ASSERT_EQ(OggAudio().PlaySound(0, &sound, true, 0.0f, 1, -1), 0);
    EXPECT_TRUE(WaitFor([&] { return !ChannelActive(0); }));
}
} // namespace
