// Emitters, the listener and falloff: the emitter table, what an emitter gives its voices, where a
// voice on an emitter is heard, the listener's builtins and maps, and listener masks.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/TNOpenAL/AL_Context.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsMap.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"

namespace {
using tarn::test::CallReal;

// Sound 0: 1 s of mono sine at 22050 Hz.
class AudioEmitters : public testing::Test {
protected:
    // The ASSERT_TRUE here ends SetUp at a failed load, and GoogleTest then skips the test body,
    // so the tests can take a loaded game for granted.
    void SetUp() override {
        // The same sine that goes into the WAV image below, kept as 16-bit numbers, so that a test
        // can work out the mixer's output for itself. The arguments of both calls must stay equal.
        samples = tarn::test::Sine16(1, 22050, 22050);
        ASSERT_TRUE(audio.Load(GameDataBuilder()
                                   .Header({})
                                   .Options({.flags = kOptionNewAudio})
                                   .Sounds({SoundDef{.name = "sBeep", .audioIndex = 0}})
                                   .AudioData({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 22050))})
                                   .Build()));
    }
    // Reads the value from the AL source the voice sits on, not from the voice's own fields, so a
    // check through it shows what has really reached the mixer. The voice must hold a source.
    static float SourceFloat(const CAudioVoice* voice, ALenum parameter) {
        float value = 0;
        alGetSourcef(Audio_SourceName(voice->sourceIndex), parameter, &value);
        return value;
    }

    tarn::test::AudioGame audio;
    std::vector<int16_t> samples;
};

// Emitter ids are slot numbers in a table. Creating takes the lowest empty slot and the table
// doubles when none is left; the defaults are written by the create call, not by the free.
TEST_F(AudioEmitters, AFreedEmitterComesBackWithItsDefaultsAndTheNinthGrowsTheTable) {
    // Expecting exactly 0 to 7 relies on the table being empty when the test starts.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(CallReal("audio_emitter_create"), i);
    EXPECT_EQ(Audio_EmitterCapacity(), 8);
    EXPECT_EQ(CallReal("audio_emitter_create"), 8);
    EXPECT_EQ(Audio_EmitterCapacity(), 16);
    // Each of these values differs from its default, so the checks after the reuse can tell a
    // reset from a field that was never changed.
    CallReal("audio_emitter_position", {3, 10, 20, 30});
    CallReal("audio_emitter_gain", {3, 0.25});
    CallReal("audio_emitter_pitch", {3, 2});
    CallReal("audio_emitter_falloff", {3, 5, 50, 2});
    CallReal("audio_emitter_free", {3});
    EXPECT_EQ(CallReal("audio_emitter_exists", {3}), 0);
    EXPECT_EQ(CallReal("audio_emitter_get_x", {3}), 10) << "a freed emitter keeps its values until reused";
    // Slots 3 and 9 to 15 are all empty at this point; the lowest one is handed out.
    EXPECT_EQ(CallReal("audio_emitter_create"), 3);
    const CAudioEmitter& e = *Audio_GetEmitter(3);
    EXPECT_EQ(e.x, 0.0f);
    EXPECT_EQ(e.gain, 1.0f);
    EXPECT_EQ(e.pitch, 1.0f);
    EXPECT_EQ(e.falloffReference, 100.0f);
    EXPECT_EQ(e.falloffMax, 100000.0f);
    EXPECT_EQ(e.falloffFactor, 1.0f);
    EXPECT_TRUE(e.voices.empty());
    // Out of the table, or an empty slot: the neutral answers.
    const struct {
        const char* builtin;
        double index, answer;
    } neutral[] = {{"audio_emitter_get_gain", 99, 0},  {"audio_emitter_get_pitch", 99, 1},
                   {"audio_emitter_get_listener_mask", 12, 1}, {"audio_emitter_get_vz", 12, 0},
                   {"audio_emitter_exists", -1, 0}};
    // Index 99 lies beyond the 16 slots, 12 is inside the table but was never created, and -1 lies
    // below it. The neutral answer depends on the getter: 0 for gain and velocity, but 1 for pitch
    // and the mask.
    for (const auto& n : neutral) EXPECT_EQ(CallReal(n.builtin, {n.index}), n.answer) << n.builtin;
}

// Follows two emitter settings down to the source. Pitch is pushed to the playing voice by the
// setter itself, while gain is only stored and waits for Audio_Tick.
TEST_F(AudioEmitters, GainPitchAndAFreedEmitter) {
    const double e = CallReal("audio_emitter_create");
    // Set before the voice starts, so that the emitter's 2 multiplies it: 1.5 × 2 = 3.
    CallReal("audio_sound_pitch", {0, 1.5});
    // The arguments are emitter, sound, loop and priority. The voice loops, so it cannot reach its
    // end before the emitter is freed.
    const double voiceId = CallReal("audio_play_sound_on", {e, 0, 1, 0});
    const CAudioVoice* voice = Audio_FindVoice(static_cast<int32_t>(voiceId));
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->emitter, Audio_GetEmitter(0));
    CallReal("audio_emitter_pitch", {e, 2});
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_PITCH), 3.0f) << "sound pitch × emitter pitch, at once";
    // The stored gain stays at the default of 1 that the emitter was created with.
    CallReal("audio_emitter_gain", {e, -1});
    EXPECT_EQ(CallReal("audio_emitter_get_gain", {e}), 1) << "a negative gain is ignored";
    CallReal("audio_emitter_gain", {e, 0});
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_GAIN), 1.0f) << "the gain reaches the voice with the next tick";
    Audio_Tick();
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_GAIN), 0.0f);
    CallReal("audio_emitter_free", {e});
    // A freed slot refuses new voices and logs why. The id is 0 here because this was the first
    // emitter created.
    EXPECT_EQ(CallReal("audio_play_sound_on", {e, 0, 0, 0}), -1);
    EXPECT_TRUE(audio.Game().console.error.Contains("Audio_PlaySound Attempting to play sound on inactive emitter 0\n"));
    EXPECT_EQ(CallReal("audio_is_playing", {voiceId}), 0) << "freeing it soft-stopped its voice";
    // Emitter 20 was never created; the answer is the same -1.
    EXPECT_EQ(CallReal("audio_play_sound_on", {20, 0, 0, 0}), -1);
}

// With the default falloff (reference 100, factor 1) the gain at distance d is 100 / (100 + (d -
// 100)), so 200 gives 0.5 and 300 gives a third.
TEST_F(AudioEmitters, AVoiceOnAnEmitterToOneSideIsHeardThereAtTheInverseDistanceAttenuation) {
    const double e = CallReal("audio_emitter_create");
    CallReal("audio_emitter_position", {e, 200, 0, 0}); // twice the reference distance (100)
    CallReal("audio_play_sound_on", {e, 0, 0, 0});
    // Mix counts frames, and each frame holds a left and a right sample.
    const std::vector<int16_t> out = audio.Mix(4800);
    // Looking along +z with +y up, world +x is on the left.
    const float gains[2] = {0.5f, 0.0f};
    const std::vector<int16_t> expected = tarn::test::PredictMix16(samples, 1, 7526, gains, 2, 4800);
    // One step of a 16-bit sample is allowed for rounding.
    EXPECT_LE(tarn::test::MaxDifference(out, 0, expected), 1);
    CallReal("audio_emitter_position", {e, 0, 0, 300});
    Audio_Tick(); // the voice follows its emitter: ahead, a third of the gain on each side
    // A short block lets the mixer run with the new position before its gains per speaker are
    // read.
    audio.Mix(16);
    // The only voice of this test plays on source 0. Straight ahead, each side gets 0.7071 of the
    // signal, times a third for the distance: about 0.2357.
    const float* after = AL_FindSource(audio.Mixer().Context(), Audio_SourceName(0))->speakerGains;
    EXPECT_NEAR(after[0], 0.70710677f / 3.0f, 1e-6);
    EXPECT_NEAR(after[1], 0.70710677f / 3.0f, 1e-6);
}

// The entries of a map as text: a string's own text, a real by std::to_string.
std::map<std::string, std::string> MapEntries(double index) {
    // A std::map sorts by key, so the comparison with the expected entries does not depend on the
    // order in which the game's map is walked.
    std::map<std::string, std::string> entries;
    const CDS_Map* map = DS_Maps().Get(static_cast<int>(index));
    // An id without a map gives no entries, so a builtin that failed shows up as a mismatch
    // instead of a crash.
    if (!map) return entries;
    for (const ScriptValue* key = map->FindFirst(); key; key = map->FindNext(*key)) {
        // The result of Find is used unchecked because the key has just come from this same map.
        const ScriptValue& value = map->Find(*key)->value;
        // std::to_string writes six decimals, which is why the expected texts look like
        // "1.000000".
        entries[Value_GetStringText(*key)] =
            value.Kind() == VALUE_STRING ? Value_GetStringText(value) : std::to_string(value.real);
    }
    return entries;
}

// There is one listener, number 0. Its setters store values that the map builtins read back
// directly, and a tick copies them to the mixer; master gain and falloff model skip the tick and
// change the context at once.
TEST_F(AudioEmitters, TheListenerItsMapsAndTheFalloffModel) {
    CallReal("audio_listener_position", {1, 2, 3});
    CallReal("audio_listener_set_velocity", {0, 4, 5, 6});
    CallReal("audio_listener_set_position", {1, 9, 9, 9}); // only listener 0 exists
    // The first three numbers are the look-at vector and the last three the up vector.
    CallReal("audio_listener_orientation", {0, 0, -1, 0, 1, 0});
    const double data = CallReal("audio_listener_get_data", {0});
    EXPECT_EQ(CallReal("audio_listener_get_data", {1}), -1);
    const std::map<std::string, std::string> expected = {
        {"x", "1.000000"},        {"y", "2.000000"},        {"z", "3.000000"},         {"vx", "4.000000"},
        {"vy", "5.000000"},       {"vz", "6.000000"},       {"lookat_x", "0.000000"}, {"lookat_y", "0.000000"},
        {"lookat_z", "-1.000000"}, {"up_x", "0.000000"},    {"up_y", "1.000000"},     {"up_z", "0.000000"}};
    EXPECT_EQ(MapEntries(data), expected);
    // Like the data map, this is a new map for the caller, who has to free it.
    const double info = CallReal("audio_get_listener_info", {0});
    EXPECT_EQ(MapEntries(info), (std::map<std::string, std::string>{
                                    {"name", "default"}, {"mask", "1.000000"}, {"index", "0.000000"}}));
    EXPECT_EQ(CallReal("audio_get_listener_info", {1}), -1);
    EXPECT_EQ(CallReal("audio_get_listener_count"), 1);
    // Frees the maps the two builtins made. MapEntries has already copied what the checks needed.
    DS_FreeAll();

    Audio_Tick(); // the listener reaches the mixer each frame
    EXPECT_EQ(audio.Mixer().Context()->listenerPosition[2], 3.0f);
    EXPECT_EQ(audio.Mixer().Context()->listenerAt[2], -1.0f);
    CallReal("audio_master_gain", {-2});
    EXPECT_EQ(audio.Mixer().Context()->listenerGain, 0.0f) << "clamped to 0, at once";
    CallReal("audio_set_master_gain", {0, 0.75});
    EXPECT_EQ(CallReal("audio_get_master_gain", {0}), 0.75);
    // A listener that does not exist has a master gain of 0, not the 0.75 of listener 0.
    EXPECT_EQ(CallReal("audio_get_master_gain", {1}), 0);

    CallReal("audio_falloff_set_model", {4});
    EXPECT_EQ(audio.Mixer().Context()->distanceModel, AL_LINEAR_DISTANCE_CLAMPED);
    // An unknown model number is logged and leaves the model as it was, so the linear clamped one
    // set just before must still be there.
    CallReal("audio_falloff_set_model", {7});
    EXPECT_EQ(audio.Mixer().Context()->distanceModel, AL_LINEAR_DISTANCE_CLAMPED);
    EXPECT_TRUE(audio.Game().console.error.Contains("Attempting to set audio falloff to unknown model\n"));
}

// The default mask goes to a new emitter, the emitter's mask to a voice played on it, and the
// voice's mask to its source as channelMask.
TEST_F(AudioEmitters, ListenerMasksPassToEmittersVoicesAndSources) {
    // Not 1, the mask the listener reports by default, so that inheriting it can be seen.
    CallReal("audio_set_listener_mask", {2});
    EXPECT_EQ(CallReal("audio_get_listener_mask"), 2);
    const double e = CallReal("audio_emitter_create");
    EXPECT_EQ(CallReal("audio_emitter_get_listener_mask", {e}), 2);
    // Now the emitter differs from the default of 2, so a 3 found on the voice can only have come
    // from the emitter.
    CallReal("audio_emitter_set_listener_mask", {e, 3});
    const double voice = CallReal("audio_play_sound_on", {e, 0, 0, 0});
    EXPECT_EQ(CallReal("audio_sound_get_listener_mask", {voice}), 3);
    EXPECT_EQ(AL_FindSource(audio.Mixer().Context(), Audio_SourceName(0))->channelMask, 3u);
    // Changing the mask of a playing voice reaches the source without a tick.
    CallReal("audio_sound_set_listener_mask", {voice, 4});
    EXPECT_EQ(AL_FindSource(audio.Mixer().Context(), Audio_SourceName(0))->channelMask, 4u);
    // 4 and 1 share no bit, so the source is left out of the mix: 32 frames of two samples, all 0.
    EXPECT_EQ(audio.Mix(32), std::vector<int16_t>(64, 0)) << "the device listens to mask 1 only";
    EXPECT_EQ(CallReal("audio_sound_get_listener_mask", {0}), 1) << "a sound id has no mask";
    // Played without an emitter, the voice takes the 2 set at the top, untouched by the emitter's
    // 3.
    const double simple = CallReal("audio_play_sound", {0, 0, 0});
    EXPECT_EQ(CallReal("audio_sound_get_listener_mask", {simple}), 2) << "the default mask";
}
} // namespace
