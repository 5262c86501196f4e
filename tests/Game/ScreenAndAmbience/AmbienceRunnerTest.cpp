// What the ambience relies on of the runner, pinned on the real game.win: a surface with a side past
// the device's largest texture is not made (the fault of a night layer as large as a level); the
// built-in rain and snow spread their drops and flakes over 1.2 times the room's width just above
// its top, 2, 5 or 9 drops and 1, 3 or 7 flakes a burst by size.
#include <gtest/gtest.h>

#include "Files/Particle/Particle_Class.h"
#include "Files/Particle/Particle_Effects.h"
#include "Files/Particle/Particle_Main.h"
#include "Game/ScreenAndAmbience/AmbienceSupport.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::Play;

TEST(AmbienceRunner, NoSurfaceWithASidePastTheLargestTexture) {
    Play play(AmbienceRun(rm::room_level1));
    const std::string console = play.ErrorConsole();
    play.As(Inst(), [] {
        for (const auto& [width, height] :
             {std::pair{14000, 768}, std::pair{9100, 540}, std::pair{16, 8193}}) {
            const Value made = fn::surface_create(width, height);
            EXPECT_EQ(made, -1) << width << " x " << height;
            EXPECT_FALSE(fn::surface_exists(made));
        }
        const Value largest = fn::surface_create(8192, 16);
        EXPECT_TRUE(fn::surface_exists(largest)) << "a side of 8192 is made";
        fn::surface_free(largest);
    });
    EXPECT_NE(play.ErrorConsole(), console) << "each refusal says so on the error console";
    EXPECT_TRUE(play.Errors().empty()) << "no runtime error";
}

// The particles above the instances, in the order they were made.
std::vector<Particle> Above() {
    const ParticleSystem* system = ParticleSystem_Get(Effect_AboveSystem());
    return system ? system->particles : std::vector<Particle>{};
}

TEST(AmbienceRunner, RainAndSnowSpreadAboveTheRoomByTheBurstsSize) {
    struct Case {
        int kind, size, count;
        double left; // the spread's left end (snow's starts 60 pixels before the room)
    };
    const Case cases[] = {{10, 0, 2, 0},   {10, 14000, 5, 0},   {10, 1, 5, 0},  {10, 2, 9, 0},
                          {11, 0, 1, -60}, {11, 14000, 3, -60}, {11, 2, 7, -60}};
    Play play(AmbienceRun(rm::room_level1));
    double leftmost = 1e9, rightmost = -1e9;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " size " << c.size);
        play.As(Inst(), [] { fn::effect_clear(); });
        for (int burst = 0; burst < 200; ++burst) {
            play.As(Inst(), [&] { fn::effect_create_above(c.kind, 500, 500, c.size, 16777215); });
            ASSERT_EQ(play.EffectParticles(), (burst + 1) * c.count);
        }
        for (const Particle& p : Above()) {
            ASSERT_GE(p.x, c.left);
            ASSERT_LE(p.x, c.left + 1.2 * 14000);
            ASSERT_GE(p.y, -30);
            ASSERT_LE(p.y, -10);
            leftmost = std::min<double>(leftmost, p.x - c.left),
            rightmost = std::max<double>(rightmost, p.x - c.left);
        }
    }
    EXPECT_LT(leftmost, 14000 * 0.05) << "the spread starts at its left end";
    EXPECT_GT(rightmost, 14000 * 1.15) << "and reaches past the room's right edge";
}
} // namespace
