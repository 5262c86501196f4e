// The checks made before library calls that would assert (and abort the process): each refused
// case aborts the library when made anyway, and each accepted one goes through.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Files/Physics/Physics_Checks.h"

namespace {
// The field sound is both the expected answer of the check and the choice between making the
// library call here and expecting it to die.
struct PolygonCase {
    const char* name;
    std::vector<b2Vec2> points;
    bool sound;
};

TEST(PhysicsChecksDeathTest, APolygonIsRefusedExactlyWhenTheLibraryWouldAssert) {
    // In this style the child process runs the test binary afresh up to the death statement
    // instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The library merges points that nearly coincide before it counts them: with two of them 0.001
    // apart, four points still leave a triangle but three leave only two. It also takes at most
    // eight points, which rules out the nine.
    const std::vector<PolygonCase> cases = {
        {"a square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"a triangle clockwise", {{0, 0}, {0, 1}, {1, 0}}, true},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"three collinear points", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"four, two of them welded", {{0, 0}, {0.001f, 0}, {1, 0}, {0, 1}}, true},
        {"three, two of them welded", {{0, 0}, {0.001f, 0}, {1, 1}}, false},
        {"a sliver without area", {{0, 0}, {1, 0}, {0.5f, 1e-7f}}, false},
        {"nine points", {{0, 0}, {1, 0}, {2, 0.1f}, {3, 0.3f}, {4, 0.6f}, {4, 2}, {3, 3}, {1, 3}, {0, 2}}, false},
        {"a tiny square", {{0, 0}, {0.002f, 0}, {0.002f, 0.002f}, {0, 0.002f}}, false},
    };
    for (const PolygonCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.points.size());
        EXPECT_EQ(Physics_PolygonIsSound(c.points.data(), n), c.sound);
        if (c.sound) {
            b2PolygonShape polygon;
            polygon.Set(c.points.data(), n);
            b2MassData mass;
            // Computing the mass asserts on an area close to zero, so a polygon that passes the
            // check has to get through this as well as through Set.
            polygon.ComputeMass(&mass, 1);
            EXPECT_GT(mass.mass, 0);
        } else {
            // The call runs in a child process, so its abort does not end the test; the empty
            // pattern accepts any message.
            EXPECT_DEATH(
                {
                    b2PolygonShape polygon;
                    polygon.Set(c.points.data(), n);
                },
                "");
        }
    }
    // This one is put to the check alone and never handed to the library.
    const b2Vec2 nan[] = {{0, 0}, {NAN, 0}, {1, 1}};
    EXPECT_FALSE(Physics_PolygonIsSound(nan, 3));
}

// The field loop selects CreateLoop, which needs three points, over CreateChain, which needs two.
struct ChainCase {
    const char* name;
    std::vector<b2Vec2> points;
    bool loop;
    bool sound;
};

TEST(PhysicsChecksDeathTest, AChainIsRefusedExactlyWhenTheLibraryWouldAssert) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The library's slop is 0.005, so neighbours 0.004 apart are too close.
    const std::vector<ChainCase> cases = {
        {"two points", {{0, 0}, {1, 0}}, false, true},
        {"one point", {{0, 0}}, false, false},
        {"neighbours closer than the slop", {{0, 0}, {0.004f, 0}, {1, 0}}, false, false},
        {"a loop of three", {{0, 0}, {1, 0}, {0, 1}}, true, true},
        {"a loop of two", {{0, 0}, {1, 0}}, true, false},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.points.size());
        EXPECT_EQ(Physics_CheckChain(c.points.data(), n, c.loop), c.sound);
        // One lambda serves both branches, so the accepted and the refused cases make the same
        // call. The two extra points of the open chain are the neighbours it is to assume before
        // its start and after its end.
        const auto make = [&c, n] {
            b2ChainShape chain;
            if (c.loop)
                chain.CreateLoop(c.points.data(), n);
            else
                chain.CreateChain(c.points.data(), n, b2Vec2(-1, 0), b2Vec2(2, 0));
        };
        if (c.sound) {
            make();
        } else {
            EXPECT_DEATH(make(), "");
        }
    }
}

TEST(PhysicsChecksDeathTest, MassDataWithoutAPositiveCentredInertiaIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    b2World world(b2Vec2(0, 10));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&definition);
    struct MassCase {
        float mass, cx, cy, inertia;
        bool sound;
    };
    // The inertia is given about the body's origin, and what must stay positive is inertia - mass
    // * distance squared: 1 - 1 * 100 fails, 3 - 1 * 4 fails with the mass of 0 taken as 1, and 2
    // - 1 * 1 passes.
    const MassCase cases[] = {
        {1, 0, 0, 1, true},  {1, 10, 0, 1, false}, {0, 2, 0, 3, false}, // a mass of 0 counts as 1
        {0, 1, 0, 2, true},  {1, 10, 0, 0, true},                       // no inertia: none is checked
        {NAN, 0, 0, 1, false}, {1, 0, INFINITY, 1, false},
    };
    for (const MassCase& c : cases) {
        SCOPED_TRACE(c.cx);
        b2MassData data;
        data.mass = c.mass;
        data.center.Set(c.cx, c.cy);
        data.I = c.inertia;
        EXPECT_EQ(Physics_CheckMassData(body, data), c.sound);
        if (c.sound) {
            body->SetMassData(&data);
        } else if (std::isfinite(c.mass) && std::isfinite(c.cy)) {
            // Rows with a mass or centre y that is not finite are checked for the refusal only.
            EXPECT_DEATH(body->SetMassData(&data), "");
        }
    }
}

TEST(PhysicsChecksDeathTest, AFixtureWhoseBodyWouldLoseItsCentredInertiaIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    b2World world(b2Vec2(0, 10));
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&definition);
    // A speck far from the body's origin: its inertia about the origin is all offset.
    b2PolygonShape speck;
    // Its mass is 0.02 * 0.02 = 0.0004, so the offset gives 0.0004 * 3000 * 3000 = 3600, while its
    // own inertia of about 0.00000003 is lost in float rounding. Taking the offset away again
    // leaves nothing positive.
    speck.SetAsBox(0.01f, 0.01f, b2Vec2(3000, 0), 0);
    // A part is a shape with its density that is not attached yet; the check works out the mass
    // the body would have with it.
    const PhysicsMassPart far{&speck, 1};
    EXPECT_FALSE(Physics_CheckBodyMass(body, &far));
    // The fixture is added in the child process only, so here the body still has none when the
    // circle is tried.
    EXPECT_DEATH(body->CreateFixture(&speck, 1), "");
    b2CircleShape circle;
    circle.m_radius = 1;
    const PhysicsMassPart near{&circle, 1};
    EXPECT_TRUE(Physics_CheckBodyMass(body, &near));
    body->CreateFixture(&circle, 1);
}
} // namespace
