// The particle update from seeded runs: lives, the alpha and colour rules, gravity, spawning and
// its limits, emitter regions and streams, and a recorded trace that guards the order of the
// update and of the random draws.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Particle/Particle_Main.h"
#include "ParticleSupport.h"

namespace {

using tarn::test::FreshParticles;
using ParticleUpdate = FreshParticles;

// Each search resumes one character after the last match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The recorded trace's particle count and digest.
constexpr int kTraceCount = 73;
// Holds for the fixture's seed and the exact setup and fold order of RecordedTrace; changing any
// of these calls for a new recording.
constexpr uint64_t kTraceDigest = 16599876467141609256ull;

TEST_F(ParticleUpdate, LifeOneIsSeenOnceThenRemoved) {
    const int s = System(), t = Type(1);
    ParticleSystem_CreateParticles(s, 10, 20, t, 1);
    ASSERT_EQ(ParticleSystem_ParticleCount(s), 1);
    EXPECT_EQ(First(s).age, 0);
    // The update raises the age from 0 to 1, which reaches the life of 1, so the particle goes in
    // the same call.
    ParticleSystem_Update(s);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 0);
}

TEST_F(ParticleUpdate, AlphaRunsThroughItsThreeValues) {
    const int s = System(), t = Type(10);
    ParticleType_Alpha3(t, 1, 0.5f, 0);
    ParticleSystem_CreateParticles(s, 0, 0, t, 1);
    // The middle value falls at half the life. At age 3 of 10 the alpha is 1 - 0.5 * 0.6 = 0.7; at
    // age 7 it is 0.5 - 0.5 * 0.4 = 0.3. Zero is not seen, because the particle is removed at age
    // 10.
    const float expected[] = {1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
    for (int age = 0; age < 10; ++age) {
        EXPECT_NEAR(First(s).alpha, expected[age], 1e-6) << "age " << age;
        ParticleSystem_Update(s);
    }
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 0);
}

TEST_F(ParticleUpdate, GravityFromRestFallsFasterEachStep) {
    const int s = System(), t = Type(100);
    ParticleType_Gravity(t, 0.5f, 270);
    ParticleSystem_CreateParticles(s, 0, 0, t, 1);
    float y = 0;
    for (int step = 1; step <= 4; ++step) {
        ParticleSystem_Update(s);
        // Fetched again after each update, as the update may move particles within their vector.
        const Particle& p = First(s);
        EXPECT_NEAR(p.speed, 0.5f * step, 1e-5);
        EXPECT_FLOAT_EQ(p.direction, 270);
        // Gravity is added before the move, so the first step already covers 0.5 and the distances
        // run 0.5, 1, 1.5, 2. Direction 270 makes y grow.
        EXPECT_NEAR(p.y - y, 0.5f * step, 1e-4) << "step " << step;
        EXPECT_NEAR(p.x, 0, 1e-4);
        y = p.y;
    }
}

TEST_F(ParticleUpdate, ColourModes) {
    const int s = System();
    // Red sits in the lowest byte and blue in the third, the layout the checks below unpack.
    const uint32_t red = 0x0000FF, blue = 0xFF0000, green = 0x00FF00;
    struct Case {
        const char* what;
        void (*set)(int type);
        // Expected colours at age 0 and at age 5 of 10; a case with a `check` does not use them,
        // as its colour is drawn at random.
        uint32_t atStart, atHalf; // 0xFFFFFFFF: checked by `check`
        bool (*check)(uint32_t colour);
    };
    // The three-colour case gives exactly its middle colour at half life. The hsv case closes
    // every range to one value, so its random draw can only give grey: 128 is 0x80 in each
    // channel. The mix runs from black to red, so its green and blue bytes stay zero.
    const Case cases[] = {
        {"one", [](int t) { ParticleType_Colour1(t, 0x0000FF); }, red, red, nullptr},
        {"two", [](int t) { ParticleType_Colour2(t, 0x0000FF, 0xFF0000); }, red,
         Colour_Merge(red, blue, 0.5f), nullptr},
        {"three", [](int t) { ParticleType_Colour3(t, 0x0000FF, 0x00FF00, 0xFF0000); }, red, green, nullptr},
        {"rgb", [](int t) { ParticleType_ColourRGB(t, 10, 20, 30, 40, 50, 60); }, ~0u, ~0u,
         [](uint32_t c) {
             const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
             return r >= 10 && r <= 20 && g >= 30 && g <= 40 && b >= 50 && b <= 60;
         }},
        {"hsv, a fixed grey", [](int t) { ParticleType_ColourHSV(t, 0, 0, 0, 0, 128, 128); }, 0x808080,
         0x808080, nullptr},
        {"mix", [](int t) { ParticleType_ColourMix(t, 0x000000, 0x0000FF); }, ~0u, ~0u,
         [](uint32_t c) { return (c & 0xFFFF00) == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A life of 10 puts the five updates below exactly at half life.
        const int t = Type(10);
        c.set(t);
        // Without this, First would return the particle of an earlier case.
        ParticleSystem_ClearParticles(s);
        ParticleSystem_CreateParticles(s, 0, 0, t, 1);
        const uint32_t start = First(s).colour;
        for (int i = 0; i < 5; ++i)
            ParticleSystem_Update(s);
        const uint32_t half = First(s).colour;
        if (c.check) {
            EXPECT_TRUE(c.check(start)) << std::hex << start;
            EXPECT_EQ(half, start) << "modes 3-5 keep the colour";
        } else {
            EXPECT_EQ(start, c.atStart);
            EXPECT_EQ(half, c.atHalf);
        }
    }
}

TEST_F(ParticleUpdate, SameTypeStepRaisesEveryStepAndCreatesNothing) {
    const int s = System(), t = Type(100);
    // Setting the type as its own step child raises nothing here; the error comes from each update
    // that tries the spawn, once for the one living particle.
    ParticleType_Step(t, 1, t);
    ParticleSystem_CreateParticles(s, 0, 0, t, 1);
    for (int step = 1; step <= 3; ++step) {
        ParticleSystem_Update(s);
        EXPECT_EQ(Occurrences(errors.Output(), "ERROR!!! ::"), step);
        EXPECT_EQ(ParticleSystem_ParticleCount(s), 1);
    }
    EXPECT_EQ(errors.LastMessage(), "Error: a particle cannot spawn another of the same type");
}

TEST_F(ParticleUpdate, NegativeStepNumberSpawnsOneInFour) {
    // The parent outlives all 4000 steps. A life of 2 carries a child past the count after its own
    // update and ends it in the next one, so each child is counted once; with a life of 1 it would
    // be gone before the count.
    const int s = System(), t = Type(100000), child = Type(2);
    // A negative number is a chance and not a count: -4 spawns one child with a probability of 1/4
    // per step.
    ParticleType_Step(t, -4, child);
    ParticleSystem_CreateParticles(s, 0, 0, t, 1);
    int spawned = 0;
    constexpr int kSteps = 4000;
    for (int i = 0; i < kSteps; ++i) {
        ParticleSystem_Update(s);
        spawned += ParticleSystem_ParticleCount(s) - 1; // a child lives until the next update ends
    }
    // About 1000 spawns are expected, give or take 100. The spread of such a draw is about 27, so
    // the bound is loose enough for another seed but would catch a chance of 1/3 or 1/5.
    EXPECT_NEAR(spawned, kSteps / 4, kSteps / 40);
}

TEST_F(ParticleUpdate, DeathSpawnsJoinThePassAndChildrenOfChildrenToo) {
    const int s = System(), parent = Type(1), child = Type(5);
    ParticleType_Death(parent, 3, child);
    ParticleSystem_CreateParticles(s, 7, 8, parent, 2);
    ParticleSystem_Update(s);
    // Two parents with three children each; the parents, with a life of 1, are already gone.
    ASSERT_EQ(ParticleSystem_ParticleCount(s), 6);
    for (const Particle& p : ParticleSystem_Get(s)->particles) {
        EXPECT_EQ(p.type, child);
        EXPECT_EQ(p.age, 1) << "created in the pass, aged in it";
        EXPECT_EQ(p.x, 7);
    }
}

TEST_F(ParticleUpdate, EndlessSpawnChainsAreCut) {
    const int s = System(), a = Type(1), b = Type(1);
    // Both types live one step and die into each other, so every generation dies in the pass that
    // made it and the update would not end without a limit. The 2 doubles the numbers every second
    // generation, which makes 256 particles by the sixteenth.
    ParticleType_Death(a, 1, b);
    ParticleType_Death(b, 2, a);
    ParticleSystem_CreateParticles(s, 0, 0, a, 1);
    ParticleSystem_Update(s);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 0);
    // One line for the whole update, however many particles the cut reaches.
    EXPECT_EQ(debugConsole.Lines().size(), 1u);
    EXPECT_TRUE(debugConsole.Contains("cut after 16 generations"));
}

TEST_F(ParticleUpdate, ChainCutAtAGenerationThatSpawnsNothingIsReported) {
    // Sixteen generations that each spawn the next, then one of a type that spawns nothing, beside
    // a particle of that type from the start
    const int s = System(), quiet = Type(1);
    // The chain is built from its end: each new type dies into the one before it, so after the
    // loop `next` is the head, and sixteen deaths later comes `quiet`.
    int next = quiet;
    for (int g = 0; g < 16; ++g) {
        const int t = Type(1);
        ParticleType_Death(t, 1, next);
        next = t;
    }
    // This particle has the same type as the chain's last generation but was not spawned, so it
    // must not add a second report.
    ParticleSystem_CreateParticles(s, 0, 0, quiet, 1);
    ParticleSystem_CreateParticles(s, 0, 0, next, 1);
    ParticleSystem_Update(s);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 0);
    EXPECT_EQ(debugConsole.Lines().size(), 1u);
    EXPECT_TRUE(debugConsole.Contains("cut after 16 generations"));
}

TEST_F(ParticleUpdate, DestroyedTypeLeavesParticlesInertButAgeing) {
    const int s = System(), t = Type(3);
    // Without its type the particle no longer moves, though it was created with a speed of 5; x
    // would change on the first update otherwise.
    ParticleType_Speed(t, 5, 5, 0, 0);
    ParticleSystem_CreateParticles(s, 1, 2, t, 1);
    ParticleType_Destroy(t);
    ParticleSystem_Update(s);
    EXPECT_EQ(First(s).x, 1);
    EXPECT_EQ(First(s).age, 1);
    ParticleSystem_Update(s);
    ParticleSystem_Update(s);
    // The life of 3 is kept in the particle itself, so the third update still removes it.
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 0);
}

TEST_F(ParticleUpdate, EmitterRegions) {
    const int s = System(), t = Type(100);
    const int e = ParticleEmitter_Create(s);
    struct Case {
        int shape, distribution;
        // Tests a position scaled to the region, where u and v run from 0 to 1 across its width
        // and height.
        bool (*inside)(float u, float v);
    };
    // In scaled units the ellipse is a circle of radius 0.5 around the centre, hence 0.25 for the
    // squared distance; the diamond's two distances sum to at most 0.5; the line runs from corner
    // to corner, so u equals v. The 1e-5 allows for float rounding.
    const Case cases[] = {
        {kEmitEllipse, kDistrLinear,
         [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.25f + 1e-5f; }},
        {kEmitEllipse, kDistrInvGaussian,
         [](float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) <= 0.25f + 1e-5f; }},
        {kEmitDiamond, kDistrGaussian,
         [](float u, float v) { return std::fabs(u - 0.5f) + std::fabs(v - 0.5f) <= 0.5f + 1e-5f; }},
        {kEmitLine, kDistrLinear, [](float u, float v) { return std::fabs(u - v) < 1e-5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape * 10 + c.distribution);
        ParticleSystem_ClearParticles(s);
        ParticleEmitter_Region(s, e, 100, 300, 50, 150, c.shape, c.distribution);
        ParticleEmitter_Burst(s, e, t, 500);
        ASSERT_EQ(ParticleSystem_ParticleCount(s), 500);
        // Undoes the region of 100 to 300 by 50 to 150: a point at 300, 100 becomes u = 1, v =
        // 0.5, on the ellipse's edge.
        for (const Particle& p : ParticleSystem_Get(s)->particles)
            ASSERT_TRUE(c.inside((p.x - 100) / 200, (p.y - 50) / 100)) << p.x << ", " << p.y;
    }
}

TEST_F(ParticleUpdate, StreamsBurstAfterTheStepAndReportBadIndices) {
    const int s = System(), t = Type(2);
    const int e = ParticleEmitter_Create(s);
    ParticleEmitter_Region(s, e, 0, 10, 0, 10, kEmitRectangle, kDistrLinear);
    ParticleEmitter_Stream(s, e, t, 3);
    ParticleSystem_Update(s);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 3);
    EXPECT_EQ(First(s).age, 0) << "streamed after ageing";
    ParticleSystem_Update(s);
    // The first three are at age 1 of 2 and still alive when the next three join them.
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 6);
    ParticleEmitter_Destroy(s, e);
    EXPECT_FALSE(ParticleEmitter_Exists(s, e));
    EXPECT_EQ(ParticleEmitter_Create(s), e) << "the inactive slot is reused";
    // The next four calls each name one thing that does not exist. Each must write its own line
    // and return, and the expected text fixes their order.
    ParticleEmitter_Stream(s + 1, e, t, 1);
    ParticleEmitter_Stream(s, e + 1, t, 1);
    ParticleSystem_CreateParticles(s + 1, 0, 0, t, 1);
    ParticleSystem_CreateParticles(s, 0, 0, t + 5, 1);
    EXPECT_EQ(errorConsole.Text(), "part_emitter_stream :: particle system does not exist!\n"
                                   "part_emitter_stream :: specified emitter does not exist\n"
                                   "part_particles_create :: particle system does not exist!\n"
                                   "part_particles_create :: particle type does not exist!\n");
}

TEST_F(ParticleUpdate, TablesReuseTheFirstEmptySlot) {
    const int a = ParticleType_Create(), b = ParticleType_Create();
    ParticleType_Destroy(a);
    EXPECT_FALSE(ParticleType_Exists(a));
    EXPECT_EQ(ParticleType_Create(), a);
    // With the gap at `a` filled, the next type goes after `b`. This relies on the fixture's empty
    // tables, which leave no other gaps.
    EXPECT_EQ(ParticleType_Create(), b + 1);
    const int s = System();
    ParticleSystem_Destroy(s);
    EXPECT_EQ(System(), s);
}

// Every particle's fields after each of 30 steps, folded into one digest: a change in the update's
// order, its arithmetic or the order of the random draws changes it.
TEST_F(ParticleUpdate, RecordedTrace) {
    const int s = System(), t = ParticleType_Create(), spark = Type(4);
    // Lives of 10 to 20 end well within the 30 steps, so deaths and the sparks they spawn are part
    // of the trace.
    ParticleType_Life(t, 10, 20);
    ParticleType_Speed(t, 1, 3, -0.05f, 0.5f);
    ParticleType_Direction(t, 0, 360, 2, 15);
    ParticleType_Orientation(t, 0, 90, 1, 0, true);
    ParticleType_Gravity(t, 0.1f, 270);
    ParticleType_Size(t, 0.5f, 1, -0.01f, 0.1f);
    ParticleType_Colour3(t, 0x0000FF, 0x00FF00, 0xFF0000);
    ParticleType_Alpha3(t, 1, 0.5f, 0);
    ParticleType_Step(t, -3, spark);
    ParticleType_Death(t, 2, spark);
    ParticleType_ColourMix(spark, 0x123456, 0x654321);
    const int e = ParticleEmitter_Create(s);
    ParticleEmitter_Region(s, e, 0, 100, 0, 50, kEmitEllipse, kDistrGaussian);
    // The stream is the only source of particles at first: none exist until the end of the first
    // update.
    ParticleEmitter_Stream(s, e, t, 2);
    uint64_t digest = 1469598103934665603ull;
    // The multiplication after each exclusive or makes the result depend on the order of the
    // values as well as on the values; the product wraps at 64 bits.
    const auto fold = [&](uint32_t bits) { digest = (digest ^ bits) * 1099511628211ull; };
    // Folds the exact bits, so a difference in the last place, or between 0 and -0, changes the
    // digest.
    const auto bitsOf = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, 4);
        return b;
    };
    for (int step = 0; step < 30; ++step) {
        ParticleSystem_Update(s);
        // The count goes in before the particles, so the digest also records where each step's
        // list ends.
        fold(static_cast<uint32_t>(ParticleSystem_ParticleCount(s)));
        for (const Particle& p : ParticleSystem_Get(s)->particles) {
            for (int32_t v : {p.type, p.age, p.life, p.frameOffset, p.seed})
                fold(static_cast<uint32_t>(v));
            for (float v : {p.x, p.y, p.speed, p.direction, p.orientation, p.alpha, p.size})
                fold(bitsOf(v));
            fold(p.colour);
        }
    }
    // Checked apart from the digest, so a failure shows whether the number of particles changed or
    // only their fields.
    EXPECT_EQ(ParticleSystem_ParticleCount(s), kTraceCount);
    EXPECT_EQ(digest, kTraceDigest);
}

} // namespace
