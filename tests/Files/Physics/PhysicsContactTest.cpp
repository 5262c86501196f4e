// Contacts raised as collision events: once per pair and game step whatever the library steps, the
// points and normals readable inside the event only, sensors at their beginning, and bodies
// replaced while the events are raised.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "Files/Code/Code_Instance.h"
#include "Files/Physics/Physics_Main.h"
#include "support/PhysicsGame.h"

namespace {
using tarn::test::PhysicsBox;
using tarn::test::PhysicsCircle;
using tarn::test::PhysicsGame;

// What an instance saw in one collision event.
struct Seen {
    // The id is kept instead of a pointer, so entries can be matched after the instance has
    // changed its object or body.
    int self;
    double points;
    // Points 0 to 2 and the normal at point 1; a point number past the end reads as NaN.
    double x0, x1, x2, normalX1, normalY1;
};

// A floor (object 0), a box (1) and a ball (2) with events for each other; object 3 is a second
// floor kind. Every event records what it reads.
class ContactScene : public ::testing::Test {
protected:
    ContactScene() {
        // The values exist only during the event, so they are recorded at once, and before onHit,
        // which may replace the very body they come from.
        const int hit = game.Code("hit", [this](CInstance* self, CInstance* other, ScriptValue&, int, ScriptValue**) {
            seen.push_back({self->id, game.Get(self, "phy_collision_points"), game.Get(self, "phy_collision_x", 0),
                            game.Get(self, "phy_collision_x", 1), game.Get(self, "phy_collision_x", 2),
                            game.Get(self, "phy_col_normal_x", 1), game.Get(self, "phy_col_normal_y", 1)});
            if (onHit) onHit(self, other);
        });
        EXPECT_TRUE(game.Load(GameDataBuilder()
                                  .Header({})
                                  .Sprites({"s"})
                                  .Objects({PhysicsBox("oFloor", 300, 10, 0, {{4, 1, hit}, {4, 2, hit}}),
                                            PhysicsBox("oBox", 10, 10, 1, {{4, 0, hit}}),
                                            PhysicsCircle("oBall", 8, 1, {{4, 0, hit}, {4, 3, hit}}),
                                            PhysicsBox("oFloor2", 300, 10, 0, {{4, 2, hit}})})
                                  .Build()));
        game.MakeWorld(0.1f, 60);
        floor = game.Spawn(0, 300, 300);
    }
    // Steps until the instances touch (kept awake, so that their contacts go on being solved),
    // then clears what was seen.
    void Settle() {
        // Covers the bodies that exist now, so instances have to be spawned before the call.
        for (b2Body* body = game.World().Library().GetBodyList(); body; body = body->GetNext())
            body->SetSleepingAllowed(false);
        game.Steps(90);
        // Drops the events of the settling steps, leaving the tests to count only the steps they
        // run themselves.
        seen.clear();
    }
    // An instance without events has no entry, so comparing the whole map also shows that no other
    // instance had one.
    std::map<int, int> EventsBySelf() const {
        std::map<int, int> counts;
        for (const Seen& s : seen)
            ++counts[s.self];
        return counts;
    }

    PhysicsGame game;
    CInstance* floor = nullptr;
    std::vector<Seen> seen;
    // Extra action run at the end of each event; it may be empty, hence the test before the call.
    std::function<void(CInstance*, CInstance*)> onHit;
};

TEST_F(ContactScene, AtThreeLibraryStepsAGameStepEachInstanceHasOneEventWithUpToThreeManifolds) {
    // The floor's top is at 290 and the box reaches 10 pixels down, so it starts right on the
    // surface.
    CInstance* box = game.Spawn(1, 300, 280);
    PhysicsGame::BodyOf(box)->SetSleepingAllowed(false);
    Settle();
    // 180 updates a second at 60 game steps make three library steps per game step, each adding a
    // manifold of two points.
    game.World().updateSpeed = 180;
    for (int step = 0; step < 5; ++step) {
        seen.clear();
        game.Steps(1);
        EXPECT_EQ(EventsBySelf(), (std::map<int, int>{{floor->id, 1}, {box->id, 1}}));
        for (const Seen& s : seen)
            EXPECT_EQ(s.points, 6) << "three manifolds of two points";
    }
    EXPECT_EQ(game.Get(box, "phy_collision_points"), 0) << "outside an event";
    EXPECT_TRUE(std::isnan(game.Get(box, "phy_collision_x", 0)));
}

TEST_F(ContactScene, PointsAreNumberedThroughTheManifoldsInOrder) {
    CInstance* box = game.Spawn(1, 300, 280);
    Settle();
    // Still at one library step a game step, so points 0 and 1 exist and point 2 does not.
    game.Steps(1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].points, 2) << "one manifold of two points";
    EXPECT_FALSE(std::isnan(seen[0].x1));
    EXPECT_TRUE(std::isnan(seen[0].x2));

    CInstance* ball = game.Spawn(2, 100, 282);
    PhysicsGame::BodyOf(ball)->SetSleepingAllowed(false);
    // Repeated because the ball is new; this also clears the box's events from the step above.
    Settle();
    // Two library steps now, and a circle touches at a single point, so point 1 belongs to the
    // second manifold.
    game.World().updateSpeed = 120;
    game.Steps(1);
    // The ball is 200 pixels from the box, so the floor is its only contact. Read after the step,
    // it holds the state of the last library step.
    const b2Contact* contact = PhysicsGame::BodyOf(ball)->GetContactList()->contact;
    b2WorldManifold last;
    contact->GetWorldManifold(&last);
    bool checked = false;
    for (const Seen& s : seen)
        if (s.self == ball->id) {
            EXPECT_EQ(s.points, 2) << "two manifolds of one point";
            // Compared exactly, so the factor is rounded to float in the same way as the scaling
            // under test.
            EXPECT_EQ(s.x1, last.points[0].x * static_cast<float>(1.0 / 0.1f));
            EXPECT_EQ(s.normalX1, last.normal.x);
            EXPECT_EQ(s.normalY1, last.normal.y);
            EXPECT_TRUE(std::isnan(s.x2));
            checked = true;
        }
    // Without this the test would pass if the ball had no event at all.
    EXPECT_TRUE(checked);
    (void)box;
}

TEST_F(ContactScene, ASensorRaisesOneEventWhenTheContactBegins) {
    CInstance* gate = game.Spawn(3, 100, 200); // oFloor2, turned into a sensor
    PhysicsGame::BodyOf(gate)->GetFixtureList()->SetSensor(true);
    // The ball's lower edge starts at 158 and the gate's top is at 190, so the contact begins
    // during the steps and not at the spawn.
    game.Spawn(2, 100, 150);
    game.Steps(60);
    int gateEvents = 0;
    for (const Seen& s : seen)
        gateEvents += s.self == gate->id;
    EXPECT_EQ(gateEvents, 1);
    for (const Seen& s : seen) {
        if (s.self == gate->id) {
            // The library computes no manifold for a sensor, so the event has no points to report.
            EXPECT_EQ(s.points, 0);
        }
    }
}

TEST_F(ContactScene, ChangingTheOtherInstancesObjectInsideAnEventLeavesTheRestOfTheDispatchSound) {
    std::vector<CInstance*> balls;
    // At 40 pixels apart the balls, of radius 8, touch the floor but not one another, which gives
    // the floor four separate contacts.
    for (int i = 0; i < 4; ++i)
        balls.push_back(game.Spawn(2, 100.0f + 40 * i, 282));
    Settle();
    int changes = 0;
    onHit = [&changes](CInstance* self, CInstance* other) {
        if (self->objectIndex == 2 && other->objectIndex == 0) {
            // Replaces the floor's body while the contacts of the other balls still wait for their
            // events.
            other->ChangeObject(3);
            ++changes;
        }
    };
    game.Steps(1);
    EXPECT_EQ(changes, 1) << "the floor's other contacts lost their fixture and raise nothing";
    ASSERT_NE(floor->physicsBody, nullptr);
    EXPECT_EQ(floor->objectIndex, 3);
    onHit = nullptr;
    seen.clear();
    game.Steps(2);
    // The instance keeps its id, and object 3 has an event for the balls, so the new body's
    // contacts are counted under the same key.
    EXPECT_EQ(EventsBySelf().count(floor->id), 1u) << "the new floor body collides again";
}

TEST_F(ContactScene, ABodyResetInsideItsOwnEventLeavesItsQueriesAnsweringNothing) {
    CInstance* box = game.Spawn(1, 300, 280);
    Settle();
    onHit = [this](CInstance* self, CInstance*) {
        // Acts in the box's event only; the floor's event leaves the bodies alone.
        if (self->objectIndex != 1) return;
        self->ResetPhysicsBody(&game.Room());
        // Still inside the event, but the new body has no part in the collision, so the count is
        // already 0.
        EXPECT_EQ(game.Get(self, "phy_collision_points"), 0);
    };
    game.Steps(1);
    EXPECT_EQ(EventsBySelf().count(box->id), 1u);
    EXPECT_EQ(EventsBySelf().count(floor->id), 1u) << "B's event follows A's even when A's body went";
}
} // namespace
