// A boss-flagged member of the enemy family stomped on the real game.win: the energy, the defeat's
// points, records, reward, look and best time, and the level's end one and fourteen seconds later.
#include <gtest/gtest.h>

#include "Game/Enemies/BossDefeat.h"
#include "Game/Enemies/EnemyPlay.h"
#include "Game/Enemies/StoreRecords.h"
#include "Game/support/AchievementFake.h"

namespace tarn::test {
namespace {
using namespace game;

// A common enemy of the room (one made at (480, 300) where the room has none) flagged as a boss
// of the row, kept at its spot with the player 40 pixels over it: it would fall out of the room
// once defeated, having no sprite, before its alarms came.
struct BossOnTheSpot {
    Play& play;
    Inst enemy;
    // The spot, read once after the room has run its first frames. Each later frame puts the enemy
    // back here, so a check of its y can compare with y0.
    double x0 = 0, y0 = 0;

    // Runs three frames before looking for an enemy, then takes its position as it stands. The
    // Play is held by reference and must outlive this struct.
    BossOnTheSpot(Play& p, int row) : play(p) {
        play.Frames(3);
        enemy = FirstOfKind(play, obj::oInimigoComum);
        if (!enemy) enemy = play.Create(obj::oInimigoComum, 480, 300);
        enemy[boss] = row;
        x0 = enemy[x].AsReal().raw();
        y0 = enemy[y].AsReal().raw();
    }
    // Goes one frame at a time because the enemy has to be put back, with its fall speed cleared,
    // before each of them. With the player held 40 pixels above, a living boss takes one stomp in
    // every frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            enemy[x] = x0;
            enemy[y] = y0;
            enemy[vsp] = 0;
            FramesHoldingPlayer(play, 1, x0, y0 - 40);
        }
    }
};

struct RowCase {
    int row;
    int maxHeartsBefore;
    // The heart reward sets the maximum to 5 and does not add one: row 1 goes from 4 to 5, row 3
    // stays at 5 and row 5 comes down from 7 to 5.
    int maxHeartsAfter;
    bool heart, doubleJump;
};

// The best of the highscore table is out of reach: the defeat still writes "HighScore".
TEST(BossDefeat, FourStompsTheLastOneDefeatsWithTheRowsPointsAndReward) {
    const RowCase rows[] = {
        {1, 4, 5, true, false}, {2, 4, 4, false, false}, {3, 5, 5, true, false},
        {4, 4, 4, false, true}, {5, 7, 5, true, false},
    };
    for (const RowCase& c : rows) {
        SCOPED_TRACE(c.row);
        Play play(EnemyLevel(rm::room_level1, [&c] { global[maxHearts] = c.maxHeartsBefore; }));
        BossOnTheSpot boss(play, c.row);
        // Set after the three frames of the constructor, so the counts below start from these
        // values. With two lives left, a refill to 5 can be told from lives left alone.
        play.As(Inst(), [] {
            fn::highscore_add("Someone", 999999);
            global[score] = 0;
            global[lives] = 2;
            global[enemiesKilled] = 3;
            global[puloDuplo] = 0;
        });
        boss.enemy[image_index] = 4;
        // Drops the calls made by the setup, so the checks below see just what the stomps cause.
        play.ForgetCalls();
        // The boss starts with 3 energy. Reaching 0 does not defeat it: it is still alive after
        // the third stomp, and the next one finds no energy left and ends it. The other tests set
        // the energy to 0 to get there in one frame.
        for (const int left : {2, 1, 0}) {
            boss.Frames(1);
            EXPECT_EQ(boss.enemy[energia], left);
            EXPECT_EQ(boss.enemy[vivo], 1);
        }
        EXPECT_EQ(GlobalOf(play, score), 150);
        EXPECT_TRUE(WritesOf(play, "HighScore").empty());
        boss.Frames(1);
        // 150 from the first three stomps, 50 for the fourth and 1000 for the defeat.
        EXPECT_EQ(GlobalOf(play, score), 1200);
        EXPECT_TRUE(play.CallsOf("highscore_add").empty());
        EXPECT_EQ(WritesOf(play, "HighScore"), (std::vector<Value>{1200}));
        EXPECT_EQ(boss.enemy[vivo], 0);
        EXPECT_EQ(boss.enemy[mostraPontos], 1);
        EXPECT_EQ(boss.enemy[depth], -11);
        EXPECT_EQ(boss.enemy[sprite_index], -1);
        EXPECT_EQ(boss.enemy[y], boss.y0); // not lifted
        EXPECT_EQ(boss.enemy[image_speed], 0);
        // In steps, at 60 a second: 840 is the fourteen seconds until the level is left, and 60 on
        // alarm 3 is the second until it is saved.
        EXPECT_EQ(boss.enemy[b::alarm][1], 840);
        EXPECT_EQ(boss.enemy[b::alarm][3], 60);
        EXPECT_EQ(GlobalOf(play, ganhou), 1);
        EXPECT_EQ(GlobalOf(play, controles), 0);
        EXPECT_EQ(GlobalOf(play, contaTempo), 0);
        EXPECT_EQ(GlobalOf(play, enemiesKilled), 4);
        EXPECT_EQ(play.Ini("Pontuacao", "InimigosEliminados"), "\"4.000000\"");
        EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xBossSuccess.index}));
        EXPECT_EQ(play.CallsOf("audio_sound_gain").size(), 1u);
        EXPECT_EQ(GlobalOf(play, maxHearts), c.maxHeartsAfter);
        // The heart reward also refills the lives to the new maximum; the other rows keep the 2
        // set above.
        EXPECT_EQ(GlobalOf(play, lives), c.heart ? 5 : 2);
        EXPECT_EQ(play.Ini("desbloqueaveis", "MaximoCoracoes"), c.heart ? "\"5.000000\"" : "");
        EXPECT_EQ(play.Ini("equipado", "hearts"), c.heart ? "\"5.000000\"" : "");
        EXPECT_EQ(GlobalOf(play, puloDuplo), c.doubleJump ? 1 : 0);
        EXPECT_EQ(play.Ini("desbloqueaveis", "PuloDuplo"), c.doubleJump ? "\"1.000000\"" : "");
        // Won: no stomp is handled again.
        play.ForgetCalls();
        boss.Frames(1);
        EXPECT_EQ(GlobalOf(play, score), 1200);
    }
}

struct BestTimeCase {
    // The best time in the save file before the level, or nullptr for no save file text at all.
    const char* stored;
    double now;
    // The shorter of the two times. A stored 120 beats a run of 150 and is still written back, now
    // with six decimals.
    const char* written;
};

TEST(BossDefeat, TheLevelsBestTimeAndThePlayTime) {
    const BestTimeCase cases[] = {
        {nullptr, 95, "\"95.000000\""}, {"120", 150, "\"120.000000\""}, {"150", 120, "\"120.000000\""}};
    for (const BestTimeCase& c : cases) {
        SCOPED_TRACE(c.now);
        PlayOptions options = EnemyLevel(rm::room_level1);
        // The best time is kept in the section of the play time, under the room's name as its key.
        if (c.stored) options.saveFile = std::string("[Tempo]\r\nroom_level1=\"") + c.stored + "\"\r\n";
        Play play(options);
        // Row 2 gives neither hearts nor the double jump, so no reward mixes with the times.
        BossOnTheSpot boss(play, 2);
        play.As(Inst(), [&c] {
            const Target clock = Of(obj::oClock);
            clock[levelTime] = c.now;
            // The parts agree with the total: 1 * 3600 + 8 * 60 + 7 = 4087.
            clock[seconds] = 7;
            clock[minutes] = 8;
            clock[hours] = 1;
            clock[totalTime] = 4087;
        });
        boss.enemy[energia] = 0;
        boss.Frames(1);
        // This run's own time, even where the stored one stays the best: 150 here while 120 is
        // saved.
        EXPECT_EQ(GlobalOf(play, tempoAuxiliar), c.now);
        EXPECT_EQ(play.Ini("Tempo", "room_level1"), c.written);
        EXPECT_EQ(play.Ini("Tempo", "Segundos"), "\"7.000000\"");
        EXPECT_EQ(play.Ini("Tempo", "Minutos"), "\"8.000000\"");
        EXPECT_EQ(play.Ini("Tempo", "Horas"), "\"1.000000\"");
        EXPECT_EQ(play.Ini("Tempo", "Total"), "\"4087.000000\"");
    }
}

// Without a clock there is no play time: the saved totals and best time stay as they were.
TEST(BossDefeat, WithoutAClockTheSavedTimesStay) {
    PlayOptions options = EnemyLevel(rm::room_level1);
    options.saveFile = "[Tempo]\r\nTotal=\"11045.000000\"\r\nroom_level1=\"77.000000\"\r\n";
    Play play(options);
    BossOnTheSpot boss(play, 2);
    play.As(Inst(), [] {
        // The loop makes each clock the current instance, which is the one the destroy call
        // removes.
        for ([[maybe_unused]] Inst clock : With(obj::oClock))
            fn::instance_destroy();
        global[enemiesKilled] = 8;
    });
    boss.enemy[energia] = 0;
    boss.Frames(1);
    EXPECT_EQ(GlobalOf(play, ganhou), 1);
    // The time reads 0 without a clock, and that 0 must not pass for a new best under the stored
    // 77.
    EXPECT_EQ(GlobalOf(play, tempoAuxiliar), 0);
    EXPECT_EQ(play.Ini("Tempo", "Total"), "\"11045.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "room_level1"), "\"77.000000\"");
    // Only the times are skipped: the defeat count still goes from 8 to 9 and is saved.
    EXPECT_EQ(play.Ini("Pontuacao", "InimigosEliminados"), "\"9.000000\"");
}

struct EndCase {
    RoomId room;
    const char* cleared;
    const char* opened;
    // The way out goes through oTransicao with finishGame set, in place of oVenceu.
    bool credits;
};

TEST(BossDefeat, TheLevelIsSavedASecondLaterAndLeftFourteenSecondsLater) {
    for (const EndCase& c : {EndCase{rm::room_level3, "Level3", "Level4", false},
                             EndCase{rm::room_level10, "Level10", "Level11", true}}) {
        SCOPED_TRACE(c.cleared);
        Play play(EnemyLevel(c.room, [] { global[finishGame] = 0; }));
        BossOnTheSpot boss(play, 2);
        boss.enemy[energia] = 0;
        boss.Frames(1);
        ASSERT_EQ(GlobalOf(play, ganhou), 1);
        // Alarm 3 was armed with 60 in the defeat's frame, so 59 frames leave it one short and the
        // next one saves.
        boss.Frames(59);
        EXPECT_EQ(play.Ini("Levels", c.cleared), "");
        boss.Frames(1);
        EXPECT_EQ(play.Ini("Levels", c.cleared), "\"2.000000\"");
        EXPECT_EQ(play.Ini("Levels", c.opened), "\"1.000000\"");
        // 59 + 1 + 779 = 839 frames since the defeat, one short of the 840 on the alarm, so
        // neither way out may exist yet.
        boss.Frames(779);
        EXPECT_EQ(play.Count(obj::oVenceu) + play.Count(obj::oTransicao), 0);
        boss.Frames(1);
        EXPECT_EQ(play.Count(obj::oVenceu), c.credits ? 0 : 1);
        EXPECT_EQ(play.Count(obj::oTransicao), c.credits ? 1 : 0);
        EXPECT_EQ(GlobalOf(play, finishGame), c.credits ? 1 : 0);
    }
}

// How a boss's defeat differs, through its rules: the stomp's score record, no held picture, alarm
// 2 for the way out, its look kept, its own steps in their places, and the store records after.
TEST(BossDefeat, TheBossesRules) {
    PlayOptions options = EnemyLevel(rm::room_level1);
    options.osType = 4;
    Play play(options);
    // This local does not hide the namespace of the same name: before "::" the lookup considers
    // only namespaces, types and templates, so store::kNoviceAchievementId below still resolves.
    const AchievementFake store({.mobile = true});
    BossOnTheSpot boss(play, 1);
    const Value sprite = boss.enemy[sprite_index];
    play.As(Inst(), [] {
        fn::highscore_add("Someone", 999999);
        global[score] = 0;
        global[enemiesKilled] = 11;
        Of(obj::oClock)[totalTime] = 1800;
    });
    boss.enemy[image_speed] = 0.5;
    std::vector<std::string> order;
    play.ForgetCalls();
    // Calls the defeat directly as the enemy, with no stomp and no frame run. The score is
    // therefore 1000 without a stomp's 50, and the alarms are read just as they were armed.
    play.As(boss.enemy, [&] {
        DefeatBoss(boss.enemy, 1,
                   {.stompScoreRecord = true,
                    .holdPicture = false,
                    .leaveAlarm = 2,
                    .dropLook = false,
                    .trailingRecords = true,
                    .afterScore =
                        [&] {
                            // The number of gain calls so far places this step: 0 means it runs
                            // before the defeat changes any sound's gain.
                            order.push_back("after score " +
                                            std::to_string(play.CallsOf("audio_sound_gain").size()));
                        },
                    .afterAlarms =
                        [&] { order.push_back("after alarms " + std::to_string(Trunc(global[ganhou]))); }});
    });
    EXPECT_EQ(order, (std::vector<std::string>{"after score 0", "after alarms 0"}));
    EXPECT_EQ(GlobalOf(play, score), 1000);
    // With stompScoreRecord the best of 999999 is respected, while the first test's defeat writes
    // its 1200 in spite of it.
    EXPECT_TRUE(WritesOf(play, "HighScore").empty());
    EXPECT_EQ(boss.enemy[image_speed], 0.5);
    EXPECT_EQ(boss.enemy[b::alarm][2], 840);
    EXPECT_EQ(boss.enemy[b::alarm][3], 60);
    EXPECT_EQ(boss.enemy[b::alarm][1], -1);
    EXPECT_EQ(boss.enemy[sprite_index], sprite);
    EXPECT_EQ(boss.enemy[mostraPontos], 1);
    EXPECT_EQ(boss.enemy[vivo], 0);
    // The store records after the save: the play time, the defeats, the play-time achievements.
    std::vector<std::string> records;
    // Puts file closings and store posts in one list in call order, so that their order can be
    // checked and not just their presence.
    for (const BuiltinCallRecord& call : play.Calls()) {
        if (call.name == "ini_close") records.push_back("save");
        // The prefix matches both achievement_post and achievement_post_score.
        if (call.name.starts_with("achievement_post"))
            records.push_back(call.name + " " + call.args[0].Text() + " " +
                              std::to_string(Trunc(call.args[1])));
    }
    ASSERT_GE(records.size(), 3u);
    // The play time is posted times 1000, so 1800 becomes 1800000, and the defeats include this
    // one, 11 + 1.
    EXPECT_EQ(std::vector<std::string>(records.end() - 3, records.end()),
              (std::vector<std::string>{
                  std::string("achievement_post_score ") + store::kPlayTimeLeaderboardId + " 1800000",
                  std::string("achievement_post_score ") + store::kEnemiesLeaderboardId + " 12",
                  std::string("achievement_post ") + store::kNoviceAchievementId + " 100"}));
    // The entry just before the three posts is a file closing, so the save is finished when the
    // first of them goes out.
    EXPECT_EQ(records[records.size() - 4], "save");
    EXPECT_EQ(play.CallsOf("show_debug_message").size(), 1u);
}

} // namespace
} // namespace tarn::test
