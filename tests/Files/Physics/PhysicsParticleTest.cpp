// The world's particle system: group slots and shapes, particle data in buffers, determinism,
// momentum and colour kept by the particles' own forces, a block settling in a tank, bodies pushed
// and pushing back, walls, compaction, rigid groups, and drawing with a sprite frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Physics/ParticleSystem.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Sprite/Sprite_Frame.h"
#include "support/PhysicsGame.h"
#include "support/RecordingDevice.h"

namespace {
using tarn::test::PhysicsBox;
using tarn::test::PhysicsGame;

constexpr float kScale = 0.1f; // 10 pixels a metre

// Object 0 a static box, object 1 a dynamic box; particles of radius 2 pixels.
class ParticleScene : public ::testing::Test {
protected:
    ParticleScene() {
        EXPECT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Sprites({"s"})
                                  .Objects({PhysicsBox("oTank", 10, 10, 0), PhysicsBox("oCrate", 10, 10, 1)})
                                  .Build()));
        game.MakeWorld(kScale, 60);
        game.Call("physics_particle_set_radius", {2});
    }
    double Call(const char* name, std::initializer_list<double> arguments = {}) { return game.Call(name, arguments); }
    // A group of the flags filling a box of half sizes (pixels) at (x, y) with a velocity.
    double Block(double x, double y, double halfWidth, double halfHeight, double flags = 0, double groupFlags = 0,
                 double vx = 0, double vy = 0, double colour = 0xFF, double category = 0) {
        Call("physics_particle_group_begin", {flags, groupFlags, x, y, 0, vx, vy, 0, colour, 1, 1, category});
        Call("physics_particle_group_box", {halfWidth, halfHeight});
        return Call("physics_particle_group_end");
    }
    PhysicsParticleSystem& Particles() { return game.World().Particles(); }
    // The sum of mass × velocity of the particles, in double.
    b2Vec2 ParticleMomentum() {
        double x = 0, y = 0;
        for (const b2Vec2& v : Particles().velocity)
            x += v.x, y += v.y;
        const double m = Particles().ParticleMass();
        return b2Vec2(static_cast<float>(x * m), static_cast<float>(y * m));
    }
    // A static container of a floor and two walls 200 pixels high round [left, right] above the floor.
    void Tank(float left, float right, float floor) {
        for (const float x : {left - 10, right + 10})
            for (float y = floor - 10; y > floor - 200; y -= 20)
                game.Spawn(0, x, y);
        for (float x = left; x <= right + 10; x += 20)
            game.Spawn(0, x, floor + 10);
    }

    PhysicsGame game;
};

TEST_F(ParticleScene, GroupsTakeTheLowestFreeSlotOfATableGrowingOneThreeSix) {
    EXPECT_EQ(Block(100, 100, 10, 10), 0);
    EXPECT_EQ(Call("physics_particle_group_end"), 1); // the same definition again
    EXPECT_EQ(game.World().GroupSlotCapacity(), 3);
    const double count = Call("physics_particle_group_count", {0});
    EXPECT_GT(count, 0);
    EXPECT_EQ(Call("physics_particle_group_count", {1}), count);
    Call("physics_particle_group_delete", {0});
    EXPECT_EQ(Call("physics_particle_group_count", {0}), 0);
    EXPECT_EQ(Block(200, 100, 10, 10), 0); // reused at once
    Call("physics_particle_group_join", {0, 1});
    EXPECT_EQ(Call("physics_particle_group_count", {1}), 0);
    EXPECT_EQ(Call("physics_particle_group_get_mass", {1}), 0);
    EXPECT_EQ(Call("physics_particle_group_count", {0}), 2 * count);
    EXPECT_NEAR(Call("physics_particle_group_get_mass", {0}), 2 * count * Particles().ParticleMass(), 1e-4);
    EXPECT_EQ(Block(300, 100, 10, 10), 1);
    EXPECT_EQ(Block(400, 100, 10, 10), 2);
    EXPECT_EQ(Block(500, 100, 10, 10), 3);
    EXPECT_EQ(game.World().GroupSlotCapacity(), 6);
    game.Steps(1); // the deleted group's particles go with the compaction
    EXPECT_EQ(Call("physics_particle_count"), 5 * count);
}

TEST_F(ParticleScene, ShapesFillTheirPlaceAndAGroupEmptiedGoesWithItsSlot) {
    // A ninth point is ignored: every particle lies inside the first eight's octagon.
    Call("physics_particle_group_begin", {0, 0, 100, 100, 0, 0, 0, 0, 0, 1, 1, 0});
    Call("physics_particle_group_polygon");
    for (int i = 0; i < 8; ++i)
        Call("physics_particle_group_add_point",
             {20 * std::cos(i * 3.14159265 / 4), 20 * std::sin(i * 3.14159265 / 4)});
    Call("physics_particle_group_add_point", {500, 500});
    ASSERT_EQ(Call("physics_particle_group_end"), 0);
    for (const b2Vec2& p : Particles().position)
        EXPECT_LE(std::hypot(p.x / kScale - 100, p.y / kScale - 100), 20.01);
    // A polygon of two points is reported and a box of half size 1 m is used.
    Call("physics_particle_group_polygon");
    Call("physics_particle_group_add_point", {0, 0});
    Call("physics_particle_group_add_point", {10, 0});
    const int before = game.ErrorCount();
    ASSERT_EQ(Call("physics_particle_group_end"), 1);
    EXPECT_EQ(game.ErrorCount(), before + 1);
    EXPECT_NEAR(Call("physics_particle_group_get_centre_x", {1}), 100, 1.0);
    // A box of half size (0, 0) is one pixel across each way.
    Call("physics_particle_set_radius", {0.25});
    const double tiny = Block(300, 300, 0, 0);
    ASSERT_EQ(tiny, 2);
    int first = 0, count = 0;
    ASSERT_TRUE(game.World().GroupRange(2, first, count));
    EXPECT_GT(count, 0);
    for (int i = first; i < first + count; ++i)
        EXPECT_LE(std::fabs(Particles().position[i].x / kScale - 300), 1.0001);
    // Emptied by a region, the group (destroyed automatically) frees its slot at the next step.
    Call("physics_particle_delete_region_circle", {300, 300, 5});
    game.Steps(1);
    EXPECT_EQ(Call("physics_particle_group_count", {2}), 0);
    EXPECT_EQ(Block(300, 300, 0, 0), 2);
}

TEST_F(ParticleScene, DataGoesIntoTheBufferFromItsPositionWhichStaysWhereItWas) {
    Call("physics_particle_create", {0, 10, 20, 0, 0, 0xFF, 1, 7});
    Call("physics_particle_create", {16, 30, 40, 0, 0, 0xFF00, 0.5, 3});
    const double buffer = Call("buffer_create", {64, 1, 1});
    IBuffer* b = Buffer_Get(static_cast<int>(buffer));
    b->Seek(0, 4);
    EXPECT_EQ(Call("physics_particle_get_data", {buffer, 2 + 16}), -1);
    EXPECT_EQ(b->Seek(1, 0), 4);
    struct Record {
        float x, y;
        int32_t category;
    } records[2];
    std::memcpy(records, b->Data() + 4, sizeof records);
    EXPECT_FLOAT_EQ(records[0].x, 10);
    EXPECT_FLOAT_EQ(records[0].y, 20);
    EXPECT_EQ(records[0].category, 7);
    EXPECT_FLOAT_EQ(records[1].x, 30);
    EXPECT_EQ(records[1].category, 3);
    Call("physics_particle_get_data_particle", {1, buffer, 1 + 8});
    uint32_t flagsAndColour[2];
    std::memcpy(flagsAndColour, b->Data() + 4, sizeof flagsAndColour);
    EXPECT_EQ(flagsAndColour[0], 16u);
    EXPECT_EQ(flagsAndColour[1], 127u << 24 | 0xFF << 8);
    const int before = game.ErrorCount();
    Call("physics_particle_get_data", {999, 2});
    EXPECT_EQ(game.Errors().LastMessage(), "Illegal Buffer Index");
    EXPECT_EQ(game.ErrorCount(), before + 1);
}

// One script run in two worlds gives the same bytes after 300 steps.
TEST_F(ParticleScene, TheSameScriptInTwoWorldsGivesTheSameParticles) {
    std::vector<uint8_t> runs[2];
    for (std::vector<uint8_t>& bytes : runs) {
        game.Room().physicsWorld.reset();
        game.MakeWorld(kScale, 60);
        Call("physics_particle_set_radius", {2});
        Tank(50, 350, 400);
        Block(150, 200, 40, 40, 0x100, 0, 20, 0, 0xFF);
        Block(250, 150, 30, 30, 0x100 | 32, 0, -10, 0, 0xFF0000);
        Block(200, 300, 20, 10, 8, 2);
        game.Steps(300);
        const double buffer = Call("buffer_create", {1 << 20, 1, 1});
        Call("physics_particle_get_data", {buffer, 31});
        IBuffer* b = Buffer_Get(static_cast<int>(buffer));
        bytes.assign(b->Data(), b->Data() + b->UsedSize());
        Call("buffer_delete", {buffer});
    }
    ASSERT_GT(runs[0].size(), 1000u);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ParticleScene, CollidingBlocksKeepTheirMomentumAndColourMixingItsByteSums) {
    game.World().SetGravity(0, 0);
    Block(100, 100, 20, 20, 0x100, 0, 60, 10, 0x0000FF);
    Block(200, 100, 20, 20, 0x100, 0, -30, 0, 0xFF00FF);
    const b2Vec2 before = ParticleMomentum();
    uint64_t sums[4] = {};
    for (const ParticleColour& c : Particles().colour)
        sums[0] += c.r, sums[1] += c.g, sums[2] += c.b, sums[3] += c.a;
    game.Steps(90);
    const b2Vec2 after = ParticleMomentum();
    EXPECT_NEAR(after.x, before.x, 1e-5 * before.Length());
    EXPECT_NEAR(after.y, before.y, 1e-5 * before.Length());
    uint64_t now[4] = {};
    bool mixed = false;
    for (const ParticleColour& c : Particles().colour) {
        now[0] += c.r, now[1] += c.g, now[2] += c.b, now[3] += c.a;
        mixed = mixed || (c.b != 0 && c.b != 0xFF);
    }
    EXPECT_TRUE(mixed);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(now[i], sums[i]);
}

TEST_F(ParticleScene, ABlockDroppedIntoATankSettlesInsideIt) {
    Tank(100, 300, 400);
    Call("physics_particle_set_radius", {1.5});
    Block(200, 250, 15 * 0.75 * 3, 15 * 0.75 * 3); // 30 x 30 on the lattice of 0.75 diameters
    ASSERT_GE(Call("physics_particle_count"), 900);
    game.Steps(600);
    for (const b2Vec2& p : Particles().position) {
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GT(p.x / kScale, 100 - 1);
        EXPECT_LT(p.x / kScale, 300 + 1);
        EXPECT_LT(p.y / kScale, 400 + 1);
    }
    double speed = 0;
    for (const b2Vec2& v : Particles().velocity)
        speed = std::max(speed, static_cast<double>(v.Length()));
    EXPECT_LT(speed / kScale, 60); // pixels per second: at rest, give or take the jostle
}

// Without gravity a crate driven into a resting pool loses exactly what the particles gain.
TEST_F(ParticleScene, ABodyAndTheParticlesItPushesShareTheirImpulses) {
    game.World().SetGravity(0, 0);
    Block(300, 100, 40, 40);
    CInstance* crate = game.Spawn(1, 240, 100);
    b2Body* body = PhysicsGame::BodyOf(crate);
    body->SetLinearVelocity(b2Vec2(8, 0));
    const float startX = body->GetLinearVelocity().x * body->GetMass();
    game.Steps(60);
    const b2Vec2 particles = ParticleMomentum();
    const float crateNow = body->GetLinearVelocity().x * body->GetMass();
    EXPECT_LT(crateNow, startX * 0.9f); // slowed by the pool
    EXPECT_GT(particles.x, 0);
    EXPECT_NEAR(crateNow + particles.x, startX, 1e-3 * startX);
}

TEST_F(ParticleScene, ACrateFallsSlowerIntoThePoolThanThroughTheAir) {
    Tank(100, 300, 400);
    Block(200, 370, 95, 25);
    game.Steps(240); // the pool settles
    float surface = 400;
    for (const b2Vec2& p : Particles().position)
        surface = std::min(surface, p.y / kScale);
    const float start = surface - 10; // resting on the surface
    CInstance* crate = game.Spawn(1, 200, start);
    CInstance* free = game.Spawn(1, 600, start);
    game.Steps(30);
    EXPECT_GT(crate->y, start);
    EXPECT_LT(crate->y - start, (free->y - start) * 0.9);
}

TEST_F(ParticleScene, WallsNeverMoveAndCompactionKeepsTheOrder) {
    for (int i = 0; i < 5; ++i)
        Call("physics_particle_create", {i == 2 ? 4.0 : 0.0, 100 + i * 3.0, 100, 0, 0, 0, 1, double(i + 1)});
    Block(106, 80, 10, 10);
    const b2Vec2 wall = Particles().position[2];
    Call("physics_particle_delete", {1});
    Call("physics_particle_delete", {3});
    EXPECT_EQ(Particles().category[1], 2); // a zombie until the step
    game.Steps(30);
    EXPECT_EQ(Particles().category[0], 1);
    EXPECT_EQ(Particles().category[1], 3);
    EXPECT_EQ(Particles().category[2], 5);
    EXPECT_EQ(Particles().position[1].x, wall.x);
    EXPECT_EQ(Particles().position[1].y, wall.y);
}

TEST_F(ParticleScene, ARigidGroupKeepsItsShapeAndItsTransformFollows) {
    game.World().SetGravity(0, 0);
    Call("physics_particle_group_begin", {0, 2, 200, 200, 0, 30, 0, 90, 0, 1, 1, 0});
    Call("physics_particle_group_box", {20, 10});
    ASSERT_EQ(Call("physics_particle_group_end"), 0);
    const std::vector<b2Vec2> start = Particles().position;
    game.Steps(60);
    const std::vector<b2Vec2>& now = Particles().position;
    double worst = 0;
    for (size_t i = 0; i < now.size(); ++i)
        for (size_t j = i + 1; j < now.size(); ++j)
            worst = std::max(worst, std::fabs(double(b2Distance(now[i], now[j])) - b2Distance(start[i], start[j])));
    EXPECT_LT(worst, 1e-4);
    EXPECT_NEAR(Call("physics_particle_group_get_angle", {0}), 90, 1.0); // 90 degrees a second for a second
    EXPECT_NEAR(Call("physics_particle_group_get_x", {0}), 230, 1.0);
    EXPECT_NEAR(Call("physics_particle_group_get_ang_vel", {0}), 90, 1.0);
}

// Frames come from a stand-in sprite service: one frame of a 64 x 32 texture.
TextureObject g_texture;
TexturePageEntry g_entry;
bool StandInFrame(int sprite, int, SpriteFrame& out) {
    if (sprite != 0) return false;
    out = {&g_entry, &g_texture, 4, 2};
    return true;
}

struct DrawVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

TEST_F(ParticleScene, DrawingSelectsByCategoryAndTypeMaskWithTheParticlesColours) {
    g_texture.width = 64;
    g_texture.height = 32;
    g_entry = TexturePageEntry{8, 4, 16, 8, 1, 1, 0, 0, 16, 8, 0};
    Sprite_FrameServices().frame = StandInFrame;
    Call("physics_particle_create", {0, 100, 50, 0, 0, 0x112233, 1, 3});
    Call("physics_particle_create", {32, 200, 50, 0, 0, 0xFF, 1, 3});
    Call("physics_particle_create", {0, 300, 50, 0, 0, 0xFF, 1, 4});
    RecordingDeviceScope scope;
    Call("physics_particle_draw", {0, 3, 0, 0});
    GraphicsFlush();
    const auto draws = scope.device.Draws();
    ASSERT_EQ(draws.size(), 1u);
    const auto v = VerticesOf<DrawVertex>(draws[0]);
    ASSERT_EQ(v.size(), 6u); // only the water particle of category 3
    // Crop 0 x 0 became 1 x 1: left = 100 + 1 - 4, top = 50 + 1 - 2.
    EXPECT_FLOAT_EQ(v[0].x, 97);
    EXPECT_FLOAT_EQ(v[0].y, 49);
    EXPECT_FLOAT_EQ(v[2].x, 98);
    EXPECT_FLOAT_EQ(v[2].y, 50);
    EXPECT_FLOAT_EQ(v[0].u, 8.0f / 64);
    EXPECT_FLOAT_EQ(v[2].v, 12.0f / 32);
    EXPECT_EQ(v[0].colour, 0xFF332211u);
    Call("physics_particle_draw_ext", {32, 0, 0, 0, 2, 2, 90, 0x0000FF, 0.5});
    GraphicsFlush();
    const auto ext = VerticesOf<DrawVertex>(scope.device.Draws().back());
    ASSERT_EQ(ext.size(), 18u); // every particle meets the mask or has no flags
    EXPECT_EQ(ext[0].colour, 0x7FFF0000u);
    // Turned a quarter anticlockwise: the corner (-6, -2) goes to (-2, +6).
    EXPECT_NEAR(ext[0].x, 100 - 2, 1e-4);
    EXPECT_NEAR(ext[0].y, 50 + 6, 1e-4);
    Call("physics_particle_draw", {0, 0, 5, 0}); // no such sprite: nothing
    GraphicsFlush();
    EXPECT_EQ(scope.device.Draws().size(), draws.size() + 1);
    Sprite_FrameServices().frame = nullptr;
}
} // namespace
