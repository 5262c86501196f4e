// The last section of oPlayer's Step: a fall out of the bottom of the room or a touch of lava ends
// the life once, with its saves, the fade of the music and the jingle, and scr_death due seven
// seconds later. The player is put where it dies (below the room, in lava).
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"
#include "Game/PlayerAndLevel/PlayerStep.h"
#include "Game/support/Music.h"

namespace tarn::test {
namespace {
using namespace game;

// Over the lava in the gap of room_level10's floor (x 448 to 511, the lava's top at y 704).
constexpr double kInTheGapX = 480, kInTheGapY = 690;

const std::string kNormalSave = "[preferencias]\r\ndificuldade=\"normal\"\r\n[equipado]\r\nhearts=\"2.000000\"\r\n"
                                "[Tempo]\r\nSegundos=\"40.000000\"\r\nMinutos=\"6.000000\"\r\nHoras=\"1.000000\"\r\n"
                                "Total=\"4000.000000\"\r\n";

// The section run on its own, as the player, for the exact position it is given.
bool DiesAt(Play& play, double x, double y) {
    play.As(Inst(), [] { global[tocaDead] = 1; });
    PutPlayer(play, x, y);
    const Inst player = play.First(obj::oPlayer);
    play.As(player, [player] { player::StepDeathAndPlayTime(player); });
    return !global[tocaDead];
}

TEST(PlayerDeath, LavaEndsTheLifeUnderTheFadeAndTheJingle) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "music paused" : "music playing");
        Play play({.room = rm::room_level10, .saveFile = kNormalSave, .setUp = StartUpGlobals({.music = snd::xFase6})});
        RemoveEnemies(play);
        if (paused) {
            ASSERT_TRUE(PauseMusicForGood(play, snd::xFase6));
        }
        play.Frames(30);
        const Inst player = play.First(obj::oPlayer), clock = play.First(obj::oClock);
        EXPECT_EQ(global[lives], 2);
        PutPlayer(play, kInTheGapX, kInTheGapY);
        play.ForgetCalls();
        play.Frames(1);
        EXPECT_EQ(play.Ini("equipado", "hearts"), "\"0.000000\"");
        EXPECT_EQ(global[lives], 0);
        EXPECT_EQ(global[perdeu], 1);
        EXPECT_EQ(global[tocaDead], 0);
        EXPECT_EQ(global[contaTempo], 0);
        EXPECT_EQ(global[controles], 0);
        EXPECT_EQ(player[move], 0);
        EXPECT_EQ(player[b::alarm][1], 420);
        std::vector<std::string> sounds;
        for (const BuiltinCallRecord& call : play.Calls()) {
            if (call.name == "audio_sound_gain")
                sounds.push_back("gain " + std::to_string(Trunc(call.args[0])) + " " + std::to_string(Trunc(call.args[1])) +
                                 " " + std::to_string(Trunc(call.args[2])));
            if (call.name == "audio_play_sound")
                sounds.push_back("play " + std::to_string(Trunc(call.args[0])) + " " + std::to_string(Trunc(call.args[1])) +
                                 " " + std::to_string(Trunc(call.args[2])));
        }
        const std::string fade = "gain " + std::to_string(snd::xFase6.index) + " 0 1000";
        const std::string jingle = "play " + std::to_string(snd::xGameOver.index) + " 0 0";
        EXPECT_EQ(sounds, paused ? std::vector<std::string>{} : (std::vector<std::string>{fade, jingle}));
        EXPECT_EQ(play.Ini("Tempo", "Segundos"), "\"" + std::to_string(Trunc(clock[seconds])) + ".000000\"");
        EXPECT_EQ(play.Ini("Tempo", "Minutos"), "\"6.000000\"");
        EXPECT_EQ(play.Ini("Tempo", "Horas"), "\"1.000000\"");
        EXPECT_EQ(play.Ini("Tempo", "Total"), "\"" + std::to_string(Trunc(clock[totalTime])) + ".000000\"");
        EXPECT_EQ(clock[totalTime], 4000) << "the clock had not ticked yet in 31 steps";
        // Afterwards: no second death, the clock stands, and no key moves the player.
        const Value standsAt = player[x];
        play.ForgetCalls();
        play.Hold(VK_RIGHT);
        play.Frames(90);
        play.Release(VK_RIGHT);
        EXPECT_TRUE(play.CallsOf("audio_play_sound").empty());
        EXPECT_TRUE(CallSteps(play, {"ini_write_real"}).empty());
        EXPECT_EQ(clock[totalTime], 4000);
        EXPECT_EQ(player[x], standsAt);
        EXPECT_EQ(player[b::alarm][1], 330);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// room_level0 is 768 high and every player sprite 96: the player dies below 864, within the
// comparison's epsilon.
TEST(PlayerDeath, AFallIsDeathOnlyPastTheRoomAndTheSpriteHeight) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    const struct {
        double y;
        bool dies;
    } cases[] = {{864, false}, {864 + 1e-11, false}, {864.001, true}, {865, true}, {-5000, false}};
    for (const auto& c : cases) EXPECT_EQ(DiesAt(play, 112, c.y), c.dies) << c.y;
}

TEST(PlayerDeath, APlayerBelowTheRoomDiesInItsStep) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    PutPlayer(play, 112, 865);
    play.Frames(1);
    EXPECT_EQ(global[perdeu], 1);
    EXPECT_EQ(play.First(obj::oPlayer)[b::alarm][1], 420);
}

// The room-change overlay holds the death off; it comes in the first step after the overlay.
TEST(PlayerDeath, NoDeathWhileAnOverlayRuns) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    const Inst overlay = play.Create(obj::oTransicao, 0, 0);
    PutPlayer(play, 112, 900);
    play.Frames(5);
    EXPECT_EQ(global[tocaDead], 1);
    EXPECT_EQ(global[lives], 2);
    EXPECT_EQ(play.Ini("equipado", "hearts"), "");
    play.As(overlay, [] { fn::instance_destroy(); });
    play.Frames(1);
    EXPECT_EQ(global[tocaDead], 0);
    EXPECT_EQ(global[perdeu], 1);
}

// Below the room and in lava in one step: the fall runs the whole death, the lava only writes the
// hearts again.
TEST(PlayerDeath, LavaBelowTheRoomDiesOnce) {
    Play play({.room = rm::room_level0, .saveFile = kNormalSave, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    play.Create(obj::oLava, 112 - 32, 900 - 32);
    PutPlayer(play, 112, 900);
    play.ForgetCalls();
    play.Frames(1);
    EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xGameOver.index});
    EXPECT_EQ(play.CallsOf("audio_sound_gain").size(), 1u);
    EXPECT_EQ(play.First(obj::oPlayer)[b::alarm][1], 420);
    EXPECT_EQ(CallSteps(play, {"ini_open", "ini_write_real", "ini_close"}),
              (std::vector<std::string>{"ini_open SaveGame.sav", "ini_write_real equipado hearts", "ini_close",
                                        "ini_open SaveGame.sav", "ini_write_real Tempo Segundos",
                                        "ini_write_real Tempo Minutos", "ini_write_real Tempo Horas",
                                        "ini_write_real Tempo Total", "ini_close", "ini_open SaveGame.sav",
                                        "ini_write_real equipado hearts", "ini_close"}));
    EXPECT_EQ(play.CallsOf("steam_get_achievement").size(), 1u) << "NovicePlayer, asked once";
}

// The lava is looked for under the player's shape (34 to 61 across, 32 to 95 down, of the 96-pixel
// sprite with its origin at (48, 64)) moved a pixel right and down, then a pixel left and up: a
// 64-pixel block just below the moved-down shape, or just above the moved-up one, still kills.
TEST(PlayerDeath, LavaUnderEitherMovedShapeKills) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    constexpr double px = 1600, py = 300; // in the open sky
    const struct {
        double lavaX, lavaY;
        bool dies;
    } cases[] = {
        {px - 32, py + 32, true},   // its top row is the moved-down shape's bottom row
        {px - 32, py + 33, false},  // a row lower
        {px - 32, py - 96, true},   // its bottom row is the moved-up shape's top row
        {px - 32, py - 97, false},  // a row higher
        {px + 14, py, true},        // its left column is the moved-right shape's right column
        {px + 15, py, false},       // a column further
        {px - 78, py, true},        // its right column is the moved-left shape's left column
        {px - 79, py, false},       // a column further
    };
    for (const auto& c : cases) {
        const Inst lava = play.Create(obj::oLava, c.lavaX, c.lavaY);
        EXPECT_EQ(DiesAt(play, px, py), c.dies) << c.lavaX - px << ", " << c.lavaY - py;
        play.As(lava, [] { fn::instance_destroy(); });
        play.Frames(1); // the destroyed block is gone after the phase
    }
}

} // namespace
} // namespace tarn::test
