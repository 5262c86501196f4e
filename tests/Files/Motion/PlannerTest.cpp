/*
 * Checks the planners that move an instance towards a goal. The linear ones go straight and stop
 * at an obstacle, while the potential ones also try other directions to get around it. Each kind
 * comes in two forms: a step, which moves the walker once per call and answers true when there is
 * nothing more to do, and a path, which records the whole route and leaves the walker where it
 * was. The potential planner's settings are not passed in but read through Motion_Potential.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Collision/Collision_Query.h"
#include "Files/Motion/Motion_Planner.h"
#include "Files/Path/Path_Class.h"
#include "support/GeometryWorld.h"

namespace {
using tarn::test::GeometryWorld;
using tarn::test::SpriteShape;

// A 4 x 4 walker (object 0) and solid 16 x 16 walls (object 1).
class Planner : public ::testing::Test {
protected:
    // Objects must exist before the walker is placed. Its box is 0..3 on both axes.
    Planner() {
        world.AddObject(0, world.AddSprite(SpriteShape{0, 0, 3, 3}));
        world.AddObject(1, world.AddSprite(), true);
        walker = world.Place(0, 0, 0);
    }

    GeometryWorld world;
    CInstance* walker;
};

TEST_F(Planner, ALinearStepMovesAtMostOneStep) {
    EXPECT_FALSE(Motion_LinearStep(walker, 10, 0, 4, kTargetAll, false));
    EXPECT_EQ(walker->x, 4);
    EXPECT_EQ(walker->direction, 0);
    // Only 3 pixels are left, less than the step of 4, so it lands exactly on the goal.
    EXPECT_TRUE(Motion_LinearStep(walker, 7, 0, 4, kTargetAll, false));
    EXPECT_EQ(walker->x, 7);
    EXPECT_TRUE(Motion_LinearStep(walker, 7, 0, 4, kTargetAll, false)) << "on the goal";
}

TEST_F(Planner, ABlockedGoalWithinReachStillAnswersTrue) {
    world.Place(1, 9, -6);
    EXPECT_TRUE(Motion_LinearStep(walker, 3, 0, 4, kTargetAll, false)) << "free: it moves";
    EXPECT_EQ(walker->x, 3);
    // At 6 the walker would cover 6..9 and touch the wall, which begins at 9. True here means that
    // the planning is over, not that the goal was reached, so a caller has to compare positions.
    EXPECT_TRUE(Motion_LinearStep(walker, 6, 0, 4, kTargetAll, false));
    EXPECT_EQ(walker->x, 3) << "not free: it stays";
    EXPECT_TRUE(Motion_LinearStep(walker, 6, 0, 4, 0, true));
    EXPECT_EQ(walker->x, 6) << "only the target's instances are obstacles";
}

TEST_F(Planner, ThePotentialStepSteersAroundAnObstacle) {
    world.Place(1, 20, -8); // across the straight line
    int steps = 0;
    // The cap keeps a walker that circles from hanging the test; the straight way would take 30
    // steps.
    while (!Motion_PotentialStep(walker, 60, 0, 2, kTargetAll, false) && steps < 200)
        ++steps;
    EXPECT_LT(steps, 200);
    EXPECT_EQ(walker->x, 60);
    EXPECT_EQ(walker->y, 0);
}

TEST_F(Planner, WithEveryDirectionBlockedItTurnsOnTheSpot) {
    // The wall covers -6..9 on both axes, so a step of 2 in any direction still overlaps it.
    world.Place(1, -6, -6);
    walker->SetPosition(0, 0);
    EXPECT_FALSE(Motion_PotentialStep(walker, 100, 0, 2, kTargetAll, false));
    EXPECT_EQ(walker->x, 0);
    EXPECT_EQ(walker->direction, 30);
    // Values below 1 are raised to 1.
    Motion_PotentialSettings(0, -5, 0.5f, false);
    EXPECT_EQ(Motion_Potential().maxTurn, 1);
    EXPECT_EQ(Motion_Potential().turnStep, 1);
    EXPECT_EQ(Motion_Potential().lookAhead, 1);
    EXPECT_FALSE(Motion_Potential().rotateOnSpot);
    Motion_PotentialStep(walker, 100, 0, 2, kTargetAll, false);
    // Turning on the spot is now off, so the blocked walker keeps its old direction.
    EXPECT_EQ(walker->direction, 30);
}

TEST_F(Planner, ALinearRouteIsRecordedWithoutMovingTheInstance) {
    CPath* path = world.Path(world.AddPath({}));
    walker->SetDirection(123);
    EXPECT_TRUE(Motion_LinearPath(walker, path, 10, 0, 4, kTargetAll, false));
    // The points lie at 0, 4, 8 and 10; the last step is cut short at the goal.
    ASSERT_EQ(path->GetNumber(), 4);
    EXPECT_EQ(path->GetPoint(1).x, 4);
    EXPECT_EQ(path->GetPoint(3).x, 10);
    EXPECT_FALSE(path->GetClosed());
    EXPECT_EQ(walker->x, 0);
    EXPECT_EQ(walker->direction, 123);

    world.Place(1, 20, -8);
    EXPECT_FALSE(Motion_LinearPath(walker, path, 60, 0, 4, kTargetAll, false)) << "blocked on the way";
    // At 16 the walker covers 16..19, just short of the wall at 20.
    EXPECT_EQ(path->GetPoint(path->GetNumber() - 1).x, 16) << "the points up to the obstacle stay";
    EXPECT_EQ(walker->x, 0);
}

TEST_F(Planner, APotentialRouteGoesAroundOrGivesUp) {
    CPath* path = world.Path(world.AddPath({}));
    world.Place(1, 20, -8);
    EXPECT_TRUE(Motion_PotentialPath(walker, path, 60, 0, 2, 3, kTargetAll, false));
    // The straight line is 60 long, so a longer route shows that it bent around the wall.
    EXPECT_GT(path->GetLength(), 60);
    EXPECT_EQ(walker->x, 0);
    world.Place(1, 56, -6); // the goal inside a wall's reach
    world.Place(1, 56, -10);
    EXPECT_FALSE(Motion_PotentialPath(walker, path, 60, 0, 2, 1.5f, kTargetAll, false));
}

TEST_F(Planner, RoutesRefuseSizesThatCannotEnd) {
    CPath* path = world.Path(world.AddPath({}));
    EXPECT_FALSE(Motion_LinearPath(walker, path, 10, 0, 0, kTargetAll, false));
    // NaN compares false with everything, so a test for step <= 0 alone would let it through.
    EXPECT_FALSE(Motion_LinearPath(walker, path, 10, 0, NAN, kTargetAll, false));
    EXPECT_FALSE(Motion_PotentialPath(walker, path, 10, 0, 2, 0.5f, kTargetAll, false));
    EXPECT_FALSE(Motion_PotentialPath(walker, path, 10, 0, 2, NAN, kTargetAll, false));
    EXPECT_FALSE(Motion_LinearPath(walker, nullptr, 10, 0, 4, kTargetAll, false));
}

TEST(PointDirection, CounterClockwiseWithYDown) {
    EXPECT_EQ(Motion_PointDirection(0, 0, 10, 0), 0);
    // Negative y is up the screen, which is 90 degrees.
    EXPECT_EQ(Motion_PointDirection(0, 0, 0, -10), 90);
    EXPECT_EQ(Motion_PointDirection(0, 0, 0, 10), 270);
    EXPECT_EQ(Motion_PointDirection(0, 0, 0, 0), 0);
    EXPECT_NEAR(Motion_PointDirection(0, 0, -10, 10), 225, 1e-4);
}
} // namespace
