// Sync groups: layers summed with their gains into one source, wrapped to their own lengths, gain
// ramps, the member limit, play while playing, the table and the stream panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Builder/GameDataBuilder.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_Debug.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"
#include "support/OggFiles.h"
#include "support/WaitFor.h"

namespace {
using tarn::test::CallReal;
using tarn::test::WaitFor;

// One block in 16-bit samples with both channels counted; half of it is the number of frames.
constexpr size_t kBlockSamples = COggSyncThread::kBlockBytes / 2;

// Sounds 0 and 1: the 3 s and the 1.5 s stereo layers (Ogg bytes decoded while playing); 2: a WAV.
class SyncGroups : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            audio.Load(GameDataBuilder()
                           .Header({})
                           .Options({.flags = kOptionNewAudio})
                           .Sounds({SoundDef{.name = "sLong", .kind = 102, .type = ".ogg", .audioIndex = 0},
                                    SoundDef{.name = "sHalf", .kind = 102, .type = ".ogg", .audioIndex = 1},
                                    SoundDef{.name = "sWav", .audioIndex = 2}})
                           .AudioData({tarn::test::OggFixtureBytes("stereo44100.ogg"),
                                       tarn::test::OggFixtureBytes("stereo44100_1500ms.ogg"),
                                       WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 100))})
                           .Build()));
    }

    // A group of both layers at the gains, started; its first two blocks queued.
    COggSyncThread& Started(double longGain, double halfGain, bool loop = true) {
        // The gains are set with a time of 0 before the group starts, so they hold from the first
        // sample of the first block.
        CallReal("audio_sound_gain", {0, longGain, 0});
        CallReal("audio_sound_gain", {1, halfGain, 0});
        group_ = static_cast<int>(CallReal("audio_create_sync_group", {loop ? 1.0 : 0.0}));
        EXPECT_EQ(CallReal("audio_play_in_sync_group", {double(group_), 0}), 0);
        EXPECT_EQ(CallReal("audio_play_in_sync_group", {double(group_), 1}), 1);
        CallReal("audio_start_sync_group", {double(group_)});
        COggSyncThread& sync = *OggAudio().SyncGroup(group_);
        // Once both blocks are queued their contents are fixed. A gain changed after this point
        // shows first in the third block, which the tests rely on.
        EXPECT_TRUE(WaitFor([&] { return Queued(sync) == 2; }));
        return sync;
    }
    static ALint SourceInt(ALuint source, ALenum parameter) {
        ALint value = 0;
        alGetSourcei(source, parameter, &value);
        return value;
    }
    static ALint Queued(COggSyncThread& sync) { return SourceInt(sync.Source(), AL_BUFFERS_QUEUED); }
    // The samples of the queued block at a queue position (0 the head).
    std::vector<int16_t> Block(COggSyncThread& sync, int position) {
        // The hold keeps the queue still while it is walked, and the samples are copied out before
        // it ends. The position must be less than the number of queued blocks, as the links are
        // followed without a check.
        ALContextHold context;
        const ALbuffer* buffer = AL_FindSource(context.Get(), sync.Source())->queueHead;
        for (int i = 0; i < position; ++i)
            buffer = buffer->queueNext;
        std::vector<int16_t> samples(static_cast<size_t>(buffer->size) / 2);
        std::memcpy(samples.data(), buffer->data, static_cast<size_t>(buffer->size));
        return samples;
    }
    // Mixes until the head block has played, then waits for the thread to queue the next one.
    std::vector<int16_t> NextBlock(COggSyncThread& sync) {
        // This loop has no limit of its own: the group has to be playing, or the head block would
        // never be used up.
        while (SourceInt(sync.Source(), AL_BUFFERS_PROCESSED) == 0)
            audio.Mix(256);
        // The thread has to take the played block off and add a new one. What was the second block
        // is then the head, and the new one stands at position 1.
        EXPECT_TRUE(WaitFor(
            [&] { return SourceInt(sync.Source(), AL_BUFFERS_PROCESSED) == 0 && Queued(sync) == 2; }));
        return Block(sync, 1);
    }

    tarn::test::AudioGame audio;
    int group_ = -1;
    const tarn::test::DecodedOgg long_ = tarn::test::DecodeOggFixture("stereo44100.ogg");
    const tarn::test::DecodedOgg half_ = tarn::test::DecodeOggFixture("stereo44100_1500ms.ogg");
};

// What the group adds for one member into a block: the gain moving from `from` to `to` across the
// block's samples, each sum clamped to ±32767; the member's samples from frame `start` on, wrapped.
void AddMember(std::vector<int16_t>& block, const std::vector<int16_t>& samples, size_t start, float from,
               float to) {
    // The ramp runs over samples, not frames, and stops one step short of its target. From 0 to 1
    // over four samples the gains would be 0, 0.25, 0.5 and 0.75, and the next block begins at the
    // full 1. With equal ends the gain is constant.
    const float n = static_cast<float>(block.size());
    for (size_t i = 0; i < block.size(); ++i) {
        const float gain = static_cast<float>(i) / n * (to - from) + from;
        const float sample = samples[(start * 2 + i) % samples.size()];
        // The clamp applies after each member, so their order matters. A first member of 30000 at
        // gain 2.5 is cut to 32767, and a second of -10000 then gives 22767, where a clamp on the
        // final sum would give 32767.
        block[i] = static_cast<int16_t>(
            std::clamp(gain * sample + static_cast<float>(block[i]), -32767.0f, 32767.0f));
    }
}

TEST_F(SyncGroups, LayersAreSummedWithTheirGainsClampedAndWrappedToTheirOwnLengths) {
    ASSERT_EQ(half_.samples.size() * 2, long_.samples.size()) << "a layer half as long";
    // The gain of 2.5 is there to push the sum past the 16-bit range, so that the clamp is really
    // exercised.
    COggSyncThread& sync = Started(2.5, 1.0);
    EXPECT_EQ(SourceInt(sync.Source(), AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_NE(sync.Source(), Audio_SourceName(0)) << "the group's own source, outside the pool";
    const size_t frames = kBlockSamples / 2;
    const size_t halfFrames = half_.samples.size() / 2;
    // The division rounds down, so the shorter layer reaches its end at or inside block halfFrames
    // / frames. The 3 adds that block and two more after it, which start from the wrapped
    // position.
    const size_t blocks = halfFrames / frames + 3; // past the shorter layer's end
    bool clamped = false;
    for (size_t b = 0; b < blocks; ++b) {
        // The first two blocks are already in the queue and are read in place. From the third on,
        // the head has to be played before another can appear.
        const std::vector<int16_t> got = b < 2 ? Block(sync, static_cast<int>(b)) : NextBlock(sync);
        std::vector<int16_t> expected(kBlockSamples, 0);
        AddMember(expected, long_.samples, b * frames, 2.5f, 2.5f);
        AddMember(expected, half_.samples, (b * frames) % halfFrames, 1.0f, 1.0f);
        ASSERT_EQ(got, expected) << "block " << b;
        clamped = clamped || std::count(got.begin(), got.end(), 32767) > 0;
    }
    EXPECT_TRUE(clamped) << "the loud sum reached the clamp";
    // The counter runs ahead of what is heard: it stands at the end of the last block queued,
    // although the final two have not been played out.
    EXPECT_EQ(sync.SampleCounter(), static_cast<int64_t>(blocks * frames)) << "the end of the queued blocks";
}

TEST_F(SyncGroups, AMemberComingInFromSilenceRampsAcrossItsFirstBlock) {
    COggSyncThread& sync = Started(1.0, 0.0);
    const size_t frames = kBlockSamples / 2;
    std::vector<int16_t> alone(kBlockSamples, 0);
    AddMember(alone, long_.samples, frames, 1.0f, 1.0f);
    EXPECT_EQ(Block(sync, 1), alone) << "a silent member is not decoded";
    // Blocks 0 and 1 are already queued, so the new gain takes effect in block 2.
    CallReal("audio_sound_gain", {1, 1.0, 0});
    std::vector<int16_t> ramp(kBlockSamples, 0);
    AddMember(ramp, long_.samples, 2 * frames, 1.0f, 1.0f);
    // The layer enters at the frame that the group has reached, two blocks in, and not at its own
    // beginning, or the layers would be out of step.
    AddMember(ramp, half_.samples, 2 * frames, 0.0f, 1.0f);
    EXPECT_EQ(NextBlock(sync), ramp) << "brought to the group's position and ramped from 0 to 1";
    std::vector<int16_t> flat(kBlockSamples, 0);
    AddMember(flat, long_.samples, 3 * frames, 1.0f, 1.0f);
    AddMember(flat, half_.samples, 3 * frames, 1.0f, 1.0f);
    EXPECT_EQ(NextBlock(sync), flat);
}

TEST_F(SyncGroups, TheMemberLimitPlayWhilePlayingAndTheRequestsRefused) {
    const int group = static_cast<int>(CallReal("audio_create_sync_group", {0}));
    // The same sound may be added again and again. Each time it takes the next member index, 0 to
    // 31.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(CallReal("audio_play_in_sync_group", {double(group), 0}), i);
    audio.Game().console.error.Clear();
    // The refused request still answers with 32, which looks like a valid index. Only the message
    // and the unchanged member count show that nothing was added.
    EXPECT_EQ(CallReal("audio_play_in_sync_group", {double(group), 0}), 32) << "its index, nothing stored";
    EXPECT_EQ(audio.Game().console.error.Text(),
              "Too many sounds added to sync group, not adding this one.\n");
    COggSyncThread& sync = *OggAudio().SyncGroup(group);
    EXPECT_EQ(sync.MemberCount(), 32);

    audio.Game().console.error.Clear();
    // The group is full by now, yet these requests are refused for their sound, so the sound is
    // checked before the limit. Sound 2 is the WAV and 9 does not exist.
    EXPECT_EQ(CallReal("audio_play_in_sync_group", {double(group), 2}), -1);
    EXPECT_EQ(CallReal("audio_play_in_sync_group", {double(group), 9}), -1);
    EXPECT_EQ(audio.Game().console.error.Lines(),
              (std::vector<std::string>{"Error: cannot play uncompressed sounds in a sync group\n",
                                        "Error: no sound exists for soundid 9\n"}));
    // A group that does not exist has the position -1, which sets it apart from one standing at 0,
    // and counts as not playing.
    EXPECT_EQ(CallReal("audio_sync_group_get_track_pos", {7}), -1);
    EXPECT_EQ(CallReal("audio_sync_group_is_playing", {7}), 0);

    CallReal("audio_start_sync_group", {double(group)});
    // This is asked without waiting, so the answer has to follow from the request itself and not
    // from the thread having begun.
    EXPECT_EQ(CallReal("audio_sync_group_is_playing", {double(group)}), 1);
    ASSERT_TRUE(WaitFor([&] { return SourceInt(sync.Source(), AL_SOURCE_STATE) == AL_PLAYING; }));
    audio.Game().console.error.Clear();
    CallReal("audio_start_sync_group", {double(group)});
    // The thread only logs its refusal and Audio_Tick prints the log, so every try has to tick
    // before it looks at the console.
    ASSERT_TRUE(WaitFor([&] {
        Audio_Tick(); // prints the group's log
        return audio.Game().console.error.Contains("already playing");
    }));
    EXPECT_EQ(audio.Game().console.error.Text(),
              "(" + std::to_string(group) + "): OggSyncThread already playing, ignoring new play request\n");
    EXPECT_GT(CallReal("audio_sync_group_get_track_pos", {double(group)}), 0) << "two blocks are queued";

    CallReal("audio_stop_sync_group", {double(group)});
    EXPECT_EQ(CallReal("audio_sync_group_is_playing", {double(group)}), 0);
    // The group counts as stopped at once, but its queue is emptied by the thread a little later,
    // hence the wait.
    ASSERT_TRUE(WaitFor([&] { return Queued(sync) == 0; }));
}

TEST_F(SyncGroups, DestroyingMidPlayFreesTheGroupAndTheCountStays) {
    COggSyncThread& first = Started(1.0, 1.0);
    (void)first;
    const int second = static_cast<int>(CallReal("audio_create_sync_group", {1}));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(OggAudio().SyncCount(), 2);
    // The group is destroyed while it plays, so the reference from Started is dead from here on
    // and is not used again. Its slot answers null afterwards and the second group keeps its
    // index.
    CallReal("audio_destroy_sync_group", {0});
    EXPECT_EQ(OggAudio().SyncGroup(0), nullptr);
    EXPECT_EQ(CallReal("audio_sync_group_get_track_pos", {0}), -1);
    EXPECT_EQ(OggAudio().SyncCount(), 2) << "destroying does not lower it";
    // A new group takes the lowest free slot, so an index can come back for a different group than
    // the one a caller remembers.
    EXPECT_EQ(CallReal("audio_create_sync_group", {1}), 0) << "the first empty slot";
    CallReal("audio_channel_num", {8}); // every group goes with the stream threads
    EXPECT_EQ(OggAudio().SyncGroup(0), nullptr);
    EXPECT_EQ(OggAudio().SyncGroup(1), nullptr);
}

// The stream panel through a drawer that records its texts and boxes.
std::vector<std::string> g_panel;

TEST_F(SyncGroups, ThePanelShowsTheSelectedGroupsBlocksAndMembers) {
    AudioDebugDrawer drawer;
    // The callbacks capture nothing and write to the file-level list, which is why every pass over
    // the panel clears it first.
    drawer.drawTextOutlined = [](float x, float y, uint32_t, uint32_t colour, const char* text) {
        char line[512];
        std::snprintf(line, sizeof line, "%g,%g %08x %s", x, y, colour, text);
        g_panel.push_back(line);
    };
    drawer.drawRect = [](float x, float y, float w, float h, uint32_t colour) {
        char line[128];
        std::snprintf(line, sizeof line, "rect %g,%g %gx%g %08x", x, y, w, h, colour);
        g_panel.push_back(line);
    };
    g_panel.clear();
    Audio_DebugDrawStreams(drawer);
    EXPECT_TRUE(g_panel.empty()) << "no group selected";
    // There is no group 5. The selection is accepted, but the panel then draws only the line with
    // the count.
    CallReal("audio_sync_group_debug", {5});
    Audio_DebugDrawStreams(drawer);
    const std::string count = std::to_string(OggAudio().SyncCount());
    EXPECT_EQ(g_panel, std::vector<std::string>{"10,100 ffffffff Audio Sync Count " + count});

    Started(1.0, 0.0);
    CallReal("audio_sync_group_debug", {double(group_)});
    g_panel.clear();
    Audio_DebugDrawStreams(drawer);
    // One heading, two blocks with a marker in the first, the number of queued buffers and a line
    // for each of the two members make seven entries.
    ASSERT_EQ(g_panel.size(), 7u);
    EXPECT_EQ(g_panel[0], "10,100 ffffffff Audio Sync Count " + std::to_string(OggAudio().SyncCount()) +
                              " Debug " + std::to_string(group_) + ", 2 channels, 0 fails");
    EXPECT_EQ(g_panel[1], "rect 10,128 100x14 ffffffff");
    // Nothing has been mixed since the group started, so the marker stands at the left edge of the
    // first block.
    EXPECT_EQ(g_panel[2], "rect 10,128 1x14 ff0000ff") << "the play position in the first block";
    EXPECT_EQ(g_panel[3], "rect 115,128 100x14 ffffffff");
    EXPECT_EQ(g_panel[4], "10,128 ffffffff 2 buffers queued");
    // Only the beginning and a later part of the member's line are compared, so what lies between
    // them may vary. The colour depends on the gain: the silent member below gets a different one.
    EXPECT_EQ(g_panel[5].rfind("10,156 ff00ff00 Channel 0 : ", 0), 0u) << g_panel[5];
    EXPECT_NE(g_panel[5].find(" : 132300 bytes 2 channels 44100 hz synclen 132300 (8192)"), std::string::npos)
        << g_panel[5];
    EXPECT_EQ(g_panel[6].rfind("10,170 ff0000ff Channel 1 : ", 0), 0u) << "a silent member";
}

} // namespace
