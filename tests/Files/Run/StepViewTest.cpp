/*
 * Checks which instances get the Outside View and View Boundary events of view 0 when the view is
 * turned, has a negative angle or is replaced by a camera. The fixture sets up a 100 by 100 view
 * and two objects; each test places boxes and points around it, runs DoStep and compares the
 * events of each instance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Builder/GameDataBuilder.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "support/EventGame.h"

namespace {
using tarn::test::EventGame;

// oShaped (a sprite, so its box counts) and oPoint (no sprite: its position counts) both handle
// Outside View 0 and View Boundary 0.
class StepViewTest : public ::testing::Test {
protected:
    StepViewTest() {
        const int outside = game.Logger("outside-view");
        const int boundary = game.Logger("view-boundary");
        game.Load(GameDataBuilder()
                      .Header({})
                      .Sprites({"sBox"})
                      .Objects({ObjectDef{.name = "oShaped",
                                          .sprite = 0,
                                          .events = {{7, 40, outside}, {7, 50, boundary}}},
                                ObjectDef{.name = "oPoint", .events = {{7, 40, outside}, {7, 50, boundary}}}})
                      .Build());
        game.Room().viewsEnabled = true;
        CRoomView& view = game.Room().views[0];
        view.visible = true;
        view.width = 100;
        view.height = 100;
    }

    CInstance* Box(int left, int top, int right, int bottom) {
        CInstance* instance = game.World().Spawn(0);
        instance->bbox = {left, top, right, bottom};
        // A clean flag makes the step take the box as given instead of working it out again from
        // the sprite and position.
        instance->bboxDirty = false;
        return instance;
    }
    CInstance* Point(float x, float y) {
        CInstance* instance = game.World().Spawn(1);
        instance->x = x;
        instance->y = y;
        return instance;
    }
    // The events each instance got in one step, as "outside-view" / "view-boundary" / "".
    std::string EventsOf(const CInstance* instance) {
        // The spaces around the id keep 12 from matching inside 112. Names are joined without a
        // separator, so an instance that got both events, or one twice, equals none of the
        // expected strings.
        std::string found;
        for (const std::string& line : game.Log())
            if (line.find(" " + std::to_string(instance->id) + " ") != std::string::npos)
                found += line.substr(0, line.find(' '));
        return found;
    }

    EventGame game;
};

// Turned about its centre (50, 50), the square becomes a diamond that reaches 70.7 from there, so
// a point is inside while |x - 50| + |y - 50| is at most 70.7. The nearest corner of the first
// box, (-10, -10), gives 120 and is out, though the diamond's own box starts at about -20.7. The
// crossing box has (0, 0) at 100 and (30, 30) at 40, one out and one in.
TEST_F(StepViewTest, AViewTurnedByFortyFiveDegreesTestsAgainstItsOutline) {
    game.Room().views[0].angle = 45;
    CInstance* corner = Box(-18, -18, -10, -10); // in the view's box, outside the turned outline
    CInstance* inside = Box(40, 40, 60, 60);
    CInstance* crossing = Box(0, 0, 30, 30);
    CInstance* far = Box(200, 200, 210, 210);
    CInstance* cornerPoint = Point(-15, -15);
    CInstance* centrePoint = Point(50, 50);
    DoStep();
    EXPECT_EQ(EventsOf(corner), "outside-view");
    EXPECT_EQ(EventsOf(inside), "");
    EXPECT_EQ(EventsOf(crossing), "view-boundary");
    EXPECT_EQ(EventsOf(far), "outside-view");
    EXPECT_EQ(EventsOf(cornerPoint), "outside-view");
    EXPECT_EQ(EventsOf(centrePoint), "") << "a point never gets View Boundary";
}

TEST_F(StepViewTest, ANegativeAngleCountsAsUnrotated) {
    game.Room().views[0].angle = -30;
    CInstance* corner = Box(-18, -18, -10, -10);
    CInstance* edge = Box(-5, 10, 5, 20);
    CInstance* inside = Box(10, 10, 20, 20);
    // Tells the two readings apart: in a square really turned by 30 degrees, (2, 2) would lie
    // outside the cut-off corner.
    CInstance* cornerPoint = Point(2, 2);
    DoStep();
    EXPECT_EQ(EventsOf(corner), "outside-view");
    EXPECT_EQ(EventsOf(edge), "view-boundary");
    EXPECT_EQ(EventsOf(inside), "");
    EXPECT_EQ(EventsOf(cornerPoint), "");
}

TEST_F(StepViewTest, InLayerModeTheCamerasOutlineDecidesAndAMissingCameraHasAnEmptyBox) {
    game.Game().Game().header.layerMode = true;
    // Static so that the capture-free lambda can read it; assigned separately so that each run
    // starts with a camera.
    static bool haveCamera;
    haveCamera = true;
    Step_Services().cameraOutline = [](int, ViewCorner corners[4]) {
        // A camera over (0, 0)-(100, 100) whose outline runs the other way round.
        const ViewCorner outline[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        std::copy(outline, outline + 4, corners);
        return haveCamera;
    };
    CInstance* inside = Box(10, 10, 20, 20);
    CInstance* crossing = Box(-5, 10, 5, 20);
    CInstance* outside = Box(150, 10, 160, 20);
    DoStep();
    EXPECT_EQ(EventsOf(inside), "");
    EXPECT_EQ(EventsOf(crossing), "view-boundary");
    EXPECT_EQ(EventsOf(outside), "outside-view");
    // EventsOf collects from the whole log, so the first step's lines must go before the second is
    // judged.
    game.Log().clear();
    haveCamera = false;
    DoStep();
    // The same box was inside a moment ago. The corners are still filled in, but a false return
    // makes the step ignore them, and nothing lies inside an empty box.
    EXPECT_EQ(EventsOf(inside), "outside-view");
    game.Game().Game().header.layerMode = false;
}

} // namespace
