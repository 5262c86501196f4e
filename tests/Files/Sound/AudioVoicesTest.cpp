// Voices: the pool of sources, stealing, soft and immediate stops, ids, pausing, the channel count,
// and requests that start nothing.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Shutdown.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"

namespace {
using tarn::test::CallReal;

// Takes the index of a source in the pool, not a voice id. A stopped voice can no longer be found
// by its id, but its source can still be asked.
ALint SourceState(int32_t index) {
    ALint state = 0;
    alGetSourcei(Audio_SourceName(index), AL_SOURCE_STATE, &state);
    return state;
}

// Sound 0: 2 s of mono sine; 1: no samples bound; 2: a streamed file that is not there.
class AudioVoices : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio.Load(GameDataBuilder()
                                   .Header({})
                                   .Options({.flags = kOptionNewAudio})
                                   .Sounds({SoundDef{.name = "sLong", .audioIndex = 0}, SoundDef{.name = "sNone"},
                                            SoundDef{.name = "sLost", .kind = 100, .fileName = "lost.ogg"}})
                                   .AudioData({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 44100))})
                                   .Build()));
    }
    // Plays sound 0 and returns the voice id. Without a tick or a mix in between, calls take the
    // sources in order, so the first voice of a test is on source 0.
    double Play(double priority = 0, double loop = 0) { return CallReal("audio_play_sound", {0, priority, loop}); }

    tarn::test::AudioGame audio;
};

// Stopping is soft and takes two ticks. Until then the record is still in use, so the second play
// adds another; after the ticks the third play takes over a finished record, but its id goes on
// from the counter.
TEST_F(AudioVoices, IdsStartAbove400000AndAreNeverReused) {
    EXPECT_EQ(Play(), 400001);
    CallReal("audio_stop_all");
    EXPECT_EQ(Play(), 400002);
    EXPECT_EQ(Audio_Tables().voices.size(), 2u) << "the first voice is still stopping";
    CallReal("audio_stop_all");
    Audio_Tick();
    Audio_Tick();
    EXPECT_EQ(Play(), 400003);
    EXPECT_EQ(Audio_Tables().voices.size(), 2u) << "a finished voice is reused, under a new id";
}

TEST_F(AudioVoices, TheRequestAboveEveryPriorityStealsTheLowestAndAnEqualOneFails) {
    std::vector<double> ids;
    // Fills all 128 sources. Voice 10 alone has priority 1, the others have 5, which leaves a
    // single candidate for stealing.
    for (int i = 0; i < 128; ++i) ids.push_back(Play(i == 10 ? 1 : 5));
    EXPECT_EQ(Audio_SourceCount(), 128);
    const double stolen = ids[10];
    const double loud = Play(10);
    EXPECT_GT(loud, ids.back());
    EXPECT_EQ(CallReal("audio_is_playing", {stolen}), 0);
    // The new voice sits on the source it took, while the old id names nothing any more.
    EXPECT_EQ(Audio_FindVoice(static_cast<int32_t>(loud))->sourceIndex, 10);
    // The lowest priority left is 5, and a voice is taken only when the request is strictly above
    // it.
    EXPECT_EQ(Play(5), -1) << "no voice is strictly below";
    EXPECT_EQ(CallReal("audio_is_playing", {ids[0]}), 1);
}

TEST_F(AudioVoices, ASoftStopIsSilentAtOnceAndStopsTheSourceOnTheSecondTick) {
    const double voice = Play();
    // The output is interleaved stereo: 64 frames are 128 values, and index 1 is the right side of
    // the first frame.
    EXPECT_NE(audio.Mix(64)[1], 0);
    CallReal("audio_stop_sound", {voice});
    EXPECT_EQ(CallReal("audio_is_playing", {voice}), 0) << "a voice in a soft stop is not found";
    const std::vector<int16_t> silent = audio.Mix(64);
    EXPECT_EQ(silent, std::vector<int16_t>(128, 0));
    EXPECT_EQ(Audio_Tables().voices[0]->priority, kSoftStopPriority);
    // The first tick still leaves the source playing, though silent. The second stops it and
    // clears active, which makes the record free for reuse.
    Audio_Tick();
    EXPECT_EQ(SourceState(0), AL_PLAYING);
    Audio_Tick();
    EXPECT_EQ(SourceState(0), AL_STOPPED);
    EXPECT_FALSE(Audio_Tables().voices[0]->active);
}

TEST_F(AudioVoices, PauseResumeAndTheGameEnd) {
    const double voice = Play(0, 1);
    // Given a sound id, the pause reaches the voices playing that sound, so the voice itself then
    // answers as paused.
    CallReal("audio_pause_sound", {0});
    EXPECT_EQ(CallReal("audio_is_paused", {voice}), 1);
    EXPECT_EQ(CallReal("audio_is_playing", {0}), 1) << "a paused voice still counts as playing";
    CallReal("audio_resume_all");
    EXPECT_EQ(SourceState(0), AL_PLAYING);
    // No tick follows, so the stop must be immediate; a soft stop would leave the source playing
    // here.
    Run_EndGame();
    EXPECT_EQ(SourceState(0), AL_STOPPED) << "the game's end stops every voice at once";
    EXPECT_EQ(CallReal("audio_is_playing", {0}), 0);
}

TEST_F(AudioVoices, TheChannelCountRebuildsThePoolAndStopsEverySound) {
    Play();
    Play();
    // The count asked for is rounded up, 3 to 6. Since the pool is built again, every voice record
    // is dropped with it.
    CallReal("audio_channel_num", {3});
    EXPECT_EQ(Audio_SourceCount(), 6);
    EXPECT_TRUE(Audio_Tables().voices.empty());
    EXPECT_EQ(CallReal("audio_is_playing", {0}), 0);
    EXPECT_TRUE(audio.Game().console.error.Contains("Audio setting channel count to 6\n"));
    CallReal("audio_channel_num", {5}); // 5 makes 6 too (6 would make 8)
    // One line in the whole run: the first change wrote it, and the second call stopped before
    // rebuilding or reporting.
    EXPECT_EQ(audio.Game().console.error.Lines().size(), 1u) << "the same count changes nothing";
    // The two plays before the rebuild had 400001 and 400002, so the id counter survives the new
    // pool.
    EXPECT_EQ(Play(), 400003);
}

// The answer tells the cases apart: -1 when the sound exists but cannot start, 0 when the id names
// no sound.
TEST_F(AudioVoices, RequestsThatStartNothingAnswerMinusOneAndAMissingSoundZero) {
    EXPECT_EQ(CallReal("audio_play_sound", {1, 0, 0}), -1) << "no buffer";
    EXPECT_EQ(CallReal("audio_play_sound", {2, 0, 0}), -1) << "no file";
    EXPECT_EQ(CallReal("audio_play_sound", {9, 0, 0}), 0);
    const std::string errors = audio.Game().console.error.Text();
    EXPECT_NE(errors.find("COggAudio::PlaySound- could not find audio file for sound lost.ogg\n"), std::string::npos);
    EXPECT_NE(errors.find("Error: no sound exists for soundid 9\n"), std::string::npos);
    // Sound 1 used up 400001 and sound 2 used up 400002. The request for sound 9 took no id, as it
    // failed before a voice was chosen.
    EXPECT_EQ(Play(), 400003) << "ids went to the requests that started nothing";
}
} // namespace
