/*
 * Checks the iteration behind with-blocks, where self and other are switched for each instance
 * that a target designates. WithIteratorBegin saves both, collects the instances and sets self to
 * the first; WithIteratorNext moves self on; WithIteratorEnd puts both back. RunWith makes these
 * calls in order and records each self, so the tests can compare the visited instances and their
 * order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Files/Code/Code_With.h"
#include "Files/Run/Run_Instances.h"
#include "support/InstanceWorld.h"

namespace {
using tarn::test::InstanceWorld;

constexpr int kSelf = -1, kOther = -2, kAll = -3;

// Runs a with-block the way compiled code does and records the self of every pass.
std::vector<CInstance*> RunWith(CInstance*& self, CInstance*& other, int target, int* count = nullptr,
                                void (*body)(CInstance*& self, CInstance*& other) = nullptr) {
    std::vector<CInstance*> visited;
    WithIterator it;
    // The result is the number of passes. Zero or a negative number means that there is nothing to
    // run, and self is then no instance of the block.
    const int begun = WithIteratorBegin(&it, &self, &other, target);
    if (count) *count = begun;
    if (begun > 0) {
        // The body runs before the first call of Next, since Begin has already set self to the
        // first instance.
        do {
            visited.push_back(self);
            if (body) body(self, other);
        } while (WithIteratorNext(&it, &self));
    }
    // Called even when no pass was made. As self and other are references, this restores the
    // caller's own variables.
    WithIteratorEnd(&it, &self, &other);
    return visited;
}

class WithTest : public ::testing::Test {
protected:
    WithTest() {
        world.AddObject(1, "oEnemy");
        // The last argument makes oBat a child of oEnemy, so a block on object 1 reaches bats too.
        world.AddObject(2, "oBat", 1);
        world.AddObject(3, "oCoin");
    }

    InstanceWorld world;
};

TEST_F(WithTest, AllRunsFromTheDeepestInstanceToTheFrontAndSkipsDestroyedOnes) {
    // The second argument is the depth, and a larger depth runs earlier: 10, then 0, then -10.
    CInstance* front = world.Spawn(3, -10);
    CInstance* middle = world.Spawn(3, 0);
    CInstance* deep = world.Spawn(3, 10);
    CInstance* destroyed = world.Spawn(3, 5);
    CInstance* asleep = world.Spawn(3, 7);
    destroyed->marked = true;
    world.Deactivate(asleep);
    CInstance* self = middle;
    CInstance* other = nullptr;
    int count = 0;
    EXPECT_EQ(RunWith(self, other, kAll, &count), (std::vector<CInstance*>{deep, middle, front}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(self, middle);
    EXPECT_EQ(other, nullptr);
}

TEST_F(WithTest, OtherIsTheSavedSelfInsideTheBodyAndBothComeBack) {
    CInstance* a = world.Spawn(3);
    CInstance* b = world.Spawn(3);
    CInstance* self = a;
    CInstance* other = b;
    std::vector<CInstance*> others;
    WithIterator it;
    // The target is the old other, so self becomes b, and other becomes the self from before the
    // block.
    ASSERT_EQ(WithIteratorBegin(&it, &self, &other, kOther), 1);
    EXPECT_EQ(self, b);
    EXPECT_EQ(other, a);
    EXPECT_FALSE(WithIteratorNext(&it, &self));
    WithIteratorEnd(&it, &self, &other);
    EXPECT_EQ(self, a);
    EXPECT_EQ(other, b);

    // With the block's target being self, both variables name the same instance. End is called
    // here without Next, as when a loop is left early.
    ASSERT_EQ(WithIteratorBegin(&it, &self, &other, kSelf), 1);
    EXPECT_EQ(self, a);
    EXPECT_EQ(other, a);
    WithIteratorEnd(&it, &self, &other);
    EXPECT_EQ(other, b);
}

TEST_F(WithTest, AnObjectTargetTakesDescendantsAndChangedInstancesOnceEach) {
    CInstance* enemy = world.Spawn(1);
    CInstance* bat = world.Spawn(2);
    CInstance* coin = world.Spawn(3);
    CInstance* gone = world.Spawn(2);
    gone->marked = true;
    // Spawned as a coin, it must now be found as an oEnemy.
    coin->ChangeObject(1);
    enemy->ChangeObject(1); // listed under oEnemy and in the changed list: visited once
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    const std::vector<CInstance*> visited = RunWith(self, other, 1);
    // Collected enemy, bat, coin, then enemy again (moved to the tail): run from the tail.
    EXPECT_EQ(visited, (std::vector<CInstance*>{enemy, coin, bat}));
    // The list node sits inside the instance, so an instance can be in the list only once, and
    // adding it again just moves it. A node left listed would leak into the next collection.
    EXPECT_FALSE(enemy->iterationNode.Listed()) << "the collection list is empty again";
    EXPECT_EQ(RunWith(self, other, 2), (std::vector<CInstance*>{bat}));
    // A start value that Begin does not return here, so a 0 below must have come from the call.
    int count = -9;
    EXPECT_TRUE(RunWith(self, other, 40, &count).empty());
    EXPECT_EQ(count, 0) << "an unknown object";
}

TEST_F(WithTest, InstanceIdsAndTargetsThatDesignateNothing) {
    CInstance* coin = world.Spawn(3);
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    EXPECT_EQ(RunWith(self, other, coin->id), (std::vector<CInstance*>{coin}));
    struct Case {
        int target;
        int count;
    };
    // The targets -4, -5 and -7 give -1, while an unused id and -9 give 0. Callers must treat both
    // results as no passes.
    for (const Case& c : {Case{coin->id + 50, 0}, Case{-4, -1}, Case{-5, -1}, Case{-7, -1}, Case{-9, 0}}) {
        int count = 7;
        EXPECT_TRUE(RunWith(self, other, c.target, &count).empty());
        EXPECT_EQ(count, c.count) << "target " << c.target;
    }
    // The id still belongs to an existing instance, but it is not found while deactivated.
    world.Deactivate(coin);
    int count = 7;
    RunWith(self, other, coin->id, &count);
    EXPECT_EQ(count, 0) << "a deactivated instance";
    EXPECT_EQ(self, nullptr);
}

TEST_F(WithTest, WithBlocksNest) {
    world.Spawn(1);
    world.Spawn(2);
    world.Spawn(3);
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    // The bodies are passed as plain function pointers, so the lambdas cannot capture and need a
    // static to write to. It outlives the test, hence the clear.
    static std::vector<std::pair<CInstance*, CInstance*>> pairs;
    pairs.clear();
    RunWith(self, other, kAll, nullptr, [](CInstance*& outerSelf, CInstance*& outerOther) {
        CInstance* const before = outerSelf;
        RunWith(outerSelf, outerOther, 1, nullptr, [](CInstance*& innerSelf, CInstance*& innerOther) {
            pairs.emplace_back(innerSelf, innerOther);
        });
        // The inner block has its own iterator, and its End must restore the self of the outer
        // pass before the outer body goes on.
        EXPECT_EQ(outerSelf, before);
    });
    EXPECT_EQ(pairs.size(), 6u) << "three outer passes, two instances of oEnemy each";
    for (const auto& pair : pairs)
        EXPECT_TRUE(pair.first->objectIndex == 1 || pair.first->objectIndex == 2);
    EXPECT_EQ(self, nullptr);
}

} // namespace
