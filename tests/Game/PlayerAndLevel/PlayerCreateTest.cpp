// oPlayer's Create on the real game: what a level starts with from the save file, the highscore
// table and the globals, and where the player stands.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "support/BuiltinCall.h"

namespace tarn::test {
namespace {
using namespace game;

// The number 186 is written out in every query below, so the first check ties it to obj::oPlayer;
// if the index moved, the other lines would be describing a different object.
TEST(PlayerCreate, TheRecordIsTheGamesOwn) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    EXPECT_EQ(obj::oPlayer.index, 186);
    EXPECT_EQ(CallReal("object_get_sprite", {186}), spr::sPlayer.index);
    EXPECT_EQ(CallReal("object_get_mask", {186}), spr::sPlayer.index);
    EXPECT_EQ(CallReal("object_get_depth", {186}), -1);
    EXPECT_EQ(CallReal("object_get_visible", {186}), 1);
    EXPECT_EQ(CallReal("object_get_solid", {186}), 0);
    EXPECT_EQ(CallReal("object_get_persistent", {186}), 0);
}

// No save file is given, so the suit, difficulty, coins and movement values are what Create falls
// back to.
TEST(PlayerCreate, AFirstStartTakesEveryDefaultAndWritesNothing) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const Inst player = play.First(obj::oPlayer);
    ASSERT_TRUE(player);
    EXPECT_EQ(Eval(play, [] { return global[lives].Get(); }), 2) << "lives starts at -1: the maximum";
    EXPECT_EQ(Eval(play, [] { return global[score].Get(); }), 0);
    EXPECT_EQ(global[playerPoweredUp], "power0");
    EXPECT_EQ(global[modoDificuldade], "normal");
    EXPECT_EQ(global[moedas], 0);
    EXPECT_EQ(global[puloDuplo], 0);
    EXPECT_EQ(player[grav], 0.4);
    EXPECT_EQ(player[moveSpeed], 4);
    EXPECT_EQ(player[moveRunning], 2);
    EXPECT_EQ(player[jumpsMax], 1);
    EXPECT_EQ(player[jumpSpeed], 10);
    EXPECT_EQ(player[pad], 0);
    EXPECT_EQ(player[x], 112);
    EXPECT_EQ(player[y], 448);
    // Ten frames are run before the save is looked at, so that a write by one of the first steps
    // would show as well as one by Create.
    play.Frames(10);
    EXPECT_EQ(play.SaveText(), "") << "entering a level only reads";
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(PlayerCreate, AMidGameSaveGivesItsHeartsSuitAndUnlocks) {
    Play play({.room = rm::room_level0, .saveFile = kMidGameSave, .setUp = StartUpGlobals()});
    const Inst player = play.First(obj::oPlayer);
    EXPECT_EQ(Eval(play, [] { return global[lives].Get(); }), 2) << "2.5 rounds to even";
    // Gravity 0.2, 999999 jumps and jump speed 6 are power3's values, as in its row of the table
    // in the next test. The suit replaces jumpsMax only: jumpsMaxNormal still holds the 2 jumps
    // that go with puloDuplo at 1.
    EXPECT_EQ(player[grav], 0.2);
    EXPECT_EQ(player[jumpsMax], 999999);
    EXPECT_EQ(player[jumpsMaxNormal], 2);
    EXPECT_EQ(player[jumpSpeed], 6);
    EXPECT_EQ(global[moedas], 250);
    EXPECT_EQ(global[puloDuplo], 1);
    EXPECT_EQ(global[playerPoweredUp], "power3");
}

// The save file is input from outside: whatever "hearts" and "powerup" hold, the player starts
// with a whole, positive number of hearts and a suit's values.
TEST(PlayerCreate, HeartsAndSuitsFromAnyText) {
    struct Case {
        const char* hearts;
        const char* powerup;
        double lives, grav, moveSpeed, jumpsMax, jumpSpeed;
    };
    // Hearts round half to even, so 2.5 gives 2 and 3.5 gives 4. Zero, a negative number, nan, an
    // infinity (1e999 is too large for a double) and plain text all end at 2, the number a first
    // start gets. Suit names must match exactly: another case, a space before or after, an unknown
    // name or none at all gives the same values as power0.
    const Case cases[] = {
        {"2.5", "power0", 2, 0.4, 4, 1, 10},   {"3.5", "power1", 4, 0.4, 4, 1, 15},
        {"1", "power2", 1, 0.4, 8, 1, 10},     {"4", "power3", 4, 0.2, 4, 999999, 6},
        {"0", "power4", 2, 0.4, 4, 1, 10},     {"-5", "power9", 2, 0.4, 4, 1, 10},
        {"nan", "", 2, 0.4, 4, 1, 10},         {"inf", "POWER1", 2, 0.4, 4, 1, 10},
        {"1e999", " power2", 2, 0.4, 4, 1, 10}, {"abc", "power3 ", 2, 0.4, 4, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("hearts \"") + c.hearts + "\", powerup \"" + c.powerup + "\"");
        // The save is read while the level starts, so each row needs a Play of its own.
        Play play({.room = rm::room_level0,
                   .saveFile = std::string("[equipado]\nhearts=\"") + c.hearts + "\"\npowerup=\"" + c.powerup + "\"\n",
                   .setUp = StartUpGlobals()});
        const Inst player = play.First(obj::oPlayer);
        EXPECT_EQ(Eval(play, [] { return global[lives].Get(); }), c.lives);
        EXPECT_EQ(player[grav], c.grav);
        EXPECT_EQ(player[moveSpeed], c.moveSpeed);
        EXPECT_EQ(player[jumpsMax], c.jumpsMax);
        EXPECT_EQ(player[jumpSpeed], c.jumpSpeed);
        EXPECT_EQ(global[playerPoweredUp], c.powerup) << "kept as it was read";
        // A few steps are run as well, because the odd suit text stays in the global and the code
        // after Create meets it too.
        play.Frames(3);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The saved best score and the runtime's table end up agreeing, whichever holds one.
TEST(PlayerCreate, TheBestScoreComesFromTheSaveOrTheTable) {
    struct Case {
        const char* saved; // "HighScore", or none
        int table;         // the table's first score, 0 for an empty table
        double score;
        const char* written;    // "HighScore" afterwards
        double tableFirst;      // the table's first score afterwards
        const char* tableName;  // and its name
    };
    // The text left in the file tells who wrote it. A score taken from the table is written by the
    // game with six decimals, 500.000000, while a saved 800 stays 800 because the file is not
    // written again. In the third row the saved score is missing from the table and is added as
    // Player 1; in the fourth the table already has it, so Best stays first and nothing is added.
    const Case cases[] = {
        {nullptr, 0, 0, "", 0, "<nobody>"},
        {nullptr, 500, 500, "\"500.000000\"", 500, "Best"},
        {"800", 500, 800, "\"800\"", 800, "Player 1"},
        {"800", 800, 800, "\"800\"", 800, "Best"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("saved ") + (c.saved ? c.saved : "none") + ", table " + std::to_string(c.table));
        const std::string save = c.saved ? std::string("[Pontuacao]\nHighScore=\"") + c.saved + "\"\n" : "";
        Play play({.room = rm::room_level0,
                   .saveFile = c.saved ? std::optional<std::string>(save) : std::nullopt,
                   .setUp = StartUpGlobals({.then = [&c] {
                       // The table has to be filled during the set-up, before the player's Create
                       // compares it with the save.
                       if (c.table) CallNamed("highscore_add", {"Best", c.table});
                   }})});
        EXPECT_EQ(Eval(play, [] { return global[score].Get(); }), c.score);
        EXPECT_EQ(play.Ini("Pontuacao", "HighScore"), c.written);
        EXPECT_EQ(CallReal("highscore_value", {1}), c.tableFirst);
        EXPECT_EQ(CallBuiltinByName("highscore_name", {1.0}), c.tableName);
        // The call that fills the table in the set-up is not part of this count: the second row
        // makes it and still expects 0.
        EXPECT_EQ(play.CallsOf("highscore_add").size(), std::string(c.tableName) == "Player 1" ? 1u : 0u);
    }
}

TEST(PlayerCreate, EnemiesKilledNearZeroIsStoredAsZero) {
    Play play({.room = rm::room_level0,
               .saveFile = "[Pontuacao]\nInimigosEliminados=\"0.00000000001\"\nTotalMortes=\"0.00000000001\"\n",
               .setUp = StartUpGlobals()});
    // The raw doubles are compared because the game's own comparisons have an epsilon, under which
    // 1e-11 and 0 would count as equal and the test would prove nothing.
    EXPECT_EQ(global[enemiesKilled].Get().raw().real, 0.0) << "exactly";
    EXPECT_EQ(global[mortes].Get().raw().real, 1e-11) << "the others are copied unchanged";
}

TEST(PlayerCreate, ARestartAfterACheckpointStartsThere) {
    {
        // The inner block ends this Play before the next one starts, so the two are never alive
        // together.
        Play play({.room = rm::room_level0, .setUp = AfterCheckpointIn(rm::room_level0)});
        const Inst player = play.First(obj::oPlayer);
        // Only x tells the two cases apart: 1200 at the checkpoint against 112 as placed, with y
        // 448 in both.
        EXPECT_EQ(player[x], 1200);
        EXPECT_EQ(player[y], 448);
    }
    Play play({.room = rm::room_level0, .setUp = AfterCheckpointIn(rm::room_level1)});
    const Inst player = play.First(obj::oPlayer);
    EXPECT_EQ(player[x], 112) << "another room's checkpoint leaves the placed position";
    EXPECT_EQ(player[y], 448);
}

} // namespace
} // namespace tarn::test
