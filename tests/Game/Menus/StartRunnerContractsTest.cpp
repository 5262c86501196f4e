// What the start of the game takes from the runner, each checked once on the real game: alarm and
// mouse events before the Step of their step; a gamepad slot's first settings, the connection
// events' map and their new announcement after a restart; audio_stop_all's late stop, the steps of
// a fade and the name of no sound; and an ini session that only reads writes no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::Play;

constexpr const char* kAlarm = "tsl_Object_oInit_Alarm_0";
constexpr const char* kPress = "tsl_Object_oInit_Mouse_53";
constexpr const char* kStep = "tsl_Object_oInit_Step_0";
constexpr const char* kSystem = "tsl_Object_oInit_Other_75";

// The watched runs of one frame, by name.
std::vector<std::string> RunsIn(const Play& play, int frame) {
    std::vector<std::string> names;
    for (const auto& run : play.Runs())
        if (run.frame == frame) names.push_back(run.name);
    return names;
}

TEST(StartRunnerContracts, AlarmAndMouseEventsRunBeforeTheStepOfTheirStep) {
    Play play({.watch = {kAlarm, kPress, kStep}});
    play.First(obj::oInit)[b::alarm][0] = 1;
    play.MouseButton(1, true);
    play.Frames(1);
    EXPECT_EQ(RunsIn(play, 1), (std::vector<std::string>{kAlarm, kPress, kStep}));
}

// Slot 1 as the runner makes it, a connection and a loss each announced with their map, and after
// a restart the connected pad announced again.
TEST(StartRunnerContracts, PadSlotsStartUntunedAndConnectionsAreAnnounced) {
    std::vector<std::string> announced;
    Play play({.watch = {kSystem}, .onWatchedRun = [&announced](const std::string&, Inst) {
                   const Value type = fn::ds_map_find_value(global[async_load], "event_type");
                   const Value slot = fn::ds_map_find_value(global[async_load], "pad_index");
                   announced.push_back(std::string(type.Text() ? type.Text() : "?") + " " +
                                       std::to_string(Trunc(slot)));
               }});
    EXPECT_EQ(CallReal("gamepad_get_axis_deadzone", {1}), 0);
    EXPECT_EQ(CallReal("gamepad_get_button_threshold", {1}), 0.5);
    const int first = play.ConnectPad();
    play.Frames(2);
    play.First(obj::oInit)[ligaDetectaControle] = 0;
    const int second = play.ConnectPad();
    play.Frames(2);
    EXPECT_EQ(CallReal("gamepad_get_axis_deadzone", {1}), 0) << "a new slot, left untuned";
    EXPECT_EQ(CallReal("gamepad_get_button_threshold", {1}), 0.5);
    play.DisconnectPad(second);
    play.Frames(2);
    EXPECT_EQ(announced, (std::vector<std::string>{"gamepad discovered 0", "gamepad discovered 1", "gamepad lost 1"}));

    announced.clear();
    play.As(Inst(), [] { tarn::test::CallBuiltinReals("game_restart"); });
    play.Frames(3);
    EXPECT_EQ(play.Room(), rm::room_intro.index);
    EXPECT_EQ(announced, (std::vector<std::string>{"gamepad discovered 0"}));
    play.DisconnectPad(first);
}

// A sound held in memory, so that its voice answers at once.
constexpr SoundId kSound = snd::xJump;

TEST(StartRunnerContracts, AStopAllEndsAVoiceAtTheSecondUpdateAndAFadeTakesItsFrames) {
    Play play({.room = rm::room_difficulty});
    const auto playing = [] { return CallReal("audio_is_playing", {static_cast<double>(kSound.index)}) == 1; };
    const auto gain = [] { return CallReal("audio_sound_get_gain", {static_cast<double>(kSound.index)}); };
    play.As(Inst(), [] { fn::audio_play_sound(kSound, 1, true); });
    play.Frames(1);
    play.As(Inst(), [] { fn::audio_stop_all(); });
    EXPECT_TRUE(playing());
    play.Frames(1);
    EXPECT_TRUE(playing()) << "after the first update";
    play.Frames(1);
    EXPECT_FALSE(playing()) << "after the second";

    // 1000 ms at 60 steps a second: 1000 / (1000 / 60) = 1000 / 16 = 62 updates.
    play.As(Inst(), [] { fn::audio_sound_gain(kSound, 0, 1000); });
    play.Frames(61);
    EXPECT_NEAR(gain(), 1.0 / 62, 1e-5);
    play.Frames(1);
    EXPECT_NEAR(gain(), 0, 1e-5);
    const double last = gain();
    play.Frames(1);
    EXPECT_EQ(gain(), last) << "the fade is over";

    for (const double none : {-1.0, 9999.0})
        EXPECT_EQ(CallNamed("audio_get_name", {none}).Text(), "<undefined>") << none;
    EXPECT_EQ(CallNamed("audio_get_name", {snd::xMusic.index}).Text(), "xMusic");
}

TEST(StartRunnerContracts, AnIniSessionThatOnlyReadsLeavesNoFile) {
    Play play;
    play.As(Inst(), [] {
        fn::ini_open("SaveGame.sav");
        fn::ini_read_string("preferencias", "idiomaSelecionado", "false");
        fn::ini_read_real("preferencias", "sons", 1);
        fn::ini_close();
    });
    EXPECT_FALSE(std::filesystem::exists(play.SaveFolder() + "SaveGame.sav"));
    EXPECT_TRUE(!std::filesystem::exists(play.SaveFolder()) || std::filesystem::is_empty(play.SaveFolder()));
}

} // namespace
