// The audio builtins as game code sees them: the registrar's table, "-noaudio", the answers with the
// new system off, the deprecated music builtins, the debug switches and the audio debug panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Option/Option_Main.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Sound/Audio_Debug.h"
#include "Files/Sound/Audio_Main.h"
#include "Win32/CommandLine.h"
#include "support/AudioGame.h"
#include "support/BuiltinCall.h"

namespace {
using tarn::test::CallBuiltinNamed;
using tarn::test::CallReal;

// One row of the expected table: what the registrar must have stored for the builtin at the same
// index.
struct Registered {
    const char* name;
    int argumentCount;
    int flag;
};

// The order is part of the check, because a builtin's id is its position. A new builtin needs its
// row at the same place here as in the registrar; one put in the middle shifts every row after it
// and makes the comparison fail from there on.
const Registered kRegistered[] = {
    {"sound_play", 1, 0},
    {"sound_loop", 1, 0},
    {"sound_stop", 1, 0},
    {"sound_stop_all", 0, 0},
    {"sound_isplaying", 1, 0},
    {"sound_volume", 2, 0},
    {"sound_fade", 3, 0},
    {"sound_pan", 2, 0},
    {"sound_background_tempo", 1, 0},
    {"sound_global_volume", 1, 0},
    {"sound_set_search_directory", 1, 0},
    {"sound_effect_set", 2, 1},
    {"sound_effect_chorus", 8, 1},
    {"sound_effect_compressor", 7, 1},
    {"sound_effect_echo", 6, 1},
    {"sound_effect_flanger", 8, 1},
    {"sound_effect_gargle", 3, 1},
    {"sound_effect_equalizer", 4, 1},
    {"sound_effect_reverb", 5, 1},
    {"sound_3d_set_sound_position", 4, 1},
    {"sound_3d_set_sound_velocity", 4, 1},
    {"sound_3d_set_sound_distance", 3, 1},
    {"sound_3d_set_sound_cone", 7, 1},
    {"cd_init", 0, 1},
    {"cd_present", 0, 1},
    {"cd_number", 0, 1},
    {"cd_playing", 0, 1},
    {"cd_paused", 0, 1},
    {"cd_track", 0, 1},
    {"cd_length", 0, 1},
    {"cd_track_length", 1, 1},
    {"cd_position", 0, 1},
    {"cd_track_position", 0, 1},
    {"cd_play", 2, 1},
    {"cd_stop", 0, 1},
    {"cd_pause", 0, 1},
    {"cd_resume", 0, 1},
    {"cd_set_position", 1, 1},
    {"cd_set_track_position", 1, 1},
    {"cd_open_door", 0, 1},
    {"cd_close_door", 0, 1},
    {"MCI_command", 1, 1},
    {"audio_listener_position", 3, 1},
    {"audio_listener_velocity", 3, 1},
    {"audio_listener_orientation", 6, 1},
    {"audio_emitter_position", 4, 1},
    {"audio_emitter_velocity", 4, 1},
    {"audio_system", 0, 1},
    {"audio_emitter_create", 0, 1},
    {"audio_emitter_free", 1, 1},
    {"audio_play_sound", 3, 1},
    {"audio_play_sound_on", 4, 1},
    {"audio_play_sound_at", 9, 1},
    {"audio_falloff_set_model", 1, 1},
    {"audio_stop_sound", 1, 1},
    {"audio_pause_sound", 1, 1},
    {"audio_resume_sound", 1, 1},
    {"audio_pause_all", 0, 1},
    {"audio_resume_all", 0, 1},
    {"audio_is_playing", 1, 1},
    {"audio_is_paused", 1, 1},
    {"audio_exists", 1, 1},
    {"audio_master_gain", 1, 1},
    {"audio_emitter_exists", 1, 1},
    {"audio_get_type", 1, 1},
    {"audio_emitter_gain", 2, 1},
    {"audio_emitter_pitch", 2, 1},
    {"audio_emitter_falloff", 4, 1},
    {"audio_channel_num", 1, 1},
    {"audio_play_music", 2, 0},
    {"audio_stop_music", 0, 1},
    {"audio_pause_music", 0, 1},
    {"audio_resume_music", 0, 1},
    {"audio_music_is_playing", 0, 1},
    {"audio_music_gain", 2, 1},
    {"audio_sound_gain", 3, 1},
    {"audio_sound_pitch", 2, 1},
    {"audio_stop_all", 0, 1},
    {"audio_sound_length", 1, 1},
    {"audio_emitter_get_gain", 1, 1},
    {"audio_emitter_get_pitch", 1, 1},
    {"audio_emitter_get_x", 1, 1},
    {"audio_emitter_get_y", 1, 1},
    {"audio_emitter_get_z", 1, 1},
    {"audio_emitter_get_vx", 1, 1},
    {"audio_emitter_get_vy", 1, 1},
    {"audio_emitter_get_vz", 1, 1},
    {"audio_listener_set_position", 4, 1},
    {"audio_listener_set_velocity", 4, 1},
    {"audio_listener_set_orientation", 7, 1},
    {"audio_listener_get_data", 1, 1},
    {"audio_set_master_gain", 2, 1},
    {"audio_get_master_gain", 1, 1},
    {"audio_sound_get_gain", 1, 1},
    {"audio_sound_get_pitch", 1, 1},
    {"audio_get_name", 1, 1},
    {"audio_sound_set_track_position", 2, 1},
    {"audio_sound_get_track_position", 1, 1},
    {"audio_group_load", 1, 0},
    {"audio_group_unload", 1, 0},
    {"audio_group_is_loaded", 1, 0},
    {"audio_group_load_progress", 1, 0},
    {"audio_group_name", 1, 0},
    {"audio_group_stop_all", 1, 0},
    {"audio_group_set_gain", 3, 0},
    {"audio_create_buffer_sound", 6, 0},
    {"audio_free_buffer_sound", 1, 0},
    {"audio_create_play_queue", 3, 0},
    {"audio_free_play_queue", 1, 0},
    {"audio_queue_sound", 4, 0},
    {"audio_start_recording", 1, 0},
    {"audio_stop_recording", 1, 0},
    {"audio_get_recorder_count", 0, 0},
    {"audio_get_recorder_info", 1, 0},
    {"audio_sound_get_listener_mask", 1, 1},
    {"audio_sound_set_listener_mask", 2, 1},
    {"audio_emitter_get_listener_mask", 1, 1},
    {"audio_emitter_set_listener_mask", 2, 1},
    {"audio_get_listener_mask", 0, 1},
    {"audio_set_listener_mask", 1, 1},
    {"audio_get_listener_info", 1, 1},
    {"audio_get_listener_count", 0, 1},
    {"audio_create_sync_group", 1, 0},
    {"audio_destroy_sync_group", 1, 0},
    {"audio_play_in_sync_group", 4, 0},
    {"audio_start_sync_group", 1, 0},
    {"audio_pause_sync_group", 1, 0},
    {"audio_resume_sync_group", 1, 0},
    {"audio_stop_sync_group", 1, 0},
    {"audio_sync_group_get_track_pos", 1, 0},
    {"audio_sync_group_debug", 1, 0},
    {"audio_sync_group_is_playing", 1, 0},
    {"audio_create_stream", 1, 0},
    {"audio_destroy_stream", 1, 0},
    {"audio_debug", 1, 0},
};

// A game with one short 16-bit mono sound at 22050 Hz. The caller's option word decides between
// the two systems: kOptionNewAudio turns the new one on, 0 leaves it off.
std::vector<uint8_t> OneSoundGame(uint32_t options) {
    return GameDataBuilder()
        .Header({})
        .Options({.flags = options})
        .Sounds({SoundDef{.name = "sBeep", .fileName = "beep.wav", .audioIndex = 0}})
        .AudioData({WavImage(1, 16, 22050, tarn::test::SineBytes(1, 22050, 22050))})
        .Build();
}

TEST(AudioBuiltins, AllAreRegisteredInOrderWithTheirCountsAndFlags) {
    tarn::test::AudioGame audio;
    // Stops the test when the counts differ, since the loop would otherwise index kRegistered past
    // its end.
    ASSERT_EQ(Function_Count(), static_cast<int>(std::size(kRegistered)));
    for (int i = 0; i < Function_Count(); ++i) {
        const BuiltinFunction* entry = Function_Get(i);
        EXPECT_STREQ(entry->name, kRegistered[i].name) << i;
        EXPECT_EQ(entry->argumentCount, kRegistered[i].argumentCount) << kRegistered[i].name;
        EXPECT_EQ(entry->flag, kRegistered[i].flag) << kRegistered[i].name;
    }
}

TEST(AudioBuiltins, NoAudioLeavesTheResultAsPresetButStopRecordingAnswers) {
    tarn::test::AudioGame audio;
    // Set before the load, because that is when the audio system is started or left off.
    CommandLine().noAudio = true;
    ASSERT_TRUE(audio.Load(OneSoundGame(kOptionNewAudio)));
    EXPECT_EQ(alcGetCurrentContext(), audio.Mixer().Context());
    // The game's options ask for the new system, so only the command line can have kept it off.
    EXPECT_FALSE(Audio_NewSystemOn());
    const char* silent[] = {"audio_play_sound", "audio_system", "audio_emitter_create", "audio_is_playing",
                            "audio_get_name", "audio_create_stream", "sound_isplaying"};
    for (const char* name : silent) {
        // Three zeros are passed whatever count the builtin declares. The kind stays undefined
        // because the builtin returns without touching its result; game code sees no number at
        // all, not even 0 or -1.
        const ScriptValue result = CallBuiltinNamed(name, {MakeReal(0), MakeReal(0), MakeReal(0)});
        EXPECT_EQ(result.Kind(), VALUE_UNDEFINED) << name;
    }
    // The exception: it writes -1 even without audio.
    EXPECT_EQ(CallReal("audio_stop_recording", {0}), -1);
    EXPECT_EQ(CallReal("cd_present"), 0) << "the CD builtins do not look at -noaudio";
}

TEST(AudioBuiltins, WithTheNewSystemOffTheAudioBuiltinsAnswerTheirNeutralValues) {
    tarn::test::AudioGame audio;
    ASSERT_TRUE(audio.Load(OneSoundGame(0)));
    // Unlike under -noaudio, every builtin here writes a real number. The values differ by
    // meaning: -1 where a handle or type would be returned, 0 for questions answered with no, and
    // 1 for a pitch, which leaves a sound unchanged.
    const struct {
        const char* name;
        double answer;
    } neutral[] = {{"audio_play_sound", -1}, {"audio_play_sound_on", -1}, {"audio_play_sound_at", -1},
                   {"audio_emitter_create", -1}, {"audio_is_playing", 0}, {"audio_exists", 0},
                   {"audio_get_type", -1}, {"audio_sound_get_pitch", 1}, {"audio_sound_get_gain", 0},
                   {"audio_sound_length", -1}, {"audio_system", 0}, {"audio_get_master_gain", 0},
                   {"audio_listener_get_data", -1}};
    // Nine is the longest argument list in the table, that of audio_play_sound_at, so one vector
    // serves all the calls.
    std::vector<double> zeros(9, 0);
    for (const auto& n : neutral) {
        std::vector<ScriptValue> arguments;
        for (double z : zeros) arguments.push_back(MakeReal(z));
        const ScriptValue result = CallBuiltinNamed(n.name, arguments);
        // The kind is checked first, because the real field says nothing about a value of another
        // kind.
        EXPECT_EQ(result.Kind(), VALUE_REAL) << n.name;
        EXPECT_EQ(result.real, n.answer) << n.name;
    }
    // Checked apart from the table because its answer is a string.
    EXPECT_EQ(tarn::test::CallBuiltinByName("audio_get_name", {0.0}), "<undefined>");
}

TEST(AudioBuiltins, LegacyBuiltinsDoNothingUnderTheNewSystemAndTheMusicOnesAreDeprecated) {
    tarn::test::AudioGame audio;
    ASSERT_TRUE(audio.Load(OneSoundGame(kOptionNewAudio)));
    EXPECT_EQ(CallReal("audio_system"), 1);
    // No sound has index 55, so a legacy builtin that did its work would have something to
    // complain about; under the new system it returns before looking.
    EXPECT_EQ(CallBuiltinNamed("sound_play", {MakeReal(55)}).Kind(), VALUE_UNDEFINED) << "no error either";
    EXPECT_EQ(CallBuiltinNamed("sound_isplaying", {MakeReal(0)}).Kind(), VALUE_UNDEFINED);
    // Drops what the load and the calls above wrote, so the list below has to match in full: one
    // line for each deprecated call.
    audio.Game().console.error.Clear();
    CallReal("audio_play_music", {0, 1});
    EXPECT_EQ(CallReal("audio_music_is_playing"), 0);
    EXPECT_EQ(audio.Game().console.error.Lines(),
              (std::vector<std::string>{"audio_play_music :: deprecated function\n",
                                        "audio_music_is_playing :: deprecated function\n"}));
    EXPECT_EQ(CallReal("audio_group_is_loaded", {0}), 1) << "group 0 is always loaded";
    EXPECT_EQ(CallReal("audio_group_load_progress", {0}), 100);
    // Loading group 0 answers 0, as there is nothing to start: it is reported as loaded, at 100
    // percent.
    EXPECT_EQ(CallReal("audio_group_load", {0}), 0);
}

TEST(AudioBuiltins, TheDebugSwitchesReplaceTheOverlaysFlagWord) {
    tarn::test::AudioGame audio;
    ASSERT_TRUE(audio.Load(OneSoundGame(kOptionNewAudio)));
    // A bit that belongs to neither switch. It is gone after the next call, which shows that the
    // whole word is assigned and the new flag is not merely added.
    Option_Runner().debugFlags = 2; // the frame-rate line
    CallReal("audio_debug", {1});
    EXPECT_EQ(Option_Runner().debugFlags, 0x10);
    // Any group number from 0 up selects the sync group panel, here in place of the audio panel;
    // -1 turns it off.
    CallReal("audio_sync_group_debug", {3});
    EXPECT_EQ(Option_Runner().debugFlags, 0x20);
    CallReal("audio_sync_group_debug", {-1});
    EXPECT_EQ(Option_Runner().debugFlags, 0);
    CallReal("audio_debug", {1});
    CallReal("audio_debug", {0});
    EXPECT_EQ(Option_Runner().debugFlags, 0);
}

// A drawer that records what the panel draws; every character is 7 pixels wide.
std::vector<std::string> g_drawn;

TEST(AudioBuiltins, ThePanelDrawsOneRowPerPlayingSource) {
    tarn::test::AudioGame audio;
    ASSERT_TRUE(audio.Load(OneSoundGame(kOptionNewAudio)));
    CallReal("audio_play_sound", {0, 0, 0});
    // The handle is kept so that the gain of this one alone can change: its row then shows 32768,
    // which is 0.5 times 65536, between two rows of 65536.
    const double second = CallReal("audio_play_sound", {0, 0, 0});
    CallReal("audio_sound_gain", {second, 0.5, 0});
    CallReal("audio_play_sound", {0, 0, 0});
    CallReal("audio_pause_sound", {CallReal("audio_play_sound", {0, 0, 0})}); // not playing: no row
    // Moves the playing sources on: 100 output frames at 48000 Hz are 100 * 22050 / 48000 = 45.9
    // source frames, shown as the whole number 45, or 2d in hexadecimal.
    audio.Mix(100);
    // A source that plays a queue of two buffers, made on the mixer directly.
    const std::vector<int16_t> samples(400, 0);
    const ALuint queue[2] = {audio.Mixer().Buffer(AL_FORMAT_MONO16, samples, 48000),
                             audio.Mixer().Buffer(AL_FORMAT_MONO16, samples, 48000)};
    // Made after the mix, so its position is still 0 and the play line falls on the left edge of
    // the first box. It belongs to no sound of the game, and its row shows "test" where the others
    // show a file name.
    const ALuint queued = audio.Mixer().Source();
    alSourceQueueBuffers(queued, 2, queue);
    alSourcePlay(queued);
    // Emptied just before the overlay runs, because the list is global and the comparison below
    // covers all of it, in drawing order.
    g_drawn.clear();
    AudioDebugDrawer drawer;
    // A fixed width makes the columns predictable: 21 pixels are 3 characters, 35 are 5 and 56 are
    // 8, the length of the hexadecimal position.
    drawer.textWidth = [](const char* text) { return 7.0f * static_cast<float>(std::string(text).size()); };
    // The usual colours are left out of the record and any other pair adds " ?". A change of
    // colour therefore fails the comparison, and the labels inside the queue's boxes are expected
    // to carry the mark.
    drawer.drawTextOutlined = [](float x, float y, uint32_t outline, uint32_t colour, const char* text) {
        g_drawn.push_back(std::to_string(int(x)) + "," + std::to_string(int(y)) + " " + text +
                          (outline == 0x0FF00000 && colour == 0xFFFFFFFF ? "" : " ?"));
    };
    // The rectangle's colour is not recorded, so the test fixes only its place and size.
    drawer.drawRect = [](float x, float y, float w, float h, uint32_t) {
        g_drawn.push_back("rect " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " +
                          std::to_string(int(w)) + "x" + std::to_string(int(h)));
    };
    AudioDebugOverlay(drawer);
    // Columns at 10, 10 + 21, 10 + 42, 10 + 63, 10 + 84, 10 + 84 + 35 and 10 + 84 + 35 + 56; each
    // source is 45 frames in (100 output frames at the step of 22050 Hz on 48000 Hz).
    const std::vector<std::string> expected = {
        "10,100 Audio Debug!", "10,114 Active Sources",
        "10,128 1", "31,128 1", "52,128 0", "73,128 0", "94,128 65536", "129,128 beep.wav  ", "185,128 0000002d",
        "10,142 2", "31,142 1", "52,142 0", "73,142 0", "94,142 32768", "129,142 beep.wav  ", "185,142 0000002d",
        "10,156 3", "31,156 1", "52,156 0", "73,156 0", "94,156 65536", "129,156 beep.wav  ", "185,156 0000002d",
        // The queue: a box per buffer from 10 + 84 + 35 + 112, 105 apart, and the play position's line.
        "10,170 129", "31,170 2", "52,170 0", "73,170 2", "94,170 65536", "129,170 test      ", "185,170 00000000",
        "rect 241,170 100x14", "281,170 2 ?", "rect 241,170 1x14", "rect 346,170 100x14", "386,170 3 ?"};
    EXPECT_EQ(g_drawn, expected);
}
} // namespace
