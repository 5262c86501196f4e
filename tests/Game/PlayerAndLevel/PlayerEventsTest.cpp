// oPlayer's alarms, coins, gamepad event and draw on the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/AchievementFake.h"
#include "Game/support/FrameCompare.h"
#include "Game/support/Music.h"
#include "support/BuiltinCall.h"

namespace tarn::test {
namespace {
using namespace game;

// The plain double, for the vector and for EXPECT_NEAR.
double Alpha(Inst player) {
    return player[image_alpha].Get().raw().real;
}

// As an enemy hurts it: alarm 2 ends the hurt state, alarm 3 blinks until then.
TEST(PlayerEvents, AHurtPlayerBlinksUntilTheHurtEnds) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst player = play.First(obj::oPlayer);
    global[tocouInimigo] = 1;
    // An alarm set to n runs in the nth step from here. Alarm 2 therefore ends the hurt state in
    // step 120, and alarm 3, set to 1, starts the blinking in the very first step.
    player[b::alarm][2] = 120;
    player[b::alarm][3] = 1;
    std::vector<double> alphas;
    for (int step = 1; step <= 130; ++step) {
        play.Frames(1);
        alphas.push_back(Alpha(player));
    }
    for (int step = 1; step <= 120; ++step) {
        // The alpha changes every six steps, starting dim: steps 1 to 6 give (step - 1) / 6 = 0
        // and 0.3, steps 7 to 12 give 1 and full alpha. Steps 115 to 120 give 19, so the last
        // stretch of the hurt is a full one.
        const bool dim = ((step - 1) / 6) % 2 == 0;
        EXPECT_NEAR(alphas[step - 1], dim ? 0.3 : 1, 1e-6) << "step " << step;
    }
    EXPECT_EQ(global[tocouInimigo], 0);
    for (int step = 121; step <= 130; ++step)
        EXPECT_EQ(alphas[step - 1], 1) << "step " << step;
    // Alarm 3 falls due once more in step 121, after alarm 2 has cleared tocouInimigo in step 120.
    // That run has to leave the alpha at 1 and the alarm unset, or the player would go on
    // blinking.
    EXPECT_EQ(player[b::alarm][3], -1) << "not re-armed once the hurt has ended";
}

TEST(PlayerEvents, TheOtherAlarms) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst player = play.First(obj::oPlayer);
    EXPECT_EQ(player[podeSair], 0);
    // Set to 2, this alarm has not run after one frame and has after two, which is when podeSair
    // changes. Alarms 0 and 1 run in the first step, and of them the test asks only that no error
    // is raised.
    player[b::alarm][4] = 2;
    player[b::alarm][0] = 1;
    player[b::alarm][1] = 1; // scr_death: the room starts again (DeathScriptTest.cpp)
    play.Frames(1);
    EXPECT_EQ(player[podeSair], 0);
    play.Frames(1);
    EXPECT_EQ(player[podeSair], 1);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// A coin put where the player stands, as if the player ran into it.
Inst CoinOnThePlayer(Play& play) {
    const Inst player = play.First(obj::oPlayer);
    // The collision comes in the next step, not here, so a caller can still clear the call log or
    // count instances between the two.
    return play.Create(obj::oMoeda, player[x].AsReal().raw(), player[y].AsReal().raw());
}

TEST(PlayerEvents, ACoinCountsOnceAndTurnsIntoItsPoints) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "music paused" : "music playing");
        Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
        if (paused) { ASSERT_TRUE(PauseMusicForGood(play, snd::xFase)); }
        const Inst coin = CoinOnThePlayer(play);
        const Value coinX = coin[x].Get(), coinY = coin[y].Get(); // its "+1" rises from the first draw
        // Counted beforehand, so that the check below does not depend on what the room already
        // holds.
        const int effects = play.Count(obj::oPegaMoeda);
        play.ForgetCalls();
        play.Frames(1);
        EXPECT_EQ(global[moedas], 1);
        // Depth -11 lies in front of the player's -1, so the points are drawn over the player.
        EXPECT_EQ(coin[depth], -11);
        // Losing the sprite is what keeps the coin from being counted again: the instance lives on
        // to show its points, but has no shape left to collide with.
        EXPECT_EQ(coin[sprite_index], -1);
        EXPECT_EQ(coin[mostraPontos], 1);
        // Collisions are handled after the alarms of a step, so the new alarm still reads its full
        // 60 at the end of this frame.
        EXPECT_EQ(coin[b::alarm][0], 60);
        EXPECT_EQ(play.Count(obj::oPegaMoeda), effects + 1);
        const Inst effect = play.All(obj::oPegaMoeda).back();
        EXPECT_EQ(effect[x], coinX);
        EXPECT_EQ(effect[y], coinY);
        EXPECT_EQ(play.SoundsPlayed(), paused ? std::vector<int>{} : std::vector<int>{snd::xCoin.index});
        for (const BuiltinCallRecord& call : play.CallsOf("audio_play_sound")) {
            EXPECT_EQ(call.args[1], 0) << "priority";
            EXPECT_EQ(call.args[2], 0) << "no loop";
        }
        // The player has not moved away, so a coin that still had its shape would be counted in
        // each of these steps.
        play.Frames(5);
        EXPECT_EQ(global[moedas], 1) << "a coin without a sprite collides no more";
    }
}

// Both coins lie on the same spot, so one step brings two collisions. Each must add its own coin
// and play its own sound, even though the sound is the same.
TEST(PlayerEvents, TwoCoinsInOneStepCountTwo) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    CoinOnThePlayer(play);
    CoinOnThePlayer(play);
    play.ForgetCalls();
    play.Frames(1);
    EXPECT_EQ(global[moedas], 2);
    EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xCoin.index, snd::xCoin.index}));
}

TEST(PlayerEvents, DuringARoomChangeACoinIsNotTaken) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst transition = play.Create(obj::oTransicao, 0, 0);
    const Inst coin = CoinOnThePlayer(play);
    play.ForgetCalls(); // the room's music aside
    play.Frames(3);
    EXPECT_EQ(global[moedas], 0);
    // A refused coin is left untouched. As it keeps its sprite, the overlap is met again in the
    // next step, and that is how it can be taken once the transition is gone.
    EXPECT_EQ(coin[sprite_index], spr::sMoeda.index);
    EXPECT_TRUE(play.SoundsPlayed().empty());
    play.As(transition, [] { fn::instance_destroy(); });
    play.Frames(1);
    EXPECT_EQ(global[moedas], 1) << "taken once the room change is over, if still touched";
}

TEST(PlayerEvents, WithoutDetailsACoinMakesNoEffect) {
    // The change is made in the set-up's last part, so it replaces the value the start-up globals
    // gave.
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals({.then = [] { global[detalhes] = 0; }})});
    const int effects = play.Count(obj::oPegaMoeda);
    const Inst coin = CoinOnThePlayer(play);
    play.Frames(1);
    EXPECT_EQ(global[moedas], 1);
    EXPECT_EQ(play.Count(obj::oPegaMoeda), effects);
    EXPECT_EQ(coin[mostraPontos], 1);
}

// The achievement service is absent here: every answer is -1, so a reached threshold is set again
// on every coin.
TEST(PlayerEvents, TheCoinAchievementsAreAskedOnEveryCoinPastTheirCount) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    // Starting at 98 covers both sides of the first threshold: coin 99 asks nothing, 100 asks and
    // sets, and 101 does both again.
    global[moedas] = 98;
    const auto asked = [&play](const char* builtin) {
        std::vector<std::string> names;
        for (const BuiltinCallRecord& call : play.CallsOf(builtin)) names.push_back(call.args[0].Text());
        return names;
    };
    for (int coin = 99; coin <= 101; ++coin) {
        // Cleared for each coin, so that the lists hold the calls of that coin alone.
        play.ForgetCalls();
        CoinOnThePlayer(play);
        play.Frames(1);
        EXPECT_EQ(global[moedas], coin);
        const std::vector<std::string> expected = coin >= 100 ? std::vector<std::string>{"Coins100"} : std::vector<std::string>{};
        EXPECT_EQ(asked("steam_get_achievement"), expected) << coin;
        EXPECT_EQ(asked("steam_set_achievement"), expected) << coin;
    }
    // The next coin makes 10000 and reaches all four thresholds at once. Each is tested as reached
    // or passed, not as met exactly, so the lower three are set again too, in rising order.
    global[moedas] = 9999;
    play.ForgetCalls();
    CoinOnThePlayer(play);
    play.Frames(1);
    EXPECT_EQ(asked("steam_set_achievement"),
              (std::vector<std::string>{"Coins100", "Coins1000", "Coins5000", "Coins10000"}));
}

TEST(PlayerEvents, TheHundredCoinAchievementIsSetOnceAndAskedOnEveryCoin) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    AchievementFake steam({.locked = {"Coins100", "Coins1000"}});
    global[moedas] = 98;
    for (int coin = 99; coin <= 102; ++coin) {
        CoinOnThePlayer(play);
        play.Frames(1);
    }
    // Coin 99 leaves no entry, 100 asks and sets, and 101 and 102 find the achievement unlocked
    // and only ask. Coins1000 is locked but not reached, so it must not even be asked for.
    EXPECT_EQ(steam.Log(), (std::vector<std::string>{"get Coins100", "set Coins100", "get Coins100", "get Coins100"}));
    EXPECT_TRUE(steam.Unlocked("Coins100"));
}

TEST(PlayerEvents, AGamepadFoundIsTunedAndLostIsOnlyTold) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const int first = play.ConnectPad();
    play.Frames(2);
    // The first pad has been reported by now. Searching only the text after this mark keeps its
    // report out of the second pad's checks.
    const size_t before = play.Output().size();
    const int second = play.ConnectPad();
    play.Frames(2);
    std::string told = play.Output().substr(before);
    EXPECT_NE(told.find("Event = gamepad discovered\nPad = 1\n"), std::string::npos) << told;
    EXPECT_EQ(CallReal("gamepad_get_axis_deadzone", {1}), 0.5);
    EXPECT_NEAR(CallReal("gamepad_get_button_threshold", {1}), 0.1, 1e-6);
    EXPECT_EQ(play.First(obj::oPlayer)[pad], 0) << "the player's own pad stays";
    const size_t found = play.Output().size();
    // Finding the second pad made the same tuning calls, so they are cleared before the loss is
    // checked for making none.
    play.ForgetCalls();
    play.DisconnectPad(second);
    play.Frames(2);
    told = play.Output().substr(found);
    EXPECT_NE(told.find("Event = gamepad lost\nPad = 1\n"), std::string::npos) << told;
    EXPECT_TRUE(play.CallsOf("gamepad_set_axis_deadzone").empty());
    EXPECT_TRUE(play.CallsOf("gamepad_set_button_threshold").empty());
    play.DisconnectPad(first);
}

TEST(PlayerEvents, AGamepadFoundWhileDetectionIsOffIsLeftAlone) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    play.First(obj::oPlayer)[ligaDetectaControle] = 0;
    play.First(obj::oScreenResize)[ligaDetectaControle] = 0; // the level's other carriers set up
    play.First(obj::oPause)[ligaDetectaControle] = 0;
    const size_t before = play.Output().size();
    play.ForgetCalls();
    play.ConnectPad();
    play.Frames(2);
    EXPECT_EQ(play.Output().find("Event = ", before), std::string::npos);
    EXPECT_TRUE(play.CallsOf("gamepad_set_axis_deadzone").empty());
    // The event's data is not even looked up, so the switch has to be tested before the map is
    // read.
    EXPECT_TRUE(play.CallsOf("ds_map_find_value").empty());
}

// Other objects draw themselves too (the enemies, the checkpoints): what counts is the call the
// player's own Draw makes, the first after its run starts.
TEST(PlayerEvents, ThePlayerDrawsItselfInEveryFrame) {
    // The callback is handed to the constructor of the very Play whose log it reads, so it goes
    // through this pointer, which is usable only from the assignment below.
    const Play* running = nullptr;
    std::vector<size_t> starts; // the call log's length as each run of the player's Draw starts
    Play play({.room = rm::room_level0,
               .setUp = StartUpGlobals(),
               .watch = {"tsl_Object_oPlayer_Draw_0"},
               .onWatchedRun = [&](const std::string&, Inst) { starts.push_back(running->Calls().size()); }});
    running = &play;
    play.ForgetCalls();
    // Cleared together with the call log: the entries are positions in that log and mean nothing
    // once it has been emptied.
    starts.clear();
    const int first = play.FrameCount() + 1; // the frame the next Frames runs first
    play.Frames(5);
    std::vector<int> frames;
    for (const size_t start : starts) {
        // A start is the log's length when the run begins, hence the index of the first call made
        // from then on. If nothing was logged afterwards, that index would lie past the end.
        ASSERT_LT(start, play.Calls().size());
        EXPECT_EQ(play.Calls()[start].name, "draw_self");
        frames.push_back(play.Calls()[start].frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{first, first + 1, first + 2, first + 3, first + 4}));
    for (const CodeRunRecord& run : play.Runs()) EXPECT_EQ(run.self, play.First(obj::oPlayer).Id());
}

// The player drawn as it is: its sprite where it stands in the view, at its alpha.
TEST(PlayerEvents, ThePlayerIsSeenWhereItStandsAtItsAlpha) {
    Play play({.room = rm::room_level0, .pixels = true, .setUp = StartUpGlobals()});
    const Inst player = play.First(obj::oPlayer);
    // With the animation running, two pictures could show different frames of the sprite, and
    // their difference would no longer come from the alpha alone.
    player[image_speed] = 0; // one frame of the sprite in every picture
    play.As(Inst(), [] {     // and of the coins beside it
        for (Inst coin : With(obj::oMoeda)) coin[image_speed] = 0;
    });
    play.Frames(2);
    int width = 0, height = 0;
    const auto frameAt = [&](double alpha) {
        player[image_alpha] = alpha;
        return play.Screenshot(width, height);
    };
    // The picture at alpha 0 is the background without the player; the other two are measured
    // against it.
    const std::vector<uint32_t> opaque = frameAt(1), faint = frameAt(0.3), none = frameAt(0);
    KeepFrame(opaque, width, height, "level0-player");
    KeepFrame(faint, width, height, "level0-player-faint");
    // Room coordinates less the view's corner give the position in the picture, taking one pixel
    // for each room unit.
    const int screenX = Trunc(player[x] - Eval(play, [] { return global[view_xview][0].Get(); }));
    const int screenY = Trunc(player[y] - Eval(play, [] { return global[view_yview][0].Get(); }));
    // Other things of the room animate; the player's own square of the picture is what counts.
    const Window around{screenX - 96, screenY - 96, screenX + 96, screenY + 96};
    const Difference drawn = Compare(opaque, none, width, around);
    // This has to stop the test when it fails, since the difference found here is the divisor of
    // the share below.
    ASSERT_GT(drawn.count, 200) << "the sprite shows";
    // The changed area must enclose the player's position, so a sprite drawn elsewhere in the
    // window fails even if it has the right size.
    EXPECT_LE(drawn.left, screenX);
    EXPECT_GE(drawn.right, screenX);
    EXPECT_LE(drawn.top, screenY);
    EXPECT_GE(drawn.bottom, screenY);
    EXPECT_LT(drawn.right - drawn.left, 96) << "the sprite's own size";
    EXPECT_LT(drawn.bottom - drawn.top, 96);
    // Blending is linear: a channel of 200 over a background of 100 shows 130 at alpha 0.3, which
    // is 30 of the 100 it changes by when opaque. Summed over the window, the ratio is the alpha
    // itself, and the tolerance leaves room for rounding and for whatever else moves nearby.
    const double share = Compare(faint, none, width, around).total / drawn.total;
    EXPECT_NEAR(share, 0.3, 0.05) << "the faint frame is 0.3 of the way";
}

} // namespace
} // namespace tarn::test
