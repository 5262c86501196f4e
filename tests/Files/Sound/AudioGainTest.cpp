// Gain and fades, pitch and track position of sounds and voices.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Services.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"
#include "support/WaitFor.h"

namespace {
using tarn::test::CallReal;

// At namespace scope because the roomSpeed service hands out its address, and the lambda that does
// so captures nothing.
int32_t g_roomSpeed = 60;

// Sound 0: 2 s of mono sine; sound 1: a 2 s stereo Ogg file streamed from beside the game.
class AudioGain : public testing::Test {
protected:
    // The output rate is a parameter so that a derived fixture can match it to the rate of a
    // stream.
    explicit AudioGain(uint32_t frequency = 48000) : audio(frequency) {}
    void SetUp() override {
        ASSERT_TRUE(audio.Load(GameDataBuilder()
                                   .Header({})
                                   .Options({.flags = kOptionNewAudio})
                                   .Sounds({SoundDef{.name = "sLong", .volume = 0.5f, .audioIndex = 0},
                                            SoundDef{.name = "sStream", .kind = 100, .fileName = "stereo44100_2s.ogg"}})
                                   .AudioData({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 44100))})
                                   .Build()));
        // Set after the load and before any sound is played: sound 1 names its file without a
        // folder, and it is looked for here.
        audio.Game().Game().folder = std::string(TARN_TEST_OGG_DIR) + "/";
    }
    // The id must belong to a live voice, since the result of Audio_FindVoice is used unchecked.
    static float SourceFloat(double voiceId, ALenum parameter) {
        float value = 0;
        alGetSourcef(Audio_SourceName(Audio_FindVoice(static_cast<int32_t>(voiceId))->sourceIndex), parameter, &value);
        return value;
    }

    tarn::test::AudioGame audio;
};

// A fade is counted in whole frames from whole milliseconds per frame. Without a room that is 1000
// / 30 = 33 ms, and 1000 / 33 gives 30 frames; a fade of 0 ms still counts as one frame.
TEST_F(AudioGain, FadesLastTheFramesOfTheRateAndClampTheGain) {
    EXPECT_EQ(Audio_FadeFrames(1000), 30) << "without a room: 30 frames a second";
    Run_Services().roomSpeed = [] { return &g_roomSpeed; };
    EXPECT_EQ(Audio_FadeFrames(1000), 62) << "1000 / (1000 / 60 = 16)";
    EXPECT_EQ(Audio_FadeFrames(0), 1);
    const double voice = CallReal("audio_play_sound", {0, 0, 0});
    // With a time of 0 the gain reaches the source without a tick.
    CallReal("audio_sound_gain", {voice, 2, 0});
    EXPECT_EQ(CallReal("audio_sound_get_gain", {voice}), 2) << "no upper clamp on a set gain";
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_GAIN), 1.0f) << "voice 2 × sound 0.5";
    // 100 / 16 is 6 frames, so the first one would move the gain from 2 to about 2.17; the clamp
    // brings it to 1 instead.
    CallReal("audio_sound_gain", {voice, 3, 100}); // 6 frames
    Audio_Tick();
    EXPECT_EQ(CallReal("audio_sound_get_gain", {voice}), 1) << "a fade is clamped to 1 each frame";
    // Id 0 is the sound itself, with its volume of 0.5. The voice keeps its own gain, but the
    // source gets the product of the two, so it falls silent as well.
    CallReal("audio_sound_gain", {0, 0, 160}); // the sound: 10 frames to silence, for every voice
    for (int frame = 0; frame < 10; ++frame) Audio_Tick();
    EXPECT_NEAR(CallReal("audio_sound_get_gain", {0}), 0, 1e-6);
    EXPECT_NEAR(SourceFloat(voice, AL_GAIN), 0.0f, 1e-6);
    CallReal("audio_sound_gain", {0, -1, 0});
    EXPECT_EQ(CallReal("audio_sound_get_gain", {0}), 0) << "below 0 becomes 0";
    EXPECT_EQ(CallReal("audio_sound_get_gain", {77}), 0);
}

// The same limits, 0.0039 and 256, hold whether the id names a sound or a voice.
TEST_F(AudioGain, PitchIsKeptBetweenItsLimits) {
    const double voice = CallReal("audio_play_sound", {0, 0, 0});
    const struct {
        double id, pitch, kept;
    } cases[] = {{0, 0, 0.0039}, {0, 1000, 256}, {voice, 0, 0.0039}, {voice, 2.5, 2.5}};
    for (const auto& c : cases) {
        CallReal("audio_sound_pitch", {c.id, c.pitch});
        EXPECT_FLOAT_EQ(CallReal("audio_sound_get_pitch", {c.id}), static_cast<float>(c.kept));
    }
    // The loop left the sound itself at 256, yet the source plays at 2.5: the pitch set on a voice
    // is not multiplied by that later pitch of its sound.
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_PITCH), 2.5f);
    // An id that is neither a sound nor a voice answers 1, the unchanged pitch, where the gain
    // getter answers 0.
    EXPECT_EQ(CallReal("audio_sound_get_pitch", {123}), 1);
}

TEST_F(AudioGain, AnAssetsPositionIsItsStartOffset) {
    CallReal("audio_sound_set_track_position", {0, 0.5});
    CallReal("audio_sound_set_track_position", {0, 5}); // beyond the 2 s: changes nothing
    // A position past the end is dropped, not clamped to the 2 s, so the earlier 0.5 remains.
    EXPECT_FLOAT_EQ(CallReal("audio_sound_get_track_position", {0}), 0.5f);
    const double voice = CallReal("audio_play_sound", {0, 0, 0});
    EXPECT_FLOAT_EQ(CallReal("audio_sound_get_track_position", {0}), 0.5f) << "not the voice's";
    EXPECT_NEAR(CallReal("audio_sound_get_track_position", {voice}), 0.5, 1e-4) << "voices start there";
    CallReal("audio_sound_set_track_position", {voice, 1.25});
    EXPECT_NEAR(CallReal("audio_sound_get_track_position", {voice}), 1.25, 1e-4);
}

class AudioGainAt44100 : public AudioGain {
protected:
    AudioGainAt44100() : AudioGain(44100) {}
};

// At 44100 Hz a 44100 Hz stream advances one frame per output frame, so the test can stop it at
// exactly 2.5 s: 26 whole buffers of 4096 frames and 3754 frames into the next.
TEST_F(AudioGainAt44100, ALoopingStreamedVoicePastItsLengthAnswersThePositionWithinIt) {
    // The arguments are sound, priority and loop. Without the loop the voice would end after 2 s,
    // before the 2.5 s this test needs.
    const double voice = CallReal("audio_play_sound", {1, 0, 1});
    ASSERT_GT(voice, kVoiceIdBase);
    const ALuint source = Audio_SourceName(0);
    const auto sourceInt = [source](ALenum parameter) {
        ALint value = 0;
        alGetSourcei(source, parameter, &value);
        return value;
    };
    // True once no played buffer is waiting to be taken back and both buffers of the stream are
    // queued again.
    const auto refilled = [&] { return sourceInt(AL_BUFFERS_PROCESSED) == 0 && sourceInt(AL_BUFFERS_QUEUED) == 2; };
    ASSERT_TRUE(tarn::test::WaitFor(refilled));
    // Each block uses up exactly one buffer. The wait after it keeps the mixer from running ahead
    // of the refilling, which would starve the stream and upset the count.
    for (int block = 0; block < 26; ++block) {
        audio.Mix(4096);
        ASSERT_TRUE(tarn::test::WaitFor(refilled)) << block;
    }
    // 26 × 4096 + 3754 = 110250 frames, which is 2.5 s at 44100 Hz.
    audio.Mix(3754);
    // Only whole buffers are counted; the 3754 frames of the current one are not in it yet.
    EXPECT_EQ(OggAudio().FindChannel(0, -1)->buffersPlayed, 26);
    // Buffers and offset add up to 2.5 s, and taking off the length of 2 s leaves 0.5.
    EXPECT_NEAR(CallReal("audio_sound_get_track_position", {voice}), 0.5, 1e-4);
    EXPECT_EQ(CallReal("audio_is_playing", {voice}), 1);
}
} // namespace
