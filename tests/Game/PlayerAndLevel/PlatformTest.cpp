// The one-way platforms on the real game: room_level1's pair at (1376, 384) and (1440, 384) passed
// from below, stood on and dropped through; the rule by the feet row and the down key; a room left
// without a player.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// Open air over room_level1's first stretch.
constexpr double kAirX = 900;

bool Solid(Inst platform) {
    return platform[mask_index] == spr::sPlataforma;
}

Inst PlatformAt(const Play& play, double atX, double atY) {
    for (const Inst platform : play.All(obj::oPlataforma))
        if (platform[x] == atX && platform[y] == atY) return platform;
    return Inst();
}

// Under the pair, on the floor (y 448, the feet on row 479): a held jump rises through them (the
// box's top passes row 384 first) and comes down on top, feet on row 383; there the player stands
// (the sprite choice counts the platform as ground), and down held drops it back to the floor.
TEST(Platform, AJumpPassesUpThroughThePairLandsOnTopAndDownDropsThrough) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    PutPlayer(play, 1440, 448);
    play.Frames(2);
    const double resting = Number(player[y]); // 448.4: the first step's gravity stays as the fraction
    ASSERT_EQ(std::floor(resting), 448);
    play.Hold(VK_SPACE);
    double top = resting;
    for (int frame = 0; frame < 40; ++frame) {
        play.Frames(1);
        top = std::min(top, Number(player[y]));
    }
    play.Release(VK_SPACE);
    play.Frames(5); // settled as on the floor: the fraction of one step's gravity
    EXPECT_LT(top + 31, 384) << "the feet went above the platforms' top";
    EXPECT_EQ(std::floor(Number(player[y])), 352) << "on the platforms' top row, 96 above the floor's";
    EXPECT_EQ(player[vsp], 0);
    EXPECT_TRUE(Solid(PlatformAt(play, 1440, 384)));
    EXPECT_EQ(player[sprite_index], spr::sPlayer);
    play.Hold(VK_DOWN);
    play.Frames(40);
    play.Release(VK_DOWN);
    play.Frames(5);
    EXPECT_EQ(std::floor(Number(player[y])), 448) << "the fraction is the fall's";
    EXPECT_EQ(player[vsp], 0);
    EXPECT_EQ(player[sprite_index], spr::sPlayer);
}

// A platform at y 100 in the open, the player's y and down key set before a step: the platform's
// Step (before the player's) decides by them. y + 31 half-way between rows rounds to the even one.
TEST(Platform, SolidWhileTheFeetRowIsAtOrAboveTheTopAndDownIsUp) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const Inst platform = play.Create(obj::oPlataforma, kAirX, 100);
    EXPECT_EQ(platform[sprite_index], -1);
    EXPECT_EQ(platform[mask_index], -1);
    const struct {
        double feet;
        int down;
        bool solid;
    } cases[] = {
        {100, 0, true}, {101, 0, false},   {100, 1, false},  {100.5, 0, true},
        {99, 0, true},  {101.5, 0, false}, {99.5, 1, false}, {100, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "feet " << c.feet << " down " << c.down);
        player[x] = kAirX + 200;
        player[y] = c.feet - 31;
        player[key_down] = c.down;
        play.Frames(1);
        EXPECT_EQ(Solid(platform), c.solid);
        EXPECT_EQ(platform[mask_index], c.solid ? spr::sPlataforma.index : -1);
    }
}

// With two players the first one's feet and down key decide.
TEST(Platform, TheFirstPlayerDecides) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst first = play.First(obj::oPlayer);
    const Inst second = play.Create(obj::oPlayer, kAirX + 300, 300);
    const Inst platform = play.Create(obj::oPlataforma, kAirX, 100);
    const struct {
        double firstFeet;
        int firstDown;
        bool solid;
    } cases[] = {{100, 0, true}, {101, 0, false}, {100, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first's feet " << c.firstFeet << " down " << c.firstDown);
        first[x] = kAirX + 200;
        first[y] = c.firstFeet - 31;
        first[key_down] = c.firstDown;
        second[y] = c.solid ? 300 : 0; // the other way round
        second[key_down] = c.solid ? 1 : 0;
        play.Frames(1);
        EXPECT_EQ(Solid(platform), c.solid);
    }
}

// Without a player a fresh platform stays shapeless (met by no collision test) and a solid one
// stays solid.
TEST(Platform, WithoutAPlayerTheMaskStaysAsItWas) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    const Inst solid = play.Create(obj::oPlataforma, kAirX, 100);
    player[y] = 100 - 31 - 40;
    play.Frames(1);
    ASSERT_TRUE(Solid(solid));
    play.As(player, [] { fn::instance_destroy(); });
    const Inst fresh = play.Create(obj::oPlataforma, kAirX, 200);
    play.Frames(3);
    EXPECT_TRUE(Solid(solid));
    EXPECT_EQ(fresh[mask_index], -1);
    const Inst probe = play.Create(obj::oPlataformaObjeto, kAirX, 0);
    play.As(probe, [] {
        EXPECT_FALSE(fn::place_meeting(kAirX, 200 + 56 + 8, obj::oWall));
        EXPECT_FALSE(fn::position_meeting(kAirX + 8, 208, obj::oPlataforma));
        EXPECT_TRUE(fn::position_meeting(kAirX + 8, 108, obj::oPlataforma));
    });
    EXPECT_TRUE(play.Errors().empty());
}

// The special platform of the fifth boss makes its graphic where it stands and keeps its id.
TEST(Platform, TheSpecialPlatformMakesItsGraphicInPlace) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    const Inst special = play.Create(obj::oPlataformaEspecial, 400, 448);
    ASSERT_EQ(play.Count(obj::oPlataformaObjeto), 2) << "the moving platform's and this one's";
    const Inst graphic = play.All(obj::oPlataformaObjeto).back();
    EXPECT_EQ(special[desenhoPlataforma], graphic.Id());
    EXPECT_EQ(graphic[x], 400);
    EXPECT_EQ(graphic[y], 448);
    EXPECT_EQ(special[sprite_index], -1);
}

} // namespace
} // namespace tarn::test
