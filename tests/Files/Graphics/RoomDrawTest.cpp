// The room draw's pieces that need no device: the depth merge of instances, tiles and particles,
// the view following, the view scale, and the keep-aspect letterbox.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Graphics/Graphics_ApplicationSurface.h"
#include "Files/Graphics/Graphics_DepthMerge.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Room/Room_Class.h"
#include "support/InstanceWorld.h"

namespace {

using tarn::test::InstanceWorld;

// Checks calculations against tables of small cases, replacing the drawing with callbacks that
// write down what was visited or comparing returned numbers exactly. The depth walk gets instances
// and tiles from a room and particle depths through a callback, and its visits are joined into one
// string that is compared with the order expected. The view, scale and letterbox tests pass in
// plain sizes and positions. The application surface state and the view scale are shared, so the
// test that changes them restores them at its end.
struct MergeCase {
    const char* name;
    std::vector<float> instances; // depths
    std::vector<float> tiles;     // depths, sorted highest first
    std::vector<double> particles; // depths, highest first
    const char* order;            // i<depth> t<depth> p<depth>
};

class DepthMerge : public ::testing::TestWithParam<MergeCase> {};

// Instances are spawned in the order listed, which need not be sorted, but tiles go into the room
// as given and must already run from highest to lowest. At equal depth the instance comes first,
// then the particles, then the tile: three items at 5 give "i5 p5 t5".
TEST_P(DepthMerge, VisitsInDescendingDepthWithTheTieOrder) {
    const MergeCase& c = GetParam();
    InstanceWorld world;
    world.AddObject(0, "o");
    for (const float depth : c.instances) world.Spawn(0, depth)->visible = true;
    for (const float depth : c.tiles) world.Room().tiles.push_back(CRoomTile{.depth = depth});
    std::string order;
    const auto add = [&order](char kind, double depth) {
        order += (order.empty() ? "" : " ") + std::string(1, kind) + std::to_string(static_cast<int>(depth));
    };
    const std::vector<double>& p = c.particles;
    RoomDraw_WalkByDepth(
        world.Room(), p.empty() ? kNoParticleDepth : p.front(),
        [&p](double depth) {
            // Gives the highest depth strictly below the one just drawn, so equal particle depths
            // are visited once. The cast below keeps both returns of type double, which the
            // deduced return type needs.
            for (const double next : p)
                if (next < depth) return next;
            return static_cast<double>(kNoParticleDepth);
        },
        [&](CInstance* instance) { add('i', instance->depth); }, [&](const CRoomTile& tile) { add('t', tile.depth); },
        [&](double depth) { add('p', depth); });
    EXPECT_EQ(order, c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DepthMerge,
    ::testing::Values(MergeCase{"Empty", {}, {}, {}, ""},
                      MergeCase{"TiesInstanceThenParticlesThenTile", {5}, {5}, {5}, "i5 p5 t5"},
                      MergeCase{"Interleaved", {10, -3, 0}, {20, 0, -10}, {15, -5}, "t20 p15 i10 i0 t0 i-3 p-5 t-10"},
                      MergeCase{"ParticlesOnly", {}, {}, {2, 1}, "p2 p1"},
                      MergeCase{"DeepTiles", {20000}, {30000, -30000}, {}, "t30000 i20000 t-30000"}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

// Each instance has its own depth, so the one visit at depth 2 proves which was drawn. The
// destroyed and deactivated ones are made visible first, so that their own flag is what excludes
// them.
TEST(DepthMergeSkips, InvisibleDestroyedAndDeactivatedInstancesAndHiddenTiles) {
    InstanceWorld world;
    world.AddObject(0, "o");
    world.Spawn(0, 1)->visible = false;
    world.Spawn(0, 2)->visible = true;
    CInstance* destroyed = world.Spawn(0, 3);
    destroyed->visible = true;
    destroyed->marked = true;
    CInstance* inactive = world.Spawn(0, 4);
    inactive->visible = true;
    inactive->deactivated = true;
    world.Room().tiles.push_back(CRoomTile{.depth = 9, .visible = false});
    int instances = 0, tiles = 0;
    RoomDraw_WalkByDepth(
        world.Room(), kNoParticleDepth, [](double) { return kNoParticleDepth; },
        [&](CInstance* instance) {
            ++instances;
            EXPECT_EQ(instance->depth, 2);
        },
        [&](const CRoomTile&) { ++tiles; }, [](double) {});
    EXPECT_EQ(instances, 1);
    EXPECT_EQ(tiles, 0);
}

// The view's start and size, the target's position, one border and one speed used for both axes,
// and the position expected. A speed of -1 means no limit.
struct FollowCase {
    const char* name;
    float viewX, viewY, width, height;
    float x, y; // the instance
    float border, speed;
    float expectedX, expectedY;
};

class ViewFollow : public ::testing::TestWithParam<FollowCase> {};

// The same move is made twice from the same start, first naming the target by object index 0 and
// then by instance id; both must end at the same place.
TEST_P(ViewFollow, MovesTheViewAfterItsTarget) {
    const FollowCase& c = GetParam();
    InstanceWorld world;
    world.Room().width = 400;
    world.Room().height = 300;
    world.AddObject(0, "o");
    CInstance* target = world.Spawn(0);
    target->x = c.x;
    target->y = c.y;
    float x = c.viewX, y = c.viewY;
    ASSERT_TRUE(View_Follow(0, x, y, c.width, c.height, c.border, c.border, c.speed, c.speed));
    EXPECT_EQ(x, c.expectedX);
    EXPECT_EQ(y, c.expectedY);
    // Fresh copies are needed because View_Follow writes the new position into its arguments.
    float byId = c.viewX, byIdY = c.viewY;
    EXPECT_TRUE(View_Follow(target->id, byId, byIdY, c.width, c.height, c.border, c.border, c.speed, c.speed));
    EXPECT_EQ(byId, c.expectedX) << "an id above 99999 names the instance";
}

// Pushed right: the limit is 160 - 32 = 128, so a target at 150 moves the view by 22. Borders of
// 80 leave no room in a view 160 wide, so it centres: 200 - 80 = 120. The far clamp is 400 - 160 =
// 240. A view 500 wide in a room of 400 ends at 400 - 500 = -100, so the far edge wins over zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewFollow,
    ::testing::Values(FollowCase{"InsideTheBordersStays", 50, 50, 160, 120, 120.7f, 100.2f, 32, -1, 50, 50},
                      FollowCase{"PushedRightAndDown", 0, 0, 160, 120, 150, 110, 32, -1, 22, 22},
                      FollowCase{"PushedLeftAndUp", 100, 100, 160, 120, 110, 105, 32, -1, 78, 73},
                      FollowCase{"WideBordersCentre", 0, 0, 160, 120, 200, 150, 80, -1, 120, 90},
                      FollowCase{"ClampedAtTheRoomEdges", 0, 0, 160, 120, 399, 299, 32, -1, 240, 180},
                      FollowCase{"ClampedAtZero", 40, 40, 160, 120, 5, 5, 32, -1, 0, 0},
                      FollowCase{"ViewWiderThanTheRoomGoesNegative", 0, 0, 500, 400, 10, 10, 32, -1, -100, -100},
                      FollowCase{"SpeedLimited", 0, 0, 160, 120, 300, 250, 32, 4, 4, 4}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return info.param.name; });

TEST(ViewFollowTarget, AMissingOrDeactivatedTargetLeavesTheViewWhereItIs) {
    InstanceWorld world;
    world.AddObject(0, "o");
    float x = 7, y = 9;
    EXPECT_FALSE(View_Follow(0, x, y, 160, 120, 32, 32, -1, -1)) << "no instance of the object";
    EXPECT_FALSE(View_Follow(123456, x, y, 160, 120, 32, 32, -1, -1));
    // The instance is deactivated at once, so the object has an instance but none that can be
    // followed.
    world.Deactivate(world.Spawn(0));
    EXPECT_FALSE(View_Follow(0, x, y, 160, 120, 32, 32, -1, -1));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

// The scale is the surface size over the box around the visible ports. The two ports reach x = 480
// and y = 240, so 960 / 480 = 2 and 540 / 240 = 2.25; the second port ends at y = 180 and does not
// raise the height.
TEST(ViewScale, PortsFillTheApplicationSurfaceAndNoVisiblePortKeepsScaleOne) {
    InstanceWorld world;
    CRoom& room = world.Room();
    room.viewsEnabled = true;
    ApplicationSurfaceState& surface = GR_ApplicationSurface();
    const ApplicationSurfaceState saved = surface;
    surface.width = 960;
    surface.height = 540;
    room.views[0] = CRoomView{.visible = true, .portX = 0, .portY = 0, .portWidth = 320, .portHeight = 240};
    room.views[1] = CRoomView{.visible = true, .portX = 320, .portY = 60, .portWidth = 160, .portHeight = 120};
    View_UpdateAll();
    EXPECT_EQ(GR_ViewScale().x, 2.0f);
    EXPECT_EQ(GR_ViewScale().y, 2.25f);
    room.views[0].visible = room.views[1].visible = false;
    View_UpdateAll();
    EXPECT_EQ(GR_ViewScale().x, 1.0f) << "no ports: no division by an empty box";
    EXPECT_EQ(GR_ViewScale().y, 1.0f);
    // Visible but empty: the box again has no size, and the scale must stay 1. The second view is
    // still hidden from the step before.
    room.views[0] = CRoomView{.visible = true, .portWidth = 0, .portHeight = 0};
    View_UpdateAll();
    EXPECT_EQ(GR_ViewScale().x, 1.0f) << "a port of no size";
    surface = saved;
    GR_ViewScale() = ViewScale{};
}

// Surface and window sizes, the aspect switch, and the rectangle in which the surface must land.
struct LetterboxCase {
    const char* name;
    float surfaceWidth, surfaceHeight, width, height;
    bool keepAspect;
    LetterboxRect expected;
};

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, PlacesTheSurfaceInTheWindow) {
    const LetterboxCase& c = GetParam();
    const LetterboxRect box =
        ApplicationSurface_Letterbox(c.surfaceWidth, c.surfaceHeight, 0, 0, c.width, c.height, c.keepAspect);
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
}

// Keeping the aspect takes the smaller of the two ratios and centres the result. For 320 x 240 in
// 960 x 540 they are 3 and 2.25, so the picture is 720 x 540 with (960 - 720) / 2 = 120 to its
// left. In 640 x 960 they are 2 and 4, which leaves 240 above 640 x 480.
INSTANTIATE_TEST_SUITE_P(
    Cases, Letterbox,
    ::testing::Values(LetterboxCase{"Stretched", 320, 240, 960, 540, false, {0, 0, 960, 540}},
                      LetterboxCase{"WiderWindowBarsLeftAndRight", 320, 240, 960, 540, true, {120, 0, 720, 540}},
                      LetterboxCase{"TallerWindowBarsTopAndBottom", 320, 240, 640, 960, true, {0, 240, 640, 480}},
                      LetterboxCase{"SameShape", 480, 270, 960, 540, true, {0, 0, 960, 540}}),
    [](const ::testing::TestParamInfo<LetterboxCase>& info) { return info.param.name; });

} // namespace
