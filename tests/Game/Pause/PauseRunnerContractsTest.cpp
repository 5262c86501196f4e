// What the pause relies on of the runner, once each, in a level room of the real game.win: the
// deactivation of all but the caller, the virtual keys' slots and their end with the room,
// steam_get_achievement while Steam is off, and the length of a 500 ms gain fade.
#include <gtest/gtest.h>

#include "Game/Pause/PausePlay.h"
#include "support/BuiltinCall.h"

namespace tarn::test {
namespace {
using namespace game;

TEST(PauseRunnerContracts, DeactivatingAllSparesTheCallerAndSleepersRunNothing) {
    PlayOptions options = PausableLevel();
    options.watch = {"tsl_Object_oPlayer_Step_0", "tsl_Object_oPlayer_Draw_0"};
    Play play(options);
    play.Frames(1);
    const Inst tempo = play.Create(obj::oTempo, 0, 0); // persistent
    const int tempoId = tempo.Id();
    play.As(Pause(play), [] { fn::instance_deactivate_all(true); });
    EXPECT_EQ(Eval(play, [] { return fn::instance_number(all); }), 1);
    EXPECT_TRUE(play.IsActive(Pause(play)));
    const size_t runs = play.Runs().size();
    play.Frames(3);
    EXPECT_EQ(play.Runs().size(), runs) << "no Step, no Draw";
    EXPECT_FALSE(play.IsActive(tempo));

    play.Goto(rm::room_map1);
    play.Frames(1);
    EXPECT_TRUE(play.Deactivated().empty()) << "nothing asleep is carried into the next room";
    EXPECT_EQ(play.Count(obj::oPlayer), 0);
    for (const Inst carried : play.All(obj::oTempo)) EXPECT_NE(carried.Id(), tempoId) << "a persistent one asleep neither";
}

TEST(PauseRunnerContracts, VirtualKeysTakeTheFreeSlotsAndEndWithTheRoom) {
    Play play(PausableLevel());
    std::vector<double> handles;
    play.As(Inst(), [&handles] {
        for (int k = 0; k < 123; ++k) handles.push_back(Number(fn::virtual_key_add(0, 0, 1, 1, 'Z')));
    });
    EXPECT_EQ(handles.front(), 7) << "after the pause's six";
    EXPECT_EQ(handles[121], 128);
    EXPECT_EQ(handles.back(), -1) << "every slot taken";
    play.Goto(rm::room_title);
    EXPECT_EQ(Eval(play, [] { return fn::virtual_key_add(0, 0, 1, 1, 'Z'); }), 1) << "all gone at room end";
    EXPECT_EQ(Eval(play, [] { return fn::steam_get_achievement("NovicePlayer"); }), -1) << "Steam is off";
}

TEST(PauseRunnerContracts, AFadeOf500msTakes31AudioUpdates) {
    Play play(PausableLevel());
    play.Frames(1);
    play.As(Inst(), [] { fn::audio_sound_gain(global[musica], 0.3, 500); });
    std::vector<double> gains;
    for (int frame = 1; frame <= 32; ++frame) {
        play.Frames(1);
        gains.push_back(CallNamed("audio_sound_get_gain", {static_cast<double>(snd::xFase.index)})->real);
    }
    EXPECT_GT(gains[29], 0.3 + 1e-6) << "still moving after 30";
    EXPECT_NEAR(gains[30], 0.3, 1e-6) << "there after 31";
    EXPECT_NEAR(gains[31], 0.3, 1e-6);
}

} // namespace
} // namespace tarn::test
