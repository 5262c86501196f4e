/*
 * Checks the pass that finds overlapping instances and raises their collision events.
 * RecordingEvents plays the event side: it answers which object pairs have handlers, builds the
 * pair list from that, and records every event that HandleCollision delivers. The tests run the
 * pass with the spatial index, with the plain pair list, or with both, and look at the events
 * raised, the positions left behind and the list of moved instances. A final property test
 * compares both ways with a brute-force search on random scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "Files/Collision/Collision_Pass.h"
#include "Files/Collision/Collision_Shapes.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Object/Object_Main.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::GeometryWorld;
using tarn::test::SpriteShape;

using Handlers = std::set<std::pair<int, int>>;

struct Event {
    int self;
    int other;
    float selfX;
    float otherX;
    // Only the two ids count. Events recorded at different positions are therefore equal in order,
    // which the random scenes rely on.
    bool operator<(const Event& o) const { return std::tie(self, other) < std::tie(o.self, o.other); }
};

// Collision handlers as (object, other object) pairs, found along both parent chains; every event
// delivered is recorded with where the two instances stood.
class RecordingEvents final : public CollisionEvents {
public:
    explicit RecordingEvents(Handlers handlers) : handlers_(std::move(handlers)) {}

    // The answer depends on the order of the arguments: a handler {0, 1} covers object 0 against
    // 1, or against a child of 1, but not 1 against 0.
    bool HasCollisionEvent(const CObject& object, const CObject& other) override {
        for (const CObject* o = &object; o; o = o->parent)
            for (const CObject* t = &other; t; t = t->parent)
                if (handlers_.count({o->index, t->index})) return true;
        return false;
    }
    void Perform(CInstance* self, CInstance* other) override {
        // Recorded before the callback runs, so the positions are those at delivery and not what
        // the callback changes.
        events.push_back({self->id, other->id, self->x, other->x});
        if (onEvent) onEvent(self, other);
    }

    // The object pairs that have collision events, each unordered pair once.
    std::vector<CollisionObjectPair> Pairs() {
        // Every ordered pair is tried, but a pair already listed the other way round is skipped.
        // Handlers {0, 1} and {1, 0} together would still give one record, so its instances are
        // not visited twice over.
        std::vector<CollisionObjectPair> pairs;
        for (int i = 0; i < Object_Count(); ++i)
            for (int j = 0; j < Object_Count(); ++j) {
                CObject* a = Object_Get(i);
                CObject* b = Object_Get(j);
                if (!a || !b || !HasCollisionEvent(*a, *b)) continue;
                const bool known =
                    std::any_of(pairs.begin(), pairs.end(), [i, j](const CollisionObjectPair& p) {
                        return (p.a == i && p.b == j) || (p.a == j && p.b == i);
                    });
                if (!known) pairs.push_back({i, j, a, b, true});
            }
        return pairs;
    }

    void RunPass() {
        // Built anew for each pass, so the objects must exist before it is called.
        const std::vector<CollisionObjectPair> pairs = Pairs();
        HandleCollision(pairs.data(), static_cast<int>(pairs.size()), *this);
    }

    std::vector<Event> events;
    std::function<void(CInstance*, CInstance*)> onEvent;

private:
    Handlers handlers_;
};

class Pass : public ::testing::TestWithParam<bool> {
protected:
    // The test parameter switches the spatial index on or off.
    Pass() : world(GetParam()) { sprite = world.AddSprite(); }

    GeometryWorld world;
    int sprite;
};

TEST_P(Pass, TheSolidRulePutsBothBackAroundBothEvents) {
    world.AddObject(0, sprite, true);
    world.AddObject(1, sprite);
    CInstance* wall = world.Place(0, 32, 0);
    CInstance* mover = world.Place(1, 10, 0);
    mover->SetHSpeed(10);
    // The sprite is 16 wide, so at 20 the mover covers 20 to 35 and overlaps the wall at 32. At
    // its previous place, 10, it ends at 25 and is clear.
    mover->SetPosition(20, 0); // the motion phase's move
    RecordingEvents events(Handlers{{1, 0}});
    events.RunPass();
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[0].self, mover->id);
    EXPECT_EQ(events.events[0].other, wall->id);
    EXPECT_EQ(events.events[0].selfX, 10) << "the events see the previous positions";
    EXPECT_EQ(events.events[1].self, wall->id);
    EXPECT_EQ(mover->x, 10) << "moved on again, still meeting: back once more";
    EXPECT_EQ(wall->x, 32);
}

TEST_P(Pass, ASolidMoverThatGetsClearIsMovedOn) {
    world.AddObject(0, sprite, true);
    world.AddObject(1, sprite);
    world.Place(0, 32, 0);
    CInstance* mover = world.Place(1, 10, 0);
    mover->SetHSpeed(10);
    mover->SetPosition(20, 0);
    RecordingEvents events(Handlers{{1, 0}});
    events.onEvent = [](CInstance* self, CInstance*) {
        if (self->objectIndex == 1) self->SetHSpeed(-10); // the event turns it round
    };
    events.RunPass();
    // Put back from 20 to 10, turned round by the event, then moved on by -10 to 0, where it no
    // longer meets the wall and may stay.
    EXPECT_EQ(mover->x, 0);
}

TEST_P(Pass, OnlyPairsWithAnEventAndRealOverlapsRaiseEvents) {
    world.AddObject(0, sprite);
    world.AddObject(1, sprite);
    world.AddObject(2, sprite, false, 1); // inherits the handler's target
    world.Place(0, 0, 0);
    world.Place(1, 15, 0);
    world.Place(2, -15, 0);
    world.Place(1, 16, 0); // touching only
    RecordingEvents events(Handlers{{0, 1}});
    events.RunPass();
    // The instance at 0 covers 0 to 15 and overlaps those at 15 and -15, and each overlap raises
    // one event per side. The two at 15 and 16 overlap as well, but their objects have no event
    // together.
    EXPECT_EQ(events.events.size(), 4u);
}

TEST_P(Pass, DeactivatedAndDestroyedInstancesTakeNoPart) {
    world.AddObject(0, sprite);
    world.AddObject(1, sprite);
    world.Place(0, 0, 0);
    world.Place(1, 5, 0)->deactivated = true;
    world.Place(1, 6, 0)->marked = true;
    RecordingEvents events(Handlers{{0, 1}});
    events.RunPass();
    EXPECT_TRUE(events.events.empty());
    // The moved list is emptied by the pass even though no event was raised.
    EXPECT_TRUE(SpatialIndex_MovedList().Empty());
}

// Runs each test of the fixture twice and names the runs after the mode.
INSTANTIATE_TEST_SUITE_P(IndexOnOff, Pass, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Index" : "Pairs";
});

TEST(PairListPass, AnObjectWithItselfVisitsBothOrders) {
    GeometryWorld world(false);
    world.AddObject(0, world.AddSprite());
    world.Place(0, 0, 0);
    world.Place(0, 8, 0);
    RecordingEvents events(Handlers{{0, 0}});
    events.RunPass();
    // The two instances are met as first with second and as second with first, and each meeting
    // raises an event for both sides.
    EXPECT_EQ(events.events.size(), 4u);
}

TEST(PairListPass, InstancesMadeByAnEventWaitForTheNextRecord) {
    GeometryWorld world(false);
    const int sprite = world.AddSprite();
    world.AddObject(0, sprite);
    world.AddObject(1, sprite);
    world.AddObject(2, sprite);
    CInstance* a = world.Place(0, 0, 0);
    world.Place(1, 4, 0);
    CInstance* c = world.Place(2, 8, 0);
    // The pair list is built by rising object number, so the record for 0 and 1 is handled before
    // the one for 2 and 1.
    RecordingEvents events(Handlers{{0, 1}, {2, 1}});
    CInstance* made = nullptr;
    events.onEvent = [&](CInstance* self, CInstance*) {
        // Made once, while the first record is being handled. At 6 it overlaps both the instance
        // at 0 and the one at 8, so only timing decides which of them meets it.
        if (!made && self == a) made = world.Place(1, 6, 0);
    };
    events.RunPass();
    ASSERT_NE(made, nullptr);
    const auto raised = [&](const CInstance* x, const CInstance* y) {
        return std::any_of(events.events.begin(), events.events.end(),
                           [&](const Event& e) { return e.self == x->id && e.other == y->id; });
    };
    EXPECT_FALSE(raised(a, made));
    EXPECT_TRUE(raised(c, made));
}

TEST(SpatialPass, CandidatesGrowFrom64AndAnimatedPreciseInstancesStayQueued) {
    GeometryWorld world(true);
    world.AddObject(0, world.AddSprite());
    world.AddObject(1, world.AddSprite(SpriteShape{0, 0, 15, 15, 0, 0, 2, true}));
    // Far from all the others, so it is in the moved list for no reason but its own sprite.
    CInstance* animated = world.Place(1, 500, 500);
    for (int i = 0; i < 12; ++i)
        world.Place(0, static_cast<float>(i), 0); // 66 pairs, each made once
    RecordingEvents events(Handlers{{0, 0}, {1, 0}});
    events.RunPass();
    // Twelve instances that all overlap make 12 * 11 / 2 = 66 pairs, with two events each.
    EXPECT_EQ(events.events.size(), 132u);
    // 66 candidates do not fit in 64, so the room was doubled once.
    EXPECT_EQ(Collision_CandidateCapacity(), 128);
    EXPECT_TRUE(SpatialIndex_MovedList().Contains(animated))
        << "queried again next step, though it met nothing";
    EXPECT_EQ(SpatialIndex_MovedList().Count(), 12)
        << "and the eleven that were hit (the first query never is)";
}

// Random scenes, the same in both modes: each step moves some instances; every mode raises exactly
// the events that a brute-force test of all pairs finds.
std::vector<std::vector<Event>> RunScene(bool spatialIndex, unsigned seed) {
    GeometryWorld world(spatialIndex);
    // The same seed gives the same scene in both modes, provided that the number of draws does not
    // depend on the mode.
    std::mt19937 random(seed);
    for (int i = 0; i < 4; ++i) {
        // The sprites are 8, 16, 24 and 32 wide, so small and large boxes are mixed.
        const int size = 8 + 8 * i;
        world.AddObject(i, world.AddSprite(SpriteShape{0, 0, size - 1, size - 1}));
    }
    // A child of object 1, which takes part only through the handlers that name its parent.
    world.AddObject(4, world.AddSprite(), false, 1);
    RecordingEvents events(Handlers{{0, 1}, {2, 0}, {3, 2}, {1, 3}});
    std::uniform_int_distribution<int> at(0, 400);
    std::vector<CInstance*> instances;
    for (int i = 0; i < 150; ++i)
        instances.push_back(world.Place(static_cast<int>(random() % 5), static_cast<float>(at(random)),
                                        static_cast<float>(at(random))));
    std::vector<std::vector<Event>> steps;
    for (int step = 0; step < 6; ++step) {
        // About one instance in three moves. The others stay where they are and must still be
        // found by those that moved, and by each other.
        for (CInstance* instance : instances)
            if (random() % 3 == 0)
                instance->SetPosition(static_cast<float>(at(random)), static_cast<float>(at(random)));
        events.events.clear();
        events.RunPass();
        // The search runs after the pass. It sees the same positions because no object here is
        // made solid, so the pass puts nothing back.
        std::vector<Event> expected;
        // Goes through both orders of each pair, which matches the two events that the pass raises
        // per overlap. The positions are left at 0, since comparing ignores them.
        for (CInstance* p : instances)
            for (CInstance* q : instances)
                if (p->object && q->object && p->objectIndex != q->objectIndex &&
                    (events.HasCollisionEvent(*p->object, *q->object) ||
                     events.HasCollisionEvent(*q->object, *p->object)) &&
                    Collision_Instance(p, q, true))
                    expected.push_back({p->id, q->id, 0, 0});
        // The order in which overlaps are found is not part of the promise, so both lists are
        // sorted before they are compared.
        std::sort(expected.begin(), expected.end());
        std::sort(events.events.begin(), events.events.end());
        EXPECT_EQ(events.events.size(), expected.size()) << "step " << step;
        // Two events are equal when neither is less than the other. Passing both ends makes lists
        // of different length unequal instead of reading past the shorter one.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), events.events.begin(), events.events.end(),
                               [](const Event& x, const Event& y) { return !(x < y) && !(y < x); }));
        steps.push_back(events.events);
    }
    return steps;
}

TEST(CollisionPassProperty, BothModesMatchBruteForceOnRandomScenes) {
    for (unsigned seed : {1u, 2u, 3u}) {
        // The world lives inside RunScene, so the first mode's world is gone before the second one
        // is built.
        const auto pairs = RunScene(false, seed);
        const auto indexed = RunScene(true, seed);
        ASSERT_EQ(pairs.size(), indexed.size());
        for (size_t step = 0; step < pairs.size(); ++step) {
            // Comparing sizes is enough here, as each run has already been matched event by event
            // with its own brute-force list.
            EXPECT_EQ(pairs[step].size(), indexed[step].size()) << "seed " << seed << " step " << step;
            // A scene without any overlap would pass every comparison and prove nothing.
            EXPECT_GT(pairs[step].size(), 0u);
        }
    }
}
} // namespace
