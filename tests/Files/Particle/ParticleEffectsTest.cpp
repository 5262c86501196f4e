// The ready-made effects: the speed factor, recipes read back from their particles, rain across
// the room, the types made again after all types go, and the room start's clearing.
#include "Files/Particle/Particle_Effects.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "ParticleSupport.h"

namespace {

// Makes its own room the current one for the length of each test, so a test sets the conditions
// for an effect by writing to `room` and to the frame loop's fps.
class ParticleEffects : public tarn::test::FreshParticles {
protected:
    ParticleEffects() { SetCurrentRoom(&room); }
    // This body runs before `room` is destroyed, so the current room does not outlive its object;
    // the fps set by Speeds stays in the frame loop until it is zeroed here.
    ~ParticleEffects() override {
        SetCurrentRoom(nullptr);
        Run_FrameLoop().fps = 0;
    }
    void Speeds(int roomSpeed, int fps) {
        room.speed = roomSpeed;
        Run_FrameLoop().fps = fps;
    }
    // Looked up by id on each call; Effect_Create has to run first, as it makes both systems.
    ParticleSystem& Below() { return *ParticleSystem_Get(Effect_BelowSystem()); }
    ParticleSystem& Above() { return *ParticleSystem_Get(Effect_AboveSystem()); }

    CRoom room;
};

TEST_F(ParticleEffects, SpeedFactor) {
    struct Case {
        int roomSpeed, fps;
        double k;
    };
    // 60 at 45 expects 30/45, so the measured fps counts there, but 120 at 110 expects 30/120 =
    // 0.25 and not 30/110: close to the room speed, the room speed counts. 60 at 20 would give 1.5
    // and is held at 1.
    const Case cases[] = {{30, 30, 1},         {60, 60, 0.5},    {60, 20, 1},
                          {60, 45, 30.0 / 45}, {120, 110, 0.25}, {20, 60, 1}};
    for (const Case& c : cases) {
        Speeds(c.roomSpeed, c.fps);
        EXPECT_DOUBLE_EQ(Effect_SpeedFactor(), c.k) << c.roomSpeed << " at " << c.fps;
    }
}

TEST_F(ParticleEffects, SmallExplosionAtSixtySteps) {
    Speeds(60, 60);
    Effect_Create(false, kEffectExplosion, 50, 60, 0, 0x00FF00);
    const ParticleSystem& above = Above();
    EXPECT_FLOAT_EQ(above.depth, -100000);
    EXPECT_FLOAT_EQ(Below().depth, 100000);
    // Twenty coloured particles and one smoke particle, which comes last; the assertion also
    // guards the indexing below.
    ASSERT_EQ(above.particles.size(), 21u);
    for (int i = 0; i < 20; ++i) {
        const Particle& p = above.particles[i];
        EXPECT_FLOAT_EQ(p.speed, 1);
        EXPECT_GE(p.life, 20);
        EXPECT_LE(p.life, 30);
        EXPECT_EQ(p.colour, 0x00FF00u);
        EXPECT_FLOAT_EQ(p.alpha, 0.6f);
    }
    // The smoke is black whatever colour the call passes.
    const Particle& smoke = above.particles[20];
    EXPECT_EQ(smoke.colour, 0u);
    EXPECT_EQ(smoke.life, 30);
    EXPECT_FLOAT_EQ(ParticleType_Get(Effect_Type(0))->size.increment, 0.025f);
}

TEST_F(ParticleEffects, RecipesAtRoomSpeedThirty) {
    Speeds(30, 30);
    struct Case {
        int kind, size;
        size_t count;
        int typeIndex, life;
    };
    // `life` is the least life accepted, since a recipe may draw it from a range. The flare's size
    // 7 lies outside the 0 to 2 of the other rows and still has to give a particle.
    const Case cases[] = {
        {kEffectRing, 1, 1, 7, 13},        {kEffectEllipse, 2, 1, 11, 18}, {kEffectFirework, 0, 75, 13, 15},
        {kEffectFirework, 2, 250, 13, 30}, {kEffectSmoke, 1, 11, 16, 30},  {kEffectSmokeUp, 2, 16, 20, 50},
        {kEffectStar, 0, 1, 21, 20},       {kEffectSpark, 1, 1, 25, 25},   {kEffectFlare, 7, 1, 28, 25},
        {kEffectCloud, 2, 1, 32, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.size);
        // Empties the systems so that the count and particle 0 belong to this case alone.
        Effect_ClearAll();
        Effect_Create(true, c.kind, 100, 100, c.size, 0xFFFFFF);
        ASSERT_EQ(Below().particles.size(), c.count);
        const Particle& p = Below().particles[0];
        EXPECT_EQ(p.type, Effect_Type(c.typeIndex));
        EXPECT_GE(p.life, c.life);
    }
    // Reads what the loop's last case left behind, so the large cloud has to stay last in the
    // table.
    EXPECT_FLOAT_EQ(First(Effect_BelowSystem()).size, 8) << "the large cloud";
    Effect_ClearAll();
    Effect_Create(true, kEffectStar, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(First(Effect_BelowSystem()).size, 0.4f) << "the small star's reversed range";
}

TEST_F(ParticleEffects, RainFallsAcrossTheRoomWhateverXAndY) {
    room.width = 400;
    room.height = 300;
    const int counts[] = {2, 5, 9};
    for (int size = 0; size < 3; ++size) {
        Effect_ClearAll();
        Effect_Create(true, kEffectRain, -5000, -5000, size, 0xFFFFFF);
        ASSERT_EQ(Below().particles.size(), static_cast<size_t>(counts[size]));
        // The x range reaches 80 past the room's width of 400, and the y range lies wholly above
        // the room. Direction 260 is ten degrees off a straight fall at 270.
        for (const Particle& p : Below().particles) {
            EXPECT_GE(p.x, 0);
            EXPECT_LT(p.x, 480);
            EXPECT_GE(p.y, -30);
            EXPECT_LT(p.y, -10);
            EXPECT_EQ(p.life, 60);
            EXPECT_FLOAT_EQ(p.direction, 260);
        }
    }
}

TEST_F(ParticleEffects, UnknownKindMakesSystemsAndTypesOnly) {
    // Kind 12 has no recipe, so the call adds no particles.
    Effect_Create(false, 12, 0, 0, 1, 0);
    EXPECT_TRUE(ParticleSystem_Exists(Effect_BelowSystem()));
    EXPECT_TRUE(ParticleSystem_Exists(Effect_AboveSystem()));
    for (int i = 0; i < kEffectTypeCount; ++i)
        EXPECT_TRUE(ParticleType_Exists(Effect_Type(i)));
    EXPECT_TRUE(Above().particles.empty());
    EXPECT_TRUE(Below().particles.empty());
}

TEST_F(ParticleEffects, TypesComeBackAfterAllTypesGo) {
    Effect_Create(false, kEffectRing, 0, 0, 0, 0);
    ParticleType_DestroyAll();
    EXPECT_FALSE(ParticleType_Exists(Effect_Type(6)));
    Effect_Create(false, kEffectRing, 0, 0, 0, 0);
    for (int i = 0; i < kEffectTypeCount; ++i)
        EXPECT_TRUE(ParticleType_Exists(Effect_Type(i)));
    // One particle from each call: destroying the types does not remove the particles already
    // made.
    EXPECT_EQ(Above().particles.size(), 2u);
}

TEST_F(ParticleEffects, RoomStartClearsTheEffectParticles) {
    Effect_Create(false, kEffectFirework, 0, 0, 0, 0);
    Effect_Create(true, kEffectSmoke, 0, 0, 0, 0);
    const int mine = System();
    // These particles use an effect's type in a system of the test's own, so clearing by type
    // instead of by system would fail the last check.
    ParticleSystem_CreateParticles(mine, 0, 0, Effect_Type(0), 4);
    Run_RoomStart(-1, false);
    EXPECT_TRUE(Above().particles.empty());
    EXPECT_TRUE(Below().particles.empty());
    EXPECT_EQ(ParticleSystem_ParticleCount(mine), 4) << "other systems keep theirs";
}

} // namespace
