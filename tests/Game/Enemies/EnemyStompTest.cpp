// The common enemy's contact test and the stomp on the real game.win: what tells a stomp from a
// hurt, the bounce, the kind's points, the defeat's look and records, the score record, and the
// store posts by platform.
#include <gtest/gtest.h>

#include "Game/Enemies/EnemyPlay.h"
#include "Game/Enemies/StoreRecords.h"
#include "Game/support/AchievementFake.h"
#include "Game/support/Music.h"
#include "Game/support/StartUp.h"

namespace tarn::test {
namespace {
using namespace game;

// The enemies landed on their floors (they are placed a little above them).
void Settle(Play& play) {
    play.Frames(3);
}

// The player stood `above` pixels over the enemy's origin for one frame (a settled enemy stands on
// its floor, so its y stays where it was).
void StandOver(Play& play, Inst enemy, double above) {
    // Screen y grows downward, so taking `above` from the enemy's y puts the player higher. With
    // the enemy at y 400 and `above` 33 the player is held at 367. The enemy's position is read
    // once, before the frame runs.
    FramesHoldingPlayer(play, 1, enemy[x].AsReal().raw(), enemy[y].AsReal().raw() - above);
}

// Keeps the values in call order and keeps repeats, so comparing the result with a one-element
// vector also proves that the record was written once and not several times. The arguments of a
// call are section, key and value.
std::vector<double> HighScoreWrites(const Play& play) {
    std::vector<double> writes;
    for (const BuiltinCallRecord& call : play.CallsOf("ini_write_real"))
        if (call.args[1] == "HighScore") writes.push_back(call.args[2].AsReal().raw());
    return writes;
}

// How the contact test tells the three apart: a stomp clears `vivo` and costs no life, a hurt
// leaves `vivo` at 1, takes one life and sets `tocouInimigo`, and nothing leaves all three as they
// were.
enum class Outcome { Stomp, Hurt, Nothing };

// `before` runs once the enemy has settled and the lives are set, just ahead of the single contact
// frame, so what it changes is in force when the contact is judged.
struct ContactCase {
    const char* what;
    RoomId room;
    ObjectId kind;
    double above;
    std::function<void(Play&)> before;
    Outcome outcome;
};

TEST(EnemyStomp, TheContactTellsAStompFromAHurtAndKeepsOutOfTheWay) {
    const auto none = [](Play&) {};
    // Makes a `before` step that sets one global to 1. The tag is captured by value because the
    // returned function runs later, after this call has ended.
    const auto set = [](auto tag) {
        return [tag](Play& play) { play.As(Inst(), [&] { global[tag] = 1; }); };
    };
    // The limit is strict: 33 pixels is a stomp and 32 is already a hurt. The swimmer hurts even
    // at 40, so its kind decides and not the height. The "Nothing" rows use heights that would
    // otherwise count: 10 would hurt without `perdeu`, and 33 would stomp without `ganhou` or the
    // transition.
    const ContactCase cases[] = {
        {"33 above", rm::room_level1, obj::oInimigoComum, 33, none, Outcome::Stomp},
        {"exactly 32 above", rm::room_level1, obj::oInimigoComum, 32, none, Outcome::Hurt},
        {"a swimmer from above", rm::modeloTerceiroMundo, obj::oInimigoMarinhoComum, 40, none, Outcome::Hurt},
        {"a room change under way", rm::room_level1, obj::oInimigoComum, 33,
         [](Play& play) { play.Create(obj::oTransicao, 0, 0); }, Outcome::Nothing},
        {"the run lost", rm::room_level1, obj::oInimigoComum, 10, set(perdeu), Outcome::Nothing},
        {"the level won", rm::room_level1, obj::oInimigoComum, 33, set(ganhou), Outcome::Nothing},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each row, so a global such as `perdeu` set by one row can't silence the
        // next.
        Play play(EnemyLevel(c.room));
        Settle(play);
        // A known count to compare with: a hurt must read 2 afterwards, and both other outcomes 3.
        play.As(Inst(), [] { global[lives] = 3; });
        const Inst enemy = FirstOfKind(play, c.kind);
        // The lines below read and move this enemy, so a room without one ends the test here.
        ASSERT_TRUE(enemy);
        c.before(play);
        StandOver(play, enemy, c.above);
        EXPECT_EQ(enemy[vivo], c.outcome == Outcome::Stomp ? 0 : 1);
        EXPECT_EQ(GlobalOf(play, lives), c.outcome == Outcome::Hurt ? 2 : 3);
        EXPECT_EQ(GlobalOf(play, tocouInimigo), c.outcome == Outcome::Hurt ? 1 : 0);
    }
}

struct KindCase {
    ObjectId kind;
    int points;
};

// One fresh level for each kind, since the points differ by kind: 200, 100 and 50. The player is
// held 40 pixels up, clear of the 32-pixel limit, for one frame, and then everything the stomp
// changed is read back.
TEST(EnemyStomp, TheStompBouncesScoresTheKindAndShowsTheDefeat) {
    for (const KindCase& c : {KindCase{obj::oInimigoPersegue, 200}, KindCase{obj::oInimigoEsperto, 100},
                              KindCase{obj::oInimigoComum, 50}}) {
        // Declared before the play, so it outlives it: the speeds of the contact frame are put
        // here while the game runs.
        PlayerSpeeds speeds;
        Play play(EnemyLevelTakingSpeeds(rm::room_level1, speeds));
        Settle(play);
        const Inst enemy = FirstOfKind(play, c.kind);
        const Inst player = play.First(obj::oPlayer);
        play.As(Inst(), [] {
            global[score] = 0;
            global[enemiesKilled] = 6;
        });
        // A value the bounce has no reason to produce. Finding 1.5 again shows that the stomp
        // replaces the vertical speed and leaves the horizontal one alone.
        player[hsp] = 1.5;
        // Read before the contact, because the defeat itself lifts the enemy by 50 and the later
        // checks are relative to where it stood.
        const Value y0 = enemy[y];
        play.ForgetCalls();
        StandOver(play, enemy, 40);
        SCOPED_TRACE(c.points);
        // Negative is upward, so the bounce is a whole jump.
        EXPECT_EQ(speeds.vsp, -player[jumpSpeed]);
        EXPECT_EQ(speeds.hsp, 1.5);
        EXPECT_EQ(GlobalOf(play, score), c.points);
        EXPECT_EQ(enemy[sprite_index], -1);
        EXPECT_EQ(enemy[depth], -11);
        EXPECT_EQ(enemy[vivo], 0);
        EXPECT_EQ(enemy[mostraPontos], 1);
        EXPECT_EQ(enemy[y], y0 - 50);
        EXPECT_EQ(enemy[posicaoPontosY], y0 - 0.3); // where it stood, risen in the frame's draw
        EXPECT_EQ(GlobalOf(play, enemiesKilled), 7);
        // The save file holds the number as quoted text with six decimals, so the count is
        // compared in that form: 6 before the stomp, 7 after it.
        EXPECT_EQ(play.Ini("Pontuacao", "InimigosEliminados"), "\"7.000000\"");
        EXPECT_EQ(EnemySounds(play), (std::vector<int>{snd::xEnemy.index}));
        // Without a sprite it has no collision: the player stood on it again finds nothing.
        play.ForgetCalls();
        // The height is taken from the enemy's present y, now 50 higher, so the player is held at
        // y0 - 90 and still 40 above it. The second contact fails for want of a sprite and not for
        // distance.
        StandOver(play, enemy, 40);
        EXPECT_EQ(GlobalOf(play, score), c.points);
        EXPECT_TRUE(play.CallsOf("ini_open").empty());
    }
}

TEST(EnemyStomp, TheStompIsSilentWhileTheMusicIsStoppedOrPaused) {
    // One flag drives both states: false starts the level with no music at all, true starts it
    // with music that is then paused.
    for (const bool paused : {false, true}) {
        Play play({.room = rm::room_level1, .setUp = StartUpGlobals({.musicPlaying = paused})});
        if (paused) { ASSERT_TRUE(PauseMusicForGood(play, snd::xFase)); }
        const Inst enemy = FirstOfKind(play, obj::oInimigoComum);
        play.ForgetCalls();
        StandOver(play, enemy, 40);
        // The defeat is checked first. Without it an empty list of sounds could just mean that the
        // contact missed.
        EXPECT_EQ(enemy[vivo], 0);
        EXPECT_TRUE(EnemySounds(play).empty()) << paused;
    }
}

// A `tableBest` of 0 means that nothing is put into the table before the level starts.
struct RecordCase {
    int tableBest;
    double scoreBefore;
    bool recorded;
};

// The score only grows: the room's start takes the best score as the score, and a stomp adds to it.
TEST(EnemyStomp, TheScoreRecordOnlyWhenTheTableIsBeaten) {
    // The last two rows sit on either side of the limit. Both go from 1150 to 1200 with the 50
    // points: against a best of 1200 that is only a tie and records nothing, against 1199 it is a
    // record.
    for (const RecordCase& c :
         {RecordCase{0, 0, true}, RecordCase{1200, 1150, false}, RecordCase{1199, 1150, true}}) {
        SCOPED_TRACE(c.tableBest);
        // The table is filled in the set-up, ahead of the room's start, because that start reads
        // the best score. The check on `score` just below depends on this order.
        Play play(EnemyLevel(rm::room_level1, [&c] {
            if (c.tableBest > 0) fn::highscore_add("Someone", c.tableBest);
        }));
        EXPECT_EQ(GlobalOf(play, score), c.tableBest);
        // Put back below the best, since a score that starts at the best would beat it with any
        // stomp and the tie could not be reached.
        play.As(Inst(), [&c] { global[score] = c.scoreBefore; });
        play.ForgetCalls();
        StandOver(play, FirstOfKind(play, obj::oInimigoComum), 40);
        const double after = c.scoreBefore + 50;
        EXPECT_EQ(GlobalOf(play, score), after);
        EXPECT_EQ(play.CallsOf("highscore_add").size(), c.recorded ? 1u : 0u);
        EXPECT_EQ(HighScoreWrites(play), c.recorded ? std::vector<double>{after} : std::vector<double>{});
        play.As(Inst(), [&] { EXPECT_EQ(fn::highscore_value(1), c.recorded ? after : c.tableBest); });
    }
}

TEST(EnemyStomp, TheStoreHearsOfTheScoreAndTheDefeatsOnlyOnAndroidWithItsService) {
    struct Platform {
        int osType;
        bool service;
        bool posts;
    };
    for (const Platform& p : {Platform{0, true, false}, Platform{4, false, false}, Platform{4, true, true}}) {
        SCOPED_TRACE(p.osType * 10 + p.service);
        // The kills start at 0, so the count posted after one stomp is 1. The score posted is the
        // 50 points of the common enemy.
        PlayOptions options = EnemyLevel(rm::room_level1, [] { global[enemiesKilled] = 0; });
        options.osType = p.osType;
        Play play(options);
        // Filled only for the rows with a service. It lives to the end of the row, so it is in
        // place during the contact frame, and it goes before the play does.
        std::optional<AchievementFake> store;
        if (p.service) store.emplace(AchievementService{.mobile = true});
        play.ForgetCalls();
        StandOver(play, FirstOfKind(play, obj::oInimigoComum), 40);
        const std::vector<BuiltinCallRecord> posts = play.CallsOf("achievement_post_score");
        if (!p.posts) {
            EXPECT_TRUE(posts.empty());
            continue;
        }
        // Stops here on a wrong count, since the lines below index both posts. Their order is
        // checked too: the score first, then the defeats.
        ASSERT_EQ(posts.size(), 2u);
        EXPECT_EQ(posts[0].args[0], store::kScoreLeaderboardId);
        EXPECT_EQ(posts[0].args[1], 50);
        EXPECT_EQ(posts[1].args[0], store::kEnemiesLeaderboardId);
        EXPECT_EQ(posts[1].args[1], 1);
    }
}

} // namespace
} // namespace tarn::test
