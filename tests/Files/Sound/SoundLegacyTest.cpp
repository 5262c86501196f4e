// The legacy sound system: sounds read from SOND and bound to AUDO, loaded into hardware slots of
// four sources each, played in turn, faded frame by frame, music through MCI, and the sound_*
// builtins (which do nothing when the game selects the new system).
#include <gtest/gtest.h>

#include <algorithm>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_MCI.h"
#include "Files/Sound/Sound_Main.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/ScriptedMci.h"

namespace {
using tarn::test::CallReal;

// Sound 0: 1 s of mono sine, preloaded, volume 0.8; 1: music named ".mid"; 2: a sound whose entry
// is empty (not preloaded).
std::vector<uint8_t> LegacyGame(uint32_t flags) {
    // The same three entries serve both systems: flags 0 leaves them to the legacy one,
    // kOptionNewAudio hands them to the new one. The beep's pitch of 0.25 is not a mistake for the
    // legacy tests, since that reader returns the same value as the sound's pan.
    return GameDataBuilder()
        .Header({})
        .Options({.flags = flags})
        .Sounds({SoundDef{.name = "sBeep",
                          .kind = 0,
                          .fileName = "beep.wav",
                          .volume = 0.8f,
                          .pitch = 0.25f,
                          .group = 1,
                          .audioIndex = 0},
                 SoundDef{.name = "sTheme", .kind = 1, .type = ".mid", .fileName = "theme.mid", .group = 0},
                 std::nullopt})
        .AudioData({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 22050))})
        .Build();
}

// A query that writes nothing leaves 0, so an expected 0 alone does not prove that the query
// succeeded.
ALint SourceInt(ALuint source, ALenum parameter) {
    ALint value = 0;
    alGetSourcei(source, parameter, &value);
    return value;
}

// The gain also starts at 0, so a failed query cannot pass for any of the nonzero gains expected
// below.
float SourceGain(ALuint source) {
    float gain = 0;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}

// Each test loads the game afresh with flags 0, so voices, volumes and the master volume start
// from the loaded state. A failed load ends the test before its body runs.
class LegacySounds : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(audio.Load(LegacyGame(0))); }
    // Follows sound 0 to its hardware slot without checking either step, which holds only because
    // sound 0 is preloaded. The result is a reference, so a test that keeps it sees later changes
    // to the sources and to next.
    const HardwareSound& Beep() { return *Sound_Slot(Sound_Get(0)->hardwareSlot)->sound; }

    tarn::test::AudioGame audio;
};

TEST_F(LegacySounds, TheChunkIsReadTheLegacyWayAndPreloadedSoundsGetFourSources) {
    EXPECT_FALSE(Audio_NewSystemOn());
    ASSERT_EQ(Sound_Count(), 3);
    const CSound& beep = *Sound_Get(0);
    EXPECT_EQ(beep.kind, 0);
    EXPECT_STREQ(beep.extension.get(), ".wav");
    EXPECT_STREQ(beep.fileName.get(), "beep.wav");
    // The file holds a float, so the stored double equals 0.8f widened (about 0.80000001), not the
    // double 0.8.
    EXPECT_DOUBLE_EQ(beep.volume, 0.8f);
    // This is the value the builder wrote as pitch: the legacy reader takes it as the pan.
    EXPECT_DOUBLE_EQ(beep.pan, 0.25);
    EXPECT_TRUE(beep.preload);
    ASSERT_NE(beep.data, nullptr);
    // The empty entry still counts towards the three above, so indices stay as in the file while
    // entry 2 does not exist.
    EXPECT_FALSE(Sound_Exists(2));
    EXPECT_EQ(Sound_Find("sTheme"), 1);
    EXPECT_EQ(Code_Constant_AssetFinders().legacySound("sBeep"), 0);
    EXPECT_EQ(Sound_Get(1)->hardwareSlot, -1) << "not preloaded";

    const HardwareSlot& slot = *Sound_Slot(beep.hardwareSlot);
    EXPECT_TRUE(slot.inUse);
    ASSERT_TRUE(slot.sound);
    // The four sources share one buffer, so overlapping plays of a sound need no further copies of
    // its samples.
    for (const ALuint source : slot.sound->sources)
        EXPECT_EQ(SourceInt(source, AL_BUFFER), ALint(slot.sound->buffer));
    ALint frequency = 0;
    alGetBufferi(slot.sound->buffer, AL_FREQUENCY, &frequency);
    EXPECT_EQ(frequency, 22050);
}

TEST_F(LegacySounds, PlaysTakeTheFourSourcesInTurnAndTheFifthRestartsTheFirst) {
    const HardwareSound& beep = Beep();
    // Mixing after each play moves the sources on, so that the first one has a nonzero offset and
    // its restart can be seen.
    for (int i = 0; i < 4; ++i) {
        CallReal("sound_play", {0});
        audio.Mix(480);
    }
    for (const ALuint source : beep.sources)
        EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    // Nothing is mixed between this reading and the next one, so a smaller offset can only come
    // from a restart.
    const ALint before = SourceInt(beep.sources[0], AL_SAMPLE_OFFSET);
    CallReal("sound_play", {0});
    // Four plays bring next round from 3 to 0; the fifth uses source 0 and leaves 1 as the source
    // for the following play.
    EXPECT_EQ(beep.next, 1);
    EXPECT_LT(SourceInt(beep.sources[0], AL_SAMPLE_OFFSET), before) << "restarted";
    EXPECT_EQ(CallReal("sound_isplaying", {0}), 1);
    // Stopping goes by sound, not by voice: the one call ends all four sources.
    CallReal("sound_stop", {0});
    for (const ALuint source : beep.sources)
        EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_STOPPED);
    EXPECT_EQ(CallReal("sound_isplaying", {0}), 0);
    EXPECT_EQ(CallReal("sound_isplaying", {7}), 0) << "a missing sound is not an error here";
}

TEST_F(LegacySounds, VolumesFadeFrameByFrameAndTheMasterVolumeWaitsForTheNextPlayOrStep) {
    const HardwareSound& beep = Beep();
    CallReal("sound_play", {0});
    SoundTick();
    EXPECT_FLOAT_EQ(SourceGain(beep.sources[0]), 0.8f);
    // The call only sets a goal. The gain and the stored volume reach it in SoundTick, here after
    // a single frame because no time is given.
    CallReal("sound_volume", {0, 0.5});
    EXPECT_FLOAT_EQ(SourceGain(beep.sources[0]), 0.8f) << "not yet";
    SoundTick();
    EXPECT_FLOAT_EQ(SourceGain(beep.sources[0]), 0.5f) << "one frame later";
    EXPECT_DOUBLE_EQ(Sound_Get(0)->volume, 0.5);

    // The master volume is not pushed to sources that already play. It enters when a gain is next
    // written, by a play or by a step of a fade.
    CallReal("sound_global_volume", {0.5});
    SoundTick();
    EXPECT_FLOAT_EQ(SourceGain(beep.sources[0]), 0.5f) << "the playing source keeps its gain";
    // This second play takes source 1, whose gain is written at once as 0.5 × 0.5 = 0.25, while
    // source 0 still holds 0.5.
    CallReal("sound_play", {0});
    EXPECT_FLOAT_EQ(SourceGain(beep.sources[1]), 0.25f) << "volume × master at the next play";

    // The arguments are the sound, the goal and the milliseconds. After 15 of the 30 frames the
    // volume has gone from 0.5 to 0.25, and the master volume of 0.5 makes the gain 0.125.
    CallReal("sound_fade", {0, 0, 1000}); // 30 frames at the default rate
    for (int i = 0; i < 15; ++i)
        SoundTick();
    EXPECT_NEAR(SourceGain(beep.sources[0]), 0.25f * 0.5f, 1e-5) << "halfway, times the master volume";
    EXPECT_DOUBLE_EQ(Sound_Get(0)->volume, 0.5) << "a fade leaves the stored volume";
}

TEST_F(LegacySounds, MidiMusicPlaysTheMp3OfTheSameNameAndMissingSoundsAreRuntimeErrors) {
    // The pattern answers a status question for whichever alias number the music gets, which
    // sound_isplaying and the stop depend on.
    tarn::test::ScriptedMci mci(
        std::map<std::string, tarn::test::MciReply>{{"status MediaFile*", {"playing"}}});
    CallReal("sound_loop", {1});
    ASSERT_FALSE(mci.Commands().empty());
    const std::string open = mci.Commands()[0];
    EXPECT_EQ(open.rfind("open \""), 0u);
    // The entry names theme.mid, but the file opened is the MP3 with the same base name.
    EXPECT_NE(open.find("theme.mp3\" type mpegvideo alias MediaFile"), std::string::npos) << open;
    EXPECT_NE(std::find(mci.Commands().begin(), mci.Commands().end(),
                        "play MediaFile" + std::to_string(MP3_CurrentAlias()) + " repeat"),
              mci.Commands().end());
    EXPECT_EQ(CallReal("sound_isplaying", {1}), 1) << "the music's mode";
    // Drops what has been sent so far, so that the last command seen next belongs to the stop.
    mci.TakeCommands();
    CallReal("sound_stop", {1});
    // With position 0, rfind tests for a prefix, which leaves the alias number open.
    EXPECT_EQ(mci.Commands().back().rfind("close MediaFile", 0), 0u);

    tarn::test::ErrorCapture errors;
    // Entry 2 is the empty one. The text is cleared before each builtin, so a message left by the
    // one before cannot satisfy the check.
    for (const char* name : {"sound_play", "sound_volume", "sound_pan", "sound_effect_echo"}) {
        Error_SetLastText(nullptr);
        CallReal(name, {2, 1});
        EXPECT_EQ(errors.LastMessage(), "Sound does not exist.") << name;
    }
    EXPECT_EQ(errors.Count(), 0) << "not fatal";
}

TEST(LegacySoundsOff, WithTheNewSystemEverySoundBuiltinDoesNothing) {
    tarn::test::AudioGame audio;
    ASSERT_TRUE(audio.Load(LegacyGame(kOptionNewAudio)));
    // The legacy list stays empty, so a builtin that did go on to look up a sound would find none.
    EXPECT_EQ(Sound_Count(), 0) << "SOND went to the new system";
    tarn::test::ErrorCapture errors;
    for (const char* name :
         {"sound_play", "sound_loop", "sound_stop", "sound_isplaying", "sound_volume", "sound_fade",
          "sound_pan", "sound_global_volume", "sound_effect_set", "sound_3d_set_sound_velocity"}) {
        // In the legacy system, playing a missing sound sets an error text. Here index 55 must
        // leave no report, which shows that the builtins return before any lookup.
        const ScriptValue result =
            tarn::test::CallBuiltinNamed(name, {MakeReal(55), MakeReal(1), MakeReal(1)});
        // Even sound_isplaying gives undefined here, where the legacy system answers 0 for a
        // missing sound.
        EXPECT_EQ(result.Kind(), VALUE_UNDEFINED) << name;
    }
    EXPECT_EQ(errors.LastReport(), "");
}

} // namespace
