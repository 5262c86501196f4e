// What the enemies take from the runner, each checked once on the real game: the collision and
// distance queries against the family and the walls, the signed sprite width, a variable of an
// object with no instance, random and round, a destroyed instance's event running on, and the
// order of alarms and Step events within a step.
#include <gtest/gtest.h>

#include "Game/Enemies/EnemyPlay.h"

namespace {
using namespace game;
using tarn::test::EnemyLevel;
using tarn::test::Play;
using tarn::test::RemoveEnemies;

// Open air over room_level1's first stretch.
constexpr double kAirX = 900, kAirY = 100;

Value Eval(Play& play, Inst self, const std::function<Value()>& code) {
    Value out;
    play.As(self, [&] { out = code(); });
    return out;
}

// place_meeting and instance_place find the family's children and never the caller; without a hit
// instance_place answers noone. position_meeting asks about a point's own pixel.
TEST(EnemyRunnerContracts, CollisionQueriesFindTheFamilyButNeverTheCaller) {
    Play play(EnemyLevel(rm::room_level1));
    RemoveEnemies(play);
    const Inst a = play.Create(obj::oInimigoComum, kAirX, kAirY);
    const Inst b = play.Create(obj::oInimigoMarinhoEsperto, kAirX + 64, kAirY);
    EXPECT_FALSE(Eval(play, a, [] { return fn::place_meeting(kAirX, kAirY, obj::oInimigoComum); }))
        << "boxes 64 apart touch without overlapping, and the caller is not met";
    EXPECT_TRUE(Eval(play, a, [] { return fn::place_meeting(kAirX + 1, kAirY, obj::oInimigoComum); }));
    EXPECT_EQ(Eval(play, a, [] { return fn::instance_place(kAirX + 1, kAirY, obj::oInimigoComum); }), b.Id());
    EXPECT_EQ(Eval(play, a, [] { return fn::instance_place(kAirX - 1, kAirY, obj::oInimigoComum); }), noone);
    // Its box spans x - 32 to x + 31.
    EXPECT_TRUE(Eval(play, b, [&] { return fn::position_meeting(kAirX + 31, kAirY, a); }));
    EXPECT_FALSE(Eval(play, b, [&] { return fn::position_meeting(kAirX + 32, kAirY, a); }));
    // The walls' children count as walls: a one-way platform of the level, with the mask it has
    // while the player is above it.
    const Inst platform = play.First(obj::oPlataforma);
    ASSERT_TRUE(platform);
    platform[mask_index] = spr::sPlataforma;
    const double px = platform[x].AsReal().raw() + 8, py = platform[y].AsReal().raw() + 8;
    EXPECT_TRUE(Eval(play, a, [&] { return fn::position_meeting(px, py, obj::oWall); }));
}

// The distance between boxes; 0 when they overlap; 1000000 with no instance, whose variables read
// as 0.
TEST(EnemyRunnerContracts, DistanceToTheNearestBoxAndAnObjectWithNoInstance) {
    Play play(EnemyLevel(rm::room_level1));
    const Inst e = play.Create(obj::oInimigoComum, kAirX, kAirY);
    const Inst player = play.First(obj::oPlayer);
    player[x] = kAirX + 31 + 100 + 14;
    player[y] = kAirY;
    EXPECT_EQ(Eval(play, e, [] { return fn::distance_to_object(obj::oPlayer); }), 100);
    player[x] = kAirX + 20;
    EXPECT_EQ(Eval(play, e, [] { return fn::distance_to_object(obj::oPlayer); }), 0);
    play.As(Inst(), [] {
        for ([[maybe_unused]] Inst p : With(obj::oPlayer))
            fn::instance_destroy();
    });
    EXPECT_EQ(Eval(play, e, [] { return fn::distance_to_object(obj::oPlayer); }), 1000000);
    EXPECT_EQ(Eval(play, e, [] { return Value(Of(obj::oPlayer)[x].AsReal()); }), 0);
}

TEST(EnemyRunnerContracts, SpriteWidthCarriesTheSignOfTheScaleAndNoSpriteHasNoSize) {
    Play play(EnemyLevel(rm::room_level1));
    const Inst e = play.Create(obj::oInimigoEsperto, kAirX, kAirY);
    EXPECT_EQ(e[sprite_width], 64);
    EXPECT_EQ(e[sprite_height], 64);
    e[image_xscale] = -1;
    EXPECT_EQ(e[sprite_width], -64);
    e[sprite_index] = -1;
    EXPECT_EQ(e[sprite_width], 0);
    EXPECT_EQ(e[sprite_height], 0);
}

// random(r) lies from 0 toward r, r excluded, for either sign; round takes halves to even.
TEST(EnemyRunnerContracts, RandomTowardEitherSignAndRoundToEven) {
    Play play(EnemyLevel(rm::room_level1));
    for (int i = 0; i < 200; ++i) {
        const Value up = Eval(play, Inst(), [] { return fn::random(10); });
        const Value down = Eval(play, Inst(), [] { return fn::random(-10); });
        EXPECT_TRUE(up >= 0 && up < 10) << up.AsReal().raw();
        EXPECT_TRUE(down <= 0 && down > -10) << down.AsReal().raw();
    }
    const std::pair<double, double> halves[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {9.4, 9}};
    for (const auto& [given, rounded] : halves)
        EXPECT_EQ(Eval(play, Inst(), [&] { return fn::round(given); }), rounded) << given;
}

// An instance that destroys itself in its Step is still there for the rest of the phase, its
// variables written after the destroy kept until the phase ends; the player's Step (object 186)
// runs after every enemy's; an alarm runs before the Step of its step, every alarm 0 before any
// alarm 1.
TEST(EnemyRunnerContracts, OrderWithinAStepAndADestroyedInstancesEventRunsOn) {
    std::vector<std::pair<std::string, int>> runs;
    double seenVivo = -1, seenScale = 0;
    Inst falling;
    Play play(EnemyLevel(rm::room_level1, {},
                         {"tsl_Object_oInimigoComum_Step_0", "tsl_Object_oPlayer_Step_0",
                          "tsl_Object_oInimigoComum_Alarm_0", "tsl_Object_oInimigoComum_Alarm_1",
                          "tsl_Object_oInimigoComum_Alarm_2"},
                         [&](const std::string& name, Inst self) {
                             runs.emplace_back(name, self.Id());
                             if (name == "tsl_Object_oPlayer_Step_0" && falling) {
                                 seenVivo = falling[vivo].AsReal().raw();
                                 seenScale = falling[image_xscale].AsReal().raw();
                             }
                         }));
    RemoveEnemies(play);
    play.Frames(1);
    // Below the room's height and its sprite's, facing right: removed, and turned all the same.
    falling = play.Create(obj::oInimigoComum, kAirX, 768 + 64 + 1);
    falling[dir] = 1;
    const Inst first = play.Create(obj::oInimigoComum, kAirX + 200, kAirY);
    const Inst second = play.Create(obj::oInimigoComum, kAirX + 400, kAirY);
    first[game::alarm][1] = 1;
    second[game::alarm][0] = 1;
    first[game::alarm][2] = 1;
    const int secondId = second.Id(); // its alarm 0 removes it
    runs.clear();
    play.Frames(1);
    falling = Inst();
    EXPECT_EQ(seenVivo, 0);
    EXPECT_EQ(seenScale, -1);
    std::vector<std::string> order;
    for (const auto& [name, id] : runs)
        order.push_back(name.substr(sizeof("tsl_Object_") - 1));
    EXPECT_EQ(order, (std::vector<std::string>{"oInimigoComum_Alarm_0", "oInimigoComum_Alarm_1",
                                               "oInimigoComum_Alarm_2", "oInimigoComum_Step_0",
                                               "oInimigoComum_Step_0", "oPlayer_Step_0"}));
    EXPECT_EQ(runs[0].second, secondId);
    EXPECT_EQ(play.Count(obj::oInimigoComum), 1) << "the fallen one and the one its alarm 0 removed are gone";
}
} // namespace
