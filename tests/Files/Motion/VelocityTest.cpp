#include <gtest/gtest.h>

#include <cmath>

#include "support/GeometryWorld.h"

namespace {
using tarn::test::GeometryWorld;

class Velocity : public ::testing::Test {
protected:
    Velocity() {
        world.AddObject(0);
        instance = world.Place(0, 0, 0);
    }

    GeometryWorld world;
    CInstance* instance;
};

TEST_F(Velocity, TheCartesianSpeedsGiveDirectionAndSpeed) {
    instance->SetHSpeed(0);
    instance->SetVSpeed(0);
    EXPECT_EQ(instance->direction, 0);
    EXPECT_EQ(instance->speed, 0);
    instance->SetVSpeed(3);
    EXPECT_EQ(instance->direction, 270);
    EXPECT_EQ(instance->speed, 3);
    instance->SetVSpeed(-3);
    EXPECT_EQ(instance->direction, 90);
    instance->SetHSpeed(3);
    EXPECT_EQ(instance->direction, 45);
    instance->SetVSpeed(0);
    instance->SetHSpeed(-2);
    EXPECT_EQ(instance->direction, 180);
    EXPECT_EQ(instance->speed, 2);
}

TEST_F(Velocity, ThePolarFormGivesSnappedCartesianSpeeds) {
    instance->SetDirection(90);
    instance->SetSpeed(2);
    EXPECT_EQ(instance->hspeed, 0) << "cos 90 is about -8.7e-08 before the snap";
    EXPECT_EQ(instance->vspeed, -2);
    instance->SetDirection(30);
    EXPECT_FLOAT_EQ(instance->hspeed, 2 * std::cos(3.1415927410125732 / 6));
    EXPECT_FLOAT_EQ(instance->vspeed, -1);
}

TEST_F(Velocity, DirectionsWrapIntoOneTurn) {
    for (const auto& [given, stored] :
         {std::pair{360.0f, 0.0f}, {-90.0f, 270.0f}, {720.0f, 0.0f}, {365.0f, 5.0f}, {-725.0f, 355.0f}}) {
        instance->SetDirection(given);
        EXPECT_EQ(instance->direction, stored) << given;
    }
}

TEST_F(Velocity, AHugeDirectionStillEnds) {
    instance->SetDirection(1e30f);
    EXPECT_GE(instance->direction, 0);
    EXPECT_LT(instance->direction, 360);
    instance->SetDirection(INFINITY);
    EXPECT_TRUE(std::isnan(instance->direction));
}

TEST_F(Velocity, FrictionStopsWithoutReversing) {
    instance->SetDirection(0);
    instance->SetSpeed(0.3f);
    instance->friction = 0.5f;
    instance->ApplyFrictionGravity();
    EXPECT_EQ(instance->speed, 0);
    EXPECT_EQ(instance->hspeed, 0);
    instance->ApplyFrictionGravity();
    EXPECT_EQ(instance->speed, 0) << "friction on a still instance does nothing";
    instance->SetSpeed(2);
    instance->ApplyFrictionGravity();
    EXPECT_FLOAT_EQ(instance->speed, 1.5f);
    instance->SetSpeed(-2);
    instance->ApplyFrictionGravity();
    EXPECT_FLOAT_EQ(instance->speed, -1.5f);
}

TEST_F(Velocity, GravityAddsMotionInItsDirection) {
    instance->gravity = 0.5f;
    instance->ApplyFrictionGravity();
    instance->ApplyFrictionGravity();
    EXPECT_NEAR(instance->hspeed, 0, 1e-6) << "added motion is not snapped";
    EXPECT_FLOAT_EQ(instance->vspeed, 1);
    EXPECT_EQ(instance->direction, 270);
    instance->AddMotion(0, 1);
    EXPECT_FLOAT_EQ(instance->hspeed, 1);
    EXPECT_FLOAT_EQ(instance->speed, std::sqrt(2.0f));
    EXPECT_EQ(instance->direction, 315);
}

TEST_F(Velocity, AlarmsOutsideTheTwelveAreNone) {
    instance->SetAlarm(3, 7);
    instance->SetAlarm(12, 5);
    EXPECT_EQ(instance->GetAlarm(3), 7);
    EXPECT_EQ(instance->GetAlarm(12), -1);
    EXPECT_EQ(instance->GetAlarm(-1), -1);
}

class PathFollowing : public Velocity {
protected:
    // 100 pixels to the right; full speed everywhere.
    int line = world.AddPath({{0, 0}, {100, 0}});
};

TEST_F(PathFollowing, ARelativePathStartsWhereTheInstanceIs) {
    instance->SetPosition(50, 50);
    instance->StartPath(line, 10, 1, 0, true, 0);
    EXPECT_FALSE(instance->StepPath());
    EXPECT_FLOAT_EQ(instance->x, 60);
    EXPECT_FLOAT_EQ(instance->y, 50);
    EXPECT_FLOAT_EQ(instance->pathPosition, 0.1f);
    EXPECT_EQ(instance->speed, 0) << "the speeds are spent; the direction stays";
    EXPECT_EQ(instance->direction, 0);
}

TEST_F(PathFollowing, AnAbsolutePathMovesToItsStartAndTurnsWithItsOrientation) {
    instance->StartPath(line, -10, 1, 90, false, 0);
    EXPECT_EQ(instance->x, 100) << "a negative speed starts at the end";
    EXPECT_FLOAT_EQ(instance->pathPosition, 1);
    instance->StepPath();
    EXPECT_NEAR(instance->x, 0, 1e-4);
    EXPECT_NEAR(instance->y, -90, 1e-4) << "turned a quarter counter-clockwise about the path's start";
}

TEST_F(PathFollowing, EndActions) {
    instance->StartPath(line, 10, 1, 0, true, 1);
    instance->pathPosition = 0.92f;
    EXPECT_TRUE(instance->StepPath());
    EXPECT_NEAR(instance->pathPosition, 0.02f, 1e-6) << "restart";
    instance->StartPath(line, -10, 1, 0, true, 1);
    instance->pathPosition = 0.07f;
    EXPECT_TRUE(instance->StepPath());
    EXPECT_NEAR(instance->pathPosition, 0.97f, 1e-6);

    instance->StartPath(line, 10, 1, 0, true, 3);
    instance->pathPosition = 0.95f;
    EXPECT_TRUE(instance->StepPath());
    EXPECT_NEAR(instance->pathPosition, 0.95f, 1e-6) << "reverse";
    EXPECT_EQ(instance->pathSpeed, -10);

    instance->SetPosition(0, 0);
    instance->StartPath(line, 10, 1, 0, true, 2);
    instance->pathPosition = 0.95f;
    instance->StepPath();
    EXPECT_EQ(instance->pathXStart, 100) << "continue: the start moves on by the path's span";
    EXPECT_NEAR(instance->x, 105, 1e-4);

    instance->StartPath(line, 10, 1, 0, true, 0);
    instance->pathPosition = 0.95f;
    EXPECT_TRUE(instance->StepPath());
    EXPECT_EQ(instance->pathIndex, -1) << "stop";
    EXPECT_EQ(instance->pathPosition, 1);
}

TEST_F(PathFollowing, AStillPathAtItsEndKeepsRunning) {
    instance->StartPath(line, 0, 1, 0, true, 0);
    instance->pathPosition = 1;
    EXPECT_FALSE(instance->StepPath());
    EXPECT_EQ(instance->pathIndex, line);
}

TEST_F(PathFollowing, ANegativeScaleEndsThePathAfterItsFieldsAreWritten) {
    instance->StartPath(line, 4, -1, 0, true, 0);
    EXPECT_EQ(instance->pathIndex, -1);
    EXPECT_EQ(instance->pathSpeed, 4);
    EXPECT_EQ(instance->pathScale, -1);
    EXPECT_EQ(instance->pathPosition, 0);
    instance->StartPath(99, 4, 1, 0, true, 0);
    EXPECT_EQ(instance->pathIndex, -1) << "a missing path";
    EXPECT_FALSE(instance->StepPath());
}
} // namespace
