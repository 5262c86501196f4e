// The level's coins: their spin, the walk that takes them, their rising "+1" and the sparkle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "Game/Enemies/EnemyPlay.h"
#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/Music.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// Coins are watched from outside, through their variables and the recorded calls. For the walk, a
// log kept by instance id notes where each coin and sparkle was and in which frame it appeared,
// was taken and went. It has to be brought up to date after every single frame, because an
// instance that has gone can no longer be read. Once the walk is over, the coins taken are
// compared with those the player's box must have crossed, worked out from its extreme positions.
// The last test needs no walk: it creates a coin on the player and reads the drawn texts.
TEST(Coin, CoinsSpinFromAWholeFrameUpToTen) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    const std::vector<Inst> coins = play.All(obj::oMoeda);
    ASSERT_GT(coins.size(), 50u);
    std::map<int, double> start;
    for (const Inst coin : coins) {
        const double frame = Number(coin[image_index]);
        EXPECT_EQ(frame, std::floor(frame)) << coin.Id();
        EXPECT_GE(frame, 0);
        EXPECT_LE(frame, 10);
        EXPECT_EQ(coin[image_speed], 0.5);
        start[coin.Id()] = frame;
    }
    play.Frames(2);
    for (const Inst coin : coins) EXPECT_EQ(coin[image_index], start[coin.Id()] + 1) << coin.Id();
}

// Where each coin and sparkle was, in which frame a coin was taken and in which each went.
struct Course {
    // Kept apart from the instances, since positions are compared after the coins have gone.
    std::map<int, std::pair<double, double>> at;
    // Each maps an id to a frame number. A value of 0 in seen marks what was in the room from the
    // start, which later tells coins from sparkles.
    std::map<int, int> taken, seen, gone;
};

// emplace leaves an existing entry alone, so however often this runs, each number stays that of
// the first frame in which the thing was true. An id counts as gone in the first call that has
// seen it before but no longer finds it live.
void Follow(Play& play, Course& course) {
    const int frame = play.FrameCount();
    std::set<int> live;
    for (const ObjectId object : {obj::oMoeda, obj::oPegaMoeda})
        for (const Inst i : play.All(object)) {
            live.insert(i.Id());
            // True only for an id not met before. At frame 0 the position is left out, as the
            // caller has already noted the coins' places.
            if (course.seen.emplace(i.Id(), frame).second && frame > 0)
                course.at[i.Id()] = {Number(i[x]), Number(i[y])};
            // A taken coin lives on while its points show, so mostraPontos marks the taking and
            // not the coin's end.
            if (object == obj::oMoeda && i[mostraPontos] == 1) course.taken.emplace(i.Id(), frame);
        }
    for (const auto& [id, first] : course.seen)
        if (!live.count(id)) course.gone.emplace(id, frame);
}

// Right held for a second and a half from the start, then let go: the player's box (27 by 64 about
// its feet's point) crosses the coins of the first stretch along the floor.
TEST(Coin, WalkingRightTakesEveryCoinCrossedOnce) {
    // Details off must leave out the sparkles alone, and paused music the sound alone; the coins
    // are taken and counted in all three cases.
    const struct {
        bool details, musicPaused;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "details " << c.details << ", music paused " << c.musicPaused);
        Play play({.room = rm::room_level0,
                   .setUp = StartUpGlobals({.then = [&] { global[detalhes] = c.details ? 1 : 0; }})});
        RemoveEnemies(play);
        if (c.musicPaused) { ASSERT_TRUE(PauseMusicForGood(play, snd::xFase)); }
        const int coinsAtStart = play.Count(obj::oMoeda);
        Course course;
        for (const Inst coin : play.All(obj::oMoeda)) course.at[coin.Id()] = {Number(coin[x]), Number(coin[y])};
        // This call before any frame has run gives the room's own coins their 0 in seen.
        Follow(play, course);
        const Inst player = play.First(obj::oPlayer);
        // leftmost keeps the starting x, because the walk only goes right.
        double leftmost = Number(player[x]), rightmost = leftmost, top = Number(player[y]), bottom = top;
        const auto step = [&] {
            Follow(play, course);
            rightmost = std::max(rightmost, Number(player[x]));
            top = std::min(top, Number(player[y]));
            bottom = std::max(bottom, Number(player[y]));
        };
        play.ForgetCalls();
        play.Hold(VK_RIGHT);
        for (int frame = 0; frame < 90; ++frame) play.Frames(1), step();
        play.Release(VK_RIGHT);
        // More than the 60 frames a taken coin stays, so one taken as the key is let go is still
        // seen to go.
        for (int frame = 0; frame < 70; ++frame) play.Frames(1), step();
        ASSERT_LT(rightmost, 512) << "still on the first stretch of floor";

        std::set<int> crossed;
        for (const auto& [id, at] : course.at) {
            const bool coin = course.seen[id] == 0;
            // Two boxes overlap when each begins before the other ends: 16 pixels either way for a
            // coin, 14 by 32 for the player, 13.5 being rounded up. From a start at x 112, a coin
            // counts if its x is above 82, since 82 + 16 only touches 112 - 14.
            if (coin && at.first + 16 > leftmost - 14 && at.first - 16 < rightmost + 14 && at.second + 16 > top - 32 &&
                at.second - 16 < bottom + 32)
                crossed.insert(id);
        }
        // Without this count, an empty set on both sides would pass the comparison below.
        ASSERT_EQ(crossed.size(), 9u) << "the coins of the first stretch";
        std::set<int> taken;
        for (const auto& [id, frame] : course.taken) taken.insert(id);
        EXPECT_EQ(taken, crossed);
        // The sets cannot show a coin counted twice; the total and the number of sounds can.
        EXPECT_EQ(global[moedas], 9);
        const std::vector<int> sounds = play.SoundsPlayed();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), snd::xCoin.index), c.musicPaused ? 0 : 9);
        for (const auto& [id, frame] : course.taken) EXPECT_EQ(course.gone[id], frame + 60) << "coin " << id;

        int sparkles = 0;
        for (const auto& [id, first] : course.seen) {
            // Whatever appeared after the start is a sparkle. It has to share both its frame and
            // its exact position with a taken coin.
            if (first == 0) continue;
            ++sparkles;
            const auto same = std::find_if(course.taken.begin(), course.taken.end(), [&](const auto& t) {
                return t.second == first && course.at[t.first] == course.at[id];
            });
            EXPECT_NE(same, course.taken.end()) << "a sparkle where a coin was taken, as it was taken";
            EXPECT_EQ(course.gone[id], first + 60) << "sparkle " << id;
        }
        EXPECT_EQ(sparkles, c.details ? 9 : 0);

        play.Goto(rm::room_level0);
        EXPECT_EQ(play.Count(obj::oMoeda), coinsAtStart) << "a room started again has all its coins";
    }
}

// A taken coin has no sprite and still runs its Draw: the "+1" over its shadow, 0.3 pixels higher
// and 0.02 fainter each frame (transparent from the fiftieth), until the coin goes after 60.
TEST(Coin, TheTakenCoinsPointsRiseAndFade) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    const Inst player = play.First(obj::oPlayer);
    // Created on the player's own position, the coin is taken in the very next frame, which is the
    // first with a text.
    const double coinX = Number(player[x]), coinY = Number(player[y]);
    play.Create(obj::oMoeda, coinX, coinY);
    play.ForgetCalls();
    const int first = play.FrameCount() + 1;
    // Two frames more than the coin lasts, so a text drawn too long would push the count past 120.
    play.Frames(62);
    std::vector<DrawRecord> points;
    for (const DrawRecord& draw : play.DrawsOf("draw_text"))
        if (draw.call.args[2] == "+1") points.push_back(draw);
    ASSERT_EQ(points.size(), 120u) << "two texts a frame, for 60 frames";
    for (int n = 0; n < 60; ++n) { // y is kept in single precision
        SCOPED_TRACE(testing::Message() << "frame " << n);
        // The shadow is drawn before its text, so even entries are shadows. At n = 10 the text is
        // at coinY - 19 with alpha 0.8, its shadow at coinY - 16 with 0.24.
        const DrawRecord& shadow = points[2 * n];
        const DrawRecord& text = points[2 * n + 1];
        // From n = 51 the formula falls below 0, to -0.1 at n = 55, while a recorded alpha stops
        // at 0.
        const double fade = std::clamp(1 - 0.02 * n, 0.0, 1.0);
        EXPECT_EQ(shadow.call.frame, first + n);
        EXPECT_EQ(text.call.frame, first + n);
        EXPECT_NEAR(Number(shadow.call.args[0]), coinX + 3, 2e-3);
        EXPECT_NEAR(Number(shadow.call.args[1]), coinY - 13 - 0.3 * n, 2e-3);
        EXPECT_NEAR(Number(text.call.args[0]), coinX, 2e-3);
        EXPECT_NEAR(Number(text.call.args[1]), coinY - 16 - 0.3 * n, 2e-3);
        EXPECT_EQ(shadow.colour, 0u);
        EXPECT_EQ(text.colour, 0xFFFFFFu);
        EXPECT_NEAR(shadow.alpha, std::max(0.0, (1 - 0.02 * n) * 0.3), kDrawAlphaStep);
        EXPECT_NEAR(text.alpha, fade, kDrawAlphaStep);
        for (const DrawRecord* d : {&shadow, &text}) {
            EXPECT_EQ(d->font, fnt::fItens.index);
            EXPECT_EQ(d->halign, fa_center);
            EXPECT_EQ(d->valign, fa_middle);
        }
    }
}

} // namespace
} // namespace tarn::test
