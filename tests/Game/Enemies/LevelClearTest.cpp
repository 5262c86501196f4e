// The common enemy's alarm 3 on the real game.win: the level cleared and the next one opened in a
// level room, the hearts and coins of the moment, the highscore, and in every room the checkpoint
// forgotten and the suit saved.
#include <gtest/gtest.h>

#include <optional>

#include "Game/Enemies/EnemyPlay.h"
#include "Game/support/RoomNameFake.h"

namespace tarn::test {
namespace {
using namespace game;

struct ClearCase {
    const char* what;
    RoomId room;
    const char* nameRead; // what room_get_name answers for it (none: its own name)
    const char* nextStored;
    // "Levels" keys written, in order, "key=value".
    std::vector<std::string> levels;
};

std::vector<std::string> LevelWrites(const Play& play) {
    std::vector<std::string> writes;
    for (const BuiltinCallRecord& call : play.CallsOf("ini_write_real"))
        if (call.args[0] == "Levels")
            writes.push_back(std::string(call.args[1].Text()) + "=" + std::to_string(Trunc(call.args[2])));
    return writes;
}

// The alarm of a common enemy of the room (made when the room has none) fired in the next frame,
// with the hearts, coins, suit and checkpoint changed since the defeat.
void FireAlarm3(Play& play) {
    Inst enemy = FirstOfKind(play, obj::oInimigoComum);
    if (!enemy) enemy = play.Create(obj::oInimigoComum, 480, 300);
    play.As(Inst(), [] {
        global[lives] = 4;
        global[moedas] = 77;
        global[playerPoweredUp] = "power2";
        global[checkpoint] = 123;
        global[checkpointR] = 30;
        global[checkpointX] = 640;
        global[checkpointY] = 320;
    });
    enemy[b::alarm][3] = 1;
    play.ForgetCalls();
    play.Frames(1);
}

TEST(LevelClear, TheLevelClearedAndTheNextOneOpenedOnlyWhenLocked) {
    const ClearCase cases[] = {
        {"next absent", rm::room_level3, nullptr, nullptr, {"Level3=2", "Level4=1"}},
        {"next cleared", rm::room_level3, nullptr, "2", {"Level3=2"}},
        {"next open", rm::room_level3, nullptr, "1", {"Level3=2"}},
        {"room_level10 is not room_level1", rm::room_level10, nullptr, nullptr, {"Level10=2", "Level11=1"}},
        {"room_level0", rm::room_level0, nullptr, nullptr, {}},
        {"room_level50", rm::room_level0, "room_level50", nullptr, {"Level50=2", "Level51=1"}},
        {"a name of another case", rm::room_level0, "Room_level5", nullptr, {}},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlayOptions options = EnemyLevel(c.room);
        if (c.nextStored) options.saveFile = std::string("[Levels]\r\nLevel4=\"") + c.nextStored + "\"\r\n";
        Play play(options);
        std::optional<RoomNameFake> name;
        if (c.nameRead) name.emplace(c.room.index, c.nameRead);
        FireAlarm3(play);
        EXPECT_EQ(LevelWrites(play), c.levels);
        const bool level = !c.levels.empty();
        EXPECT_EQ(WritesOf(play, "hearts"), level ? std::vector<Value>{4} : std::vector<Value>{});
        EXPECT_EQ(WritesOf(play, "TotalMoedas"), level ? std::vector<Value>{77} : std::vector<Value>{});
        EXPECT_EQ(WritesOf(play, "powerup"), (std::vector<Value>{"power2"}));
        EXPECT_EQ(GlobalOf(play, checkpoint), -4);
        EXPECT_EQ(GlobalOf(play, checkpointR), 0);
        EXPECT_EQ(GlobalOf(play, checkpointX), 0);
        EXPECT_EQ(GlobalOf(play, checkpointY), 0);
        if (c.nextStored) {
            EXPECT_EQ(play.Ini("Levels", "Level4"), std::string("\"") + c.nextStored + "\"");
        }
    }
}

struct HighscoreCase {
    int tableBest;
    bool added;
};

// A score equal to the best adds nothing; no "HighScore" is written here either way.
TEST(LevelClear, TheScoreGoesIntoTheTableOnlyWhenItBeatsTheBest) {
    for (const HighscoreCase& c : {HighscoreCase{1200, false}, HighscoreCase{1199, true}}) {
        SCOPED_TRACE(c.tableBest);
        Play play(EnemyLevel(rm::room_level3));
        play.As(Inst(), [&c] {
            fn::highscore_add("Someone", c.tableBest);
            global[score] = 1200;
        });
        FireAlarm3(play);
        const std::vector<BuiltinCallRecord> added = play.CallsOf("highscore_add");
        EXPECT_TRUE(WritesOf(play, "HighScore").empty());
        if (!c.added) {
            EXPECT_TRUE(added.empty());
            continue;
        }
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0].args[0], "Player 1");
        EXPECT_EQ(added[0].args[1], 1200);
    }
}

} // namespace
} // namespace tarn::test
