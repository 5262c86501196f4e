// The three special coins of a level: taken once for good, saved at once, gone on later visits.
#include <gtest/gtest.h>

#include "Game/Enemies/EnemyPlay.h"
#include "Game/PlayerAndLevel/LevelPlay.h"

namespace tarn::test {
namespace {
using namespace game;

// room_level0's second special coin, and the player's place under it on the floor.
constexpr double kSecondX = 1744, kSecondY = 400, kUnderY = 448;

// Four special coins taken in earlier levels.
const std::string kFourTaken = "[desbloqueaveis]\r\nTotalMoedaEspecial=\"4.000000\"\r\n";

// Follows one coin from the pickup to the next visit. The save starts with a total of 4, so one
// coin must give 5 both in the global and in the file, and a total counted from nothing would show
// as 1.
TEST(TreasureCoins, TakenOnceSavedAndGoneOnTheNextVisit) {
    Play play({.room = rm::room_level0, .saveFile = kFourTaken, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    ASSERT_EQ(play.Count(obj::oMoedaEspecialSegunda), 1);
    const Inst coin = play.First(obj::oMoedaEspecialSegunda);
    EXPECT_EQ(coin[x], kSecondX);
    EXPECT_EQ(coin[y], kSecondY);
    EXPECT_EQ(coin[image_speed], 0.5);
    // Leaves the log with the pickup's own calls, which the sound and ini_open counts below rely
    // on.
    play.ForgetCalls();
    // One frame is enough for the pickup, with the player held 48 pixels below the coin's position
    // (448 - 400).
    FramesHoldingPlayer(play, 1, kSecondX, kUnderY);
    EXPECT_EQ(play.Count(obj::oMoedaEspecialSegunda), 0);
    EXPECT_EQ(global[moedaEspecial], 5);
    EXPECT_EQ(play.Ini("room_level0", "SegundaMoedaEspecial"), "\"1.000000\"");
    EXPECT_EQ(play.Ini("desbloqueaveis", "TotalMoedaEspecial"), "\"5.000000\"");
    // The first coin's key stays absent, so a pickup marks no coin but its own.
    EXPECT_EQ(play.Ini("room_level0", "PrimeiraMoedaEspecial"), "");
    EXPECT_EQ(play.First(obj::oScreenResize)[pegouMoeda][1], 1) << "made by the pickup where the controller had none";
    EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xSpecialCoin.index}));
    // The coin's key and the new total are both saved within a single opening of the file.
    EXPECT_EQ(play.CallsOf("ini_open").size(), 1u) << "one bracket";
    ASSERT_EQ(play.Count(obj::oPegaMoedaEspecial), 1);
    const Inst sparkle = play.First(obj::oPegaMoedaEspecial);
    // The sparkle stands where the coin was, not at the player's height of 448.
    EXPECT_EQ(sparkle[x], kSecondX);
    EXPECT_EQ(sparkle[y], kSecondY);
    // Pins the sparkle's life to the frame: still there 59 frames after the pickup's frame, gone
    // at the 60th.
    play.Frames(59);
    EXPECT_EQ(play.Count(obj::oPegaMoedaEspecial), 1);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oPegaMoedaEspecial), 0) << "its animation played once";

    // Entering the room again builds its coins anew, so the second one's absence has to come from
    // what was saved.
    play.Goto(rm::room_level0);
    EXPECT_EQ(play.Count(obj::oMoedaEspecialSegunda), 0) << "absent from the first step";
    EXPECT_EQ(play.Count(obj::oMoedaEspecialPrimeira), 1);
    EXPECT_EQ(play.Count(obj::oMoedaEspecialTerceira), 1);
}

// Only a saved 1 removes a coin; each coin reads its own key of its room's section.
TEST(TreasureCoins, WhatTheSaveSaysOfEachCoin) {
    // The numbers are how many of each coin remain. A plain "1" removes a coin just as "1.000000"
    // does, while 2, 0.5 and text leave it in place.
    const struct {
        std::string keys;
        int first, second, third;
    } cases[] = {
        {"SegundaMoedaEspecial=\"2.000000\"\r\n", 1, 1, 1},
        {"PrimeiraMoedaEspecial=\"1.000000\"\r\nTerceiraMoedaEspecial=\"1\"\r\n", 0, 1, 0},
        {"SegundaMoedaEspecial=\"0.5\"\r\nPrimeiraMoedaEspecial=\"text\"\r\n", 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The section of room_level1 marks the second coin as taken in every case, yet that coin
        // remains in room_level0 each time: another room's key has no effect.
        Play play({.room = rm::room_level0,
                   .saveFile = "[room_level1]\r\nSegundaMoedaEspecial=\"1.000000\"\r\n[room_level0]\r\n" + c.keys,
                   .setUp = StartUpGlobals()});
        EXPECT_EQ(play.Count(obj::oMoedaEspecialPrimeira), c.first);
        EXPECT_EQ(play.Count(obj::oMoedaEspecialSegunda), c.second);
        EXPECT_EQ(play.Count(obj::oMoedaEspecialTerceira), c.third);
        // The value that is not a number must raise no error either.
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// One coin is tried twice in the same run, first under a transition overlay and then without it,
// so the overlay alone explains why it was not taken at first.
TEST(TreasureCoins, NothingDuringARoomChangeAndSilentWithoutMusicOrSparkle) {
    Play play({.room = rm::room_level0,
               .setUp = StartUpGlobals({.musicPlaying = false, .then = [] { global[detalhes] = 0; }})});
    RemoveEnemies(play);
    // Kept so that this very overlay can be destroyed later.
    const Inst transition = play.Create(obj::oTransicao, 0, 0);
    // Three frames on the coin, where one is enough for a pickup otherwise.
    FramesHoldingPlayer(play, 3, kSecondX, kUnderY);
    EXPECT_EQ(play.Count(obj::oMoedaEspecialSegunda), 1);
    EXPECT_EQ(global[moedaEspecial], 0);
    // The run starts without a save, so any text here would be a write made during the change.
    EXPECT_EQ(play.SaveText(), "");
    play.As(transition, [] { fn::instance_destroy(); });
    FramesHoldingPlayer(play, 1, kSecondX, kUnderY);
    EXPECT_EQ(play.Count(obj::oMoedaEspecialSegunda), 0) << "taken once the change is over";
    EXPECT_EQ(play.Ini("room_level0", "SegundaMoedaEspecial"), "\"1.000000\"");
    // The pickup still counts and is saved, only without its sound, and with detalhes at 0 without
    // its sparkle.
    EXPECT_TRUE(play.SoundsPlayed().empty());
    EXPECT_EQ(play.Count(obj::oPegaMoedaEspecial), 0);
}

} // namespace
} // namespace tarn::test
