// Cameras: the manager's ids and lookups, the matrices and the visible area read back from them,
// the follow, the saved camera block with its ids, the default camera's view, and the builtins'
// counts and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_SaveFormat.h"
#include "Files/Variable/Variable_Accessors.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "support/BuiltinCall.h"
#include "support/ErrorCapture.h"
#include "support/InstanceWorld.h"

namespace {

using tarn::test::CallNamed;
using tarn::test::CallReal;
using tarn::test::ErrorCapture;
using tarn::test::HeldValue;
using tarn::test::InstanceWorld;

// A manager that starts empty, as the game data leaves it (default camera 0), and ends empty.
class CameraTest : public ::testing::Test {
protected:
    // The reset leaves one camera with id 0. The first camera a test makes therefore gets id 1,
    // and Count() is one more than the cameras the test made.
    CameraTest() { Camera_ResetForGame(); }
    // The manager, the default id and the transform state are globals that outlive the fixture, so
    // all three are put back for the next test.
    ~CameraTest() override {
        Camera_Manager().Clear();
        Camera_DefaultId() = -1;
        GR_Transform_State() = TransformState{};
    }
    static CCameraManager& Manager() { return Camera_Manager(); }

    // A 2D camera over the rectangle.
    static CCamera& Camera2D(float x, float y, float width, float height, float angle = 0) {
        // The fields are set before Build2D, which is given only the centre and has to find the
        // size and angle in the camera. The rectangle 10, 20, 300, 300 has its centre at (160,
        // 170). The manager owns the camera, so the reference ends with Clear or DestroyCamera.
        CCamera& camera = *Manager().CreateCamera();
        camera.viewX = x, camera.viewY = y, camera.viewWidth = width, camera.viewHeight = height;
        camera.angle = angle;
        camera.Build2D(x + width / 2, y + height / 2);
        return camera;
    }
};

TEST_F(CameraTest, IdsAscendAndLookupsStopAtTheFirstLargerId) {
    CCameraManager& manager = Manager();
    EXPECT_EQ(Camera_DefaultId(), 0);
    // The declarators run from left to right, so a, b and c are 1, 2 and 3.
    const int a = manager.CreateCamera()->id, b = manager.CreateCamera()->id, c = manager.CreateCamera()->id;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 3);
    manager.DestroyCamera(b);
    // FindIndex gives a position, not an id. After b is gone the ids are 0, 1 and 3: a search for
    // -5 ends at 0, one for 2 ends at 3, and 3 is found at position 2. This early stop relies on
    // the list staying in ascending order.
    EXPECT_EQ(manager.FindIndex(-5), -1) << "smaller than every id";
    EXPECT_EQ(manager.FindIndex(b), -1);
    EXPECT_EQ(manager.FindIndex(c), 2);
    EXPECT_EQ(manager.FindIndex(c), 2) << "from the cache";
    EXPECT_EQ(manager.GetCamera(a)->id, a);
    EXPECT_EQ(manager.CreateCamera()->id, 4) << "ids are never given twice";

    manager.SetActive(a);
    manager.SetActive(99);
    EXPECT_EQ(manager.GetActiveCamera()->id, a) << "an unknown id keeps the active camera";
    manager.DestroyCamera(a);
    EXPECT_EQ(manager.GetActiveCamera(), nullptr) << "destroying the active camera leaves none";
    manager.DestroyCamera(a); // twice: nothing
    // The default camera 0 and the ids 3 and 4 remain.
    EXPECT_EQ(manager.Count(), 3);
}

TEST_F(CameraTest, TheTwoDFlagFollowsTheMatrices) {
    CCamera& camera = Camera2D(0, 0, 320, 240);
    EXPECT_TRUE(camera.is2D);
    // Building from a view size swaps the flat projection for a perspective one, and the flag has
    // to change with it.
    camera.BuildFromViewSize(160, 120);
    EXPECT_FALSE(camera.is2D) << "a perspective projection";
    EXPECT_TRUE(camera.IsPerspective());
    camera.RebuildAroundView();
    EXPECT_TRUE(camera.IsPerspective()) << "the rebuild keeps the kind of projection";
    Matrix4 view = Matrix_Identity();
    // This element feeds x into the view's depth, which a flat view never does. One such value is
    // enough to drop the flag even though the projection is still the 2D one.
    view.m[0][2] = 0.5f;
    Camera2D(0, 0, 10, 10).SetViewMat(view);
    // New cameras take the highest id and so stand last, which is why the one just made is found
    // at Count() - 1.
    EXPECT_FALSE(Manager().At(Manager().Count() - 1)->is2D) << "a view matrix with _13";
}

// The name becomes part of the generated test's name, so it must be unique and use only letters,
// digits and underscores. The angle is in degrees.
struct AreaCase {
    const char* name;
    float x, y, width, height, angle;
};

// Deriving from CameraTest gives each case a freshly reset manager.
class VisibleArea : public CameraTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(VisibleArea, TheRectangleComesBackFromTheMatrices) {
    const AreaCase& c = GetParam();
    CCamera& camera = Camera2D(c.x, c.y, c.width, c.height, c.angle);
    // The call writes its result into the global transform state, which the reference below reads.
    // Nothing is returned.
    Camera_UpdateVisibleArea(camera);
    const TransformState& t = GR_Transform_State();
    EXPECT_NEAR(t.viewX, c.x, 0.05);
    EXPECT_NEAR(t.viewY, c.y, 0.05);
    EXPECT_NEAR(t.viewWidth, c.width, 0.05);
    EXPECT_NEAR(t.viewHeight, c.height, 0.05);
    // Wraps the difference into -180..180 so that equal directions compare equal. If -30 comes
    // back for 330, then -30 + 360 - 330 + 180 = 180, and taking off 180 leaves 0.
    EXPECT_NEAR(std::fmod(t.viewAngle + 360.0f - c.angle + 180.0f, 360.0f) - 180.0f, 0, 0.01) << t.viewAngle;
}

// The expected rectangle is the unturned one even when the camera is turned. The square at 90
// degrees cannot show width and height being swapped, while the 200 x 100 case at 330 degrees can.
INSTANTIATE_TEST_SUITE_P(Cases, VisibleArea,
                         ::testing::Values(AreaCase{"Plain", 0, 0, 640, 480, 0},
                                           AreaCase{"Offset", 100.5f, -40, 320, 200, 0},
                                           AreaCase{"Turned", 10, 20, 300, 300, 90},
                                           AreaCase{"TurnedBack", 10, 20, 200, 100, 330}),
                         [](const ::testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

TEST_F(CameraTest, ADegenerateMatrixGivesFiniteBoundsAndAngleZero) {
    CCamera& camera = *Manager().CreateCamera();
    // A zero matrix has no inverse, so a plain division would spread infinities or NaN into the
    // bounds.
    Matrix4 zero{};
    camera.SetViewMat(zero);
    camera.SetProjMat(zero);
    Camera_UpdateVisibleArea(camera);
    const TransformState& t = GR_Transform_State();
    for (const float value : {t.viewX, t.viewY, t.viewWidth, t.viewHeight})
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(t.viewAngle, 0);
}

TEST_F(CameraTest, APerspectiveCameraShowsTheWholeRoom) {
    InstanceWorld world;
    world.Room().width = 800;
    world.Room().height = 600;
    CCamera& camera = Camera2D(10, 10, 100, 100);
    // The camera's own rectangle starts at 10, 10 and is far smaller than the room, so the 800 and
    // 600 below can come only from the room.
    camera.BuildFromViewSize(60, 60);
    Camera_UpdateVisibleArea(camera);
    const TransformState& t = GR_Transform_State();
    EXPECT_EQ(t.viewWidth, 800);
    EXPECT_EQ(t.viewHeight, 600);
    EXPECT_EQ(t.viewRight, 800);
}

TEST_F(CameraTest, TheDefaultCameraTakesTheViewAndBecomesActive) {
    Camera_ApplyView(16, 32, 320, 180, 0);
    const CCamera* camera = Manager().GetCamera(Camera_DefaultId());
    EXPECT_EQ(Manager().GetActiveCamera(), camera);
    EXPECT_EQ(camera->viewWidth, 320);
    const TransformState& t = GR_Transform_State();
    EXPECT_NEAR(t.viewX, 16, 0.01);
    EXPECT_NEAR(t.viewHeight, 180, 0.01);
    // The left edge comes out at 15, one below the view's 16, while the bottom is 32 + 180 = 212.
    EXPECT_EQ(t.viewLeft, 15);
    EXPECT_EQ(t.viewBottom, 212);
    // With -1 the lookup finds no camera, so the call must leave the transform state as the
    // earlier view set it.
    Camera_DefaultId() = -1;
    Camera_ApplyView(0, 0, 1, 1, 0); // no default camera: nothing
    EXPECT_NEAR(t.viewX, 16, 0.01);
}

TEST_F(CameraTest, UpdateFollowsItsTargetAndRebuildsOnlyWhenAsked) {
    InstanceWorld world;
    world.Room().width = 400;
    world.Room().height = 300;
    world.AddObject(0, "o");
    CInstance* target = world.Spawn(0);
    target->x = 390;
    target->y = 10;
    CCamera& follower = Camera2D(0, 0, 160, 120);
    // Border, speed and target are set after the build because the follow reads them from the
    // camera on Update.
    follower.borderX = follower.borderY = 32;
    // A speed of -1 sets no limit, so the camera covers the whole distance in one Update.
    follower.speedX = follower.speedY = -1;
    follower.target = target->id;
    follower.Update();
    // The border asks for 390 + 32 - 160 = 262, but the room ends at 400, so the view stops at 400
    // - 160 = 240. Vertically 10 - 32 = -22 is raised to 0.
    EXPECT_EQ(follower.viewX, 240) << "clamped to the room";
    EXPECT_EQ(follower.viewY, 0);
    // The last row of the inverse view holds the camera's position: 240 + 160 / 2 = 320.
    EXPECT_NEAR(follower.inverseView.m[3][0], 320, 0.01) << "rebuilt around the new centre";

    // Speed is per axis. The target at x = 10 would pull the view back to 0, but no horizontal
    // movement is allowed.
    follower.speedX = 0;
    target->x = 10;
    follower.Update();
    EXPECT_EQ(follower.viewX, 240) << "speed 0 holds the camera";

    CCamera& still = Camera2D(0, 0, 100, 100);
    // Writing viewX alone does not touch the matrices, which still have the centre 0 + 50 from the
    // build. With the rebuild flag set, the next Update moves it to 50 + 50 = 100.
    still.viewX = 50;
    still.Update();
    EXPECT_NEAR(still.inverseView.m[3][0], 50, 0.01) << "no rebuild asked for";
    still.rebuild = true;
    still.Update();
    EXPECT_NEAR(still.inverseView.m[3][0], 100, 0.01);
}

TEST_F(CameraTest, ASavedBlockComesBackAndRaisesTheNextId) {
    CCamera& camera = Camera2D(5, 6, 70, 80, 15);
    camera.target = 100123;
    camera.updateScript = 4;
    camera.rebuild = true;
    // Copied by value because Clear below destroys the camera; neither the reference nor its
    // matrices may be used after that.
    const Matrix4 inverse = camera.inverseViewProjection;
    std::vector<std::unique_ptr<SavedCamera>> block;
    Manager().Serialise(block);
    // The default camera is saved along with the one made here.
    ASSERT_EQ(block.size(), 2u);

    Manager().Clear(); // a fresh game: ids from 0
    Manager().DeSerialise(block);
    const CCamera* back = Manager().GetCamera(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->viewHeight, 80);
    EXPECT_EQ(back->angle, 15);
    EXPECT_EQ(back->target, 100123);
    EXPECT_EQ(back->updateScript, 4);
    EXPECT_TRUE(back->rebuild);
    // Compared byte for byte, so the matrix must come back exactly and not merely within rounding.
    EXPECT_EQ(std::memcmp(&back->inverseViewProjection, &inverse, sizeof(Matrix4)), 0);

    // Ids out of order and one without an id.
    block.clear();
    for (const int id : {9, -1, 3}) {
        block.push_back(std::make_unique<SavedCamera>());
        block.back()->id = id;
    }
    block.insert(block.begin() + 1, nullptr); // an empty slot
    // Reading a block replaces the cameras already there, so the two from the first read are gone.
    // The empty slot is skipped, and the others are sorted because lookups need ascending ids.
    Manager().DeSerialise(block);
    ASSERT_EQ(Manager().Count(), 3);
    EXPECT_EQ(Manager().At(0)->id, 3);
    EXPECT_EQ(Manager().At(1)->id, 9);
    // Reading 9 moves the next id to 10, the camera with -1 takes it, and the later 3 does not
    // lower the counter. The next new camera is therefore 11.
    EXPECT_EQ(Manager().At(2)->id, 10) << "a camera without an id takes the next";
    EXPECT_EQ(Manager().CreateCamera()->id, 11) << "past the highest id read";
    EXPECT_EQ(Manager().FindIndex(9), 1);
}

TEST_F(CameraTest, AViewMakesACameraAndACameraIsCloned) {
    InstanceWorld world;
    CRoom& room = world.Room();
    room.views[0].follow = 0;
    room.views[0].x = 48;
    // The view only stores the id, so the camera is looked up through the manager each time.
    room.views[0].cameraId = Manager().CreateFromView(room.views[0])->id;
    EXPECT_EQ(Manager().GetCamera(room.views[0].cameraId)->target, 0);
    // The position is the view's x plus 320, half of the view's width.
    EXPECT_NEAR(Manager().GetCamera(room.views[0].cameraId)->inverseView.m[3][0], 48 + 320, 0.01);
    // The clone copies the matrices as well as the fields, so it matches its source without a
    // rebuild. An unknown id gives null.
    const CCamera* clone = Manager().CloneCamera(room.views[0].cameraId);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->viewX, 48);
    EXPECT_EQ(std::memcmp(&clone->view, &Manager().GetCamera(room.views[0].cameraId)->view, sizeof(Matrix4)),
              0);
    EXPECT_EQ(Manager().CloneCamera(12345), nullptr);
}

// The builtins in a registry of their own, over the room's view variables.
class CameraBuiltins : public CameraTest {
protected:
    // The function table is global, so it is emptied first and then holds just what
    // InitCameraFunctions adds. The room variables are registered too because the view builtins go
    // through them.
    CameraBuiltins() {
        Function_Free();
        InitCameraFunctions();
        Variable_BuiltIn_Reset();
        Variable_AddRoomVariables();
    }
    // This body runs before the members and the base are destroyed, so the world still exists
    // while the tables are freed.
    ~CameraBuiltins() override {
        Function_Free();
        Variable_BuiltIn_Free();
    }
    // Members are constructed before the constructor's body runs, so the room and the error
    // capture are in place when the builtins are registered.
    InstanceWorld world;
    ErrorCapture errors;
};

TEST_F(CameraBuiltins, AllFortySevenAreRegisteredOnce) {
    EXPECT_EQ(Function_Count(), 47);
    int id = -1;
    EXPECT_TRUE(Function_Find("camera_get_view_border_y", &id));
    EXPECT_EQ(Function_Get(id)->argumentCount, 1);
    EXPECT_TRUE(Function_Find("camera_create_view", &id));
    // -1 marks a varying number of arguments, so the builtin has to check the count itself.
    EXPECT_EQ(Function_Get(id)->argumentCount, -1);
}

// A builtin, a number of arguments it must refuse, and the exact message that is expected.
struct CountCase {
    const char* name;
    int arguments;
    const char* message;
};

class CameraBuiltinCounts : public CameraBuiltins, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CameraBuiltinCounts, AWrongCountIsReportedAndGivesTheDefault) {
    const CountCase& c = GetParam();
    // All arguments are 0, which is also the id of the existing default camera. A builtin that
    // skipped its count check would thus act on a real camera.
    const std::vector<HeldValue> arguments(static_cast<size_t>(c.arguments), HeldValue(0));
    const HeldValue result = CallNamed(c.name, arguments);
    EXPECT_EQ(errors.LastMessage(), c.message);
    // The result of camera_set_default is left unchecked. The name is turned into a std::string
    // because comparing two char pointers would compare addresses, not text.
    if (std::string(c.name) != "camera_set_default") { EXPECT_EQ(result.Real(), -1); }
    // The one camera is the default: a refused create adds nothing and a refused destroy removes
    // nothing.
    EXPECT_EQ(Manager().Count(), 1) << "nothing made";
}

// Some cases pass too few arguments and others too many. camera_create and camera_create_view have
// wordings of their own, the rest share one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraBuiltinCounts,
    ::testing::Values(
        CountCase{"camera_create", 1, "camera_create() - doesn't take any arguments"},
        CountCase{"camera_create_view", 3, "camera_create_view() - must have at least 4 arguments"},
        CountCase{"camera_destroy", 0, "camera_destroy() - wrong number of arguments"},
        CountCase{"camera_apply", 2, "camera_apply() - wrong number of arguments"},
        CountCase{"camera_get_active", 1, "camera_get_active() - wrong number of arguments"},
        CountCase{"camera_get_default", 1, "camera_get_default() - wrong number of arguments"},
        CountCase{"camera_set_default", 0, "camera_set_default() - wrong number of arguments"},
        CountCase{"camera_set_view_mat", 1, "camera_set_view_mat() - wrong number of arguments"},
        CountCase{"camera_set_proj_mat", 3, "camera_set_proj_mat() - wrong number of arguments"},
        CountCase{"camera_set_view_target", 1, "camera_set_view_target() - wrong number of arguments"},
        CountCase{"camera_set_update_script", 1, "camera_set_update_script() - wrong number of arguments"},
        CountCase{"camera_set_begin_script", 3, "camera_set_begin_script() - wrong number of arguments"},
        CountCase{"camera_set_end_script", 0, "camera_set_end_script() - wrong number of arguments"},
        CountCase{"camera_set_view_pos", 2, "camera_set_view_pos() - wrong number of arguments"},
        CountCase{"camera_set_view_size", 4, "camera_set_view_size() - wrong number of arguments"},
        CountCase{"camera_set_view_speed", 1, "camera_set_view_speed() - wrong number of arguments"},
        CountCase{"camera_set_view_border", 2, "camera_set_view_border() - wrong number of arguments"},
        CountCase{"camera_set_view_angle", 1, "camera_set_view_angle() - wrong number of arguments"},
        CountCase{"camera_get_view_mat", 0, "camera_get_view_mat() - wrong number of arguments"},
        CountCase{"camera_get_proj_mat", 2, "camera_get_proj_mat() - wrong number of arguments"},
        CountCase{"camera_get_view_target", 0, "camera_get_view_target() - wrong number of arguments"},
        CountCase{"camera_get_update_script", 2, "camera_get_update_script() - wrong number of arguments"},
        CountCase{"camera_get_begin_script", 0, "camera_get_begin_script() - wrong number of arguments"},
        CountCase{"camera_get_end_script", 2, "camera_get_end_script() - wrong number of arguments"},
        CountCase{"camera_get_view_x", 0, "camera_get_view_x() - wrong number of arguments"},
        CountCase{"camera_get_view_y", 2, "camera_get_view_y() - wrong number of arguments"},
        CountCase{"camera_get_view_width", 0, "camera_get_view_width() - wrong number of arguments"},
        CountCase{"camera_get_view_height", 2, "camera_get_view_height() - wrong number of arguments"},
        CountCase{"camera_get_view_speed_x", 0, "camera_get_view_speed_x() - wrong number of arguments"},
        CountCase{"camera_get_view_speed_y", 2, "camera_get_view_speed_y() - wrong number of arguments"},
        CountCase{"camera_get_view_border_x", 0, "camera_get_view_border_x() - wrong number of arguments"},
        CountCase{"camera_get_view_border_y", 2, "camera_get_view_border_y() - wrong number of arguments"},
        CountCase{"camera_get_view_angle", 0, "camera_get_view_angle() - wrong number of arguments"}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(CameraBuiltins, CamerasAreMadeSetAndRead) {
    // The order is x, y, width, height, angle, target, speed x, speed y, border x, border y, which
    // puts 5 at speed y and 6 at border x.
    const double id = CallReal("camera_create_view", {10, 20, 320, 240, 0, -1, 4, 5, 6, 7});
    EXPECT_EQ(id, 1);
    EXPECT_EQ(CallReal("camera_get_view_speed_y", {id}), 5);
    EXPECT_EQ(CallReal("camera_get_view_border_x", {id}), 6);
    CallReal("camera_set_view_pos", {id, 30, 40});
    EXPECT_EQ(CallReal("camera_get_view_x", {id}), 30);
    // Setting the position only asks for a rebuild; the matrices follow on a later Update.
    EXPECT_TRUE(Manager().GetCamera(1)->rebuild);
    CallReal("camera_set_view_target", {id, 100001});
    EXPECT_EQ(CallReal("camera_get_view_target", {id}), 100001);
    EXPECT_EQ(CallReal("camera_get_view_x", {77}), -1) << "an unknown camera";
    EXPECT_EQ(CallReal("camera_create_view", {0, 0, 8, 8}), 2) << "the optional arguments may go";
    // The default speed is -1, the same number the getter gives for an unknown camera, so it is
    // the id 2 returned above that shows the camera exists.
    EXPECT_EQ(CallReal("camera_get_view_speed_x", {2}), -1);

    EXPECT_EQ(CallReal("camera_get_default"), 0);
    CallReal("camera_set_default", {55});
    EXPECT_EQ(CallReal("camera_get_default"), 0) << "an unknown id keeps the old default";
    CallReal("camera_set_default", {id});
    EXPECT_EQ(CallReal("camera_get_default"), 1);
    // Making a camera or naming it the default does not activate it.
    EXPECT_EQ(CallReal("camera_get_active"), -1);
    CallReal("camera_apply", {id});
    CallReal("camera_destroy", {id});
    EXPECT_EQ(CallReal("camera_get_view_x", {id}), -1);
    EXPECT_EQ(CallReal("camera_get_default"), -1) << "the default is gone";
    // Unknown ids were passed on the way, so this also shows that they are answered without an
    // error report.
    EXPECT_EQ(errors.LastReport(), "");
}

TEST_F(CameraBuiltins, MatricesTravelAsSixteenReals) {
    const double id = CallReal("camera_create_view", {0, 0, 100, 50});
    const HeldValue view = CallNamed("camera_get_view_mat", {id});
    ASSERT_EQ(view.Kind(), VALUE_ARRAY);
    // A one-dimensional array keeps its entries in row 0.
    EXPECT_EQ(view->arr->rows[0].length, 16);
    HeldValue projection = CallNamed("camera_get_proj_mat", {id});
    // Feeding the projection into the view setter shows that values read from one matrix can be
    // written to another, since the two then share their first element.
    CallNamed("camera_set_view_mat", {id, projection});
    EXPECT_EQ(Manager().GetCamera(1)->view.m[0][0], Manager().GetCamera(1)->projection.m[0][0]);
    EXPECT_EQ(errors.LastReport(), "");

}

// Each check ends the game (a fatal error): one a test.
TEST_F(CameraBuiltins, AMatrixSetterRefusesANonArray) {
    // Camera 0 exists, so only the 3 in place of an array can cause the refusal.
    CallNamed("camera_set_view_mat", {0, 3});
    EXPECT_TRUE(Error_State().suppressed) << "fatal";
    EXPECT_EQ(errors.LastMessage(), "camera_set_view_mat() - array invalid (has it been created properly?)");
}

TEST_F(CameraBuiltins, AMatrixSetterRefusesAnArrayOfOtherThanSixteen) {
    ScriptValue reals = MakeUndefined();
    const double two[2] = {1, 2};
    Array_FromReals(reals, two, 2);
    // The holder has to keep the array alive by itself, because the local value is freed before
    // the builtin is called.
    const HeldValue pair(reals);
    FreeValue(reals);
    // Taken before the call to show that the length is checked before any element is written.
    const Matrix4 before = Manager().GetCamera(0)->projection;
    CallNamed("camera_set_proj_mat", {0, pair});
    EXPECT_TRUE(Error_State().suppressed) << "fatal";
    EXPECT_EQ(errors.LastMessage(), "camera_set_proj_mat() - must be 16 entries in array");
    EXPECT_EQ(std::memcmp(&before, &Manager().GetCamera(0)->projection, sizeof before), 0);
}

TEST_F(CameraBuiltins, ViewBuiltinsGoThroughTheViewVariables) {
    // The view index comes first and the value second; the room's own view changes, so the getter
    // and the room agree.
    CallReal("view_set_xport", {3, 120});
    EXPECT_EQ(world.Room().views[3].portX, 120);
    EXPECT_EQ(CallReal("view_get_xport", {3}), 120);
    CallReal("view_set_visible", {2, 1});
    EXPECT_TRUE(world.Room().views[2].visible);
    CallReal("view_set_camera", {9, 4});
    EXPECT_EQ(world.Room().views[0].cameraId, 4) << "a view outside 0..7 is view 0";
    EXPECT_EQ(CallReal("view_get_camera", {0}), 4);
    EXPECT_EQ(CallReal("view_get_surface_id", {1}), -1);
    // The port height stays at the view's initial 480.
    CallReal("view_set_hport", {1}); // no value: nothing
    EXPECT_EQ(world.Room().views[1].portHeight, 480);
}

} // namespace
