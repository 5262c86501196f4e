// The room draw on the runner's device: the application surface's switches and its pending resize,
// and an unbalanced surface stack, reported once and leaving the next frame to draw normally.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Files/Graphics/Graphics_DepthMerge.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics_API/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Option/Option_Main.h"
#include "Files/Surface/Surface_Main.h"
#include "support/ErrorCapture.h"
#include "support/InstanceWorld.h"
#include "support/RunnerDevice.h"

namespace {

// Draws a small room on a 160 x 120 device and reads the screen back, and checks the GUI mapping
// and the render size that go with it. The fixture paints the screen black and gives the room a
// red background, so red at the centre means that the room reached the window and black that it
// did not. Tests steer the draw through shared state such as the surface switches, the surface
// stack and the render size. The fixture restores the application surface state; a test that
// changes other global settings puts them back itself.
constexpr int kWidth = 160, kHeight = 120;
constexpr uint32_t kRoomRed = 0xFFFF0000u, kBlack = 0xFF000000u;

class RoomDrawDevice : public ::testing::Test {
protected:
    // The room, the surface and the device all start at the same size, so any scaling seen later
    // comes from what a test changed. The room colour has red in the low byte and reads back as
    // kRoomRed.
    RoomDrawDevice() : device_(kWidth, kHeight), saved_(GR_ApplicationSurface()) {
        CRoom& room = world_.Room();
        room.width = kWidth;
        room.height = kHeight;
        room.colour = 0x0000FF;
        ApplicationSurfaceState& surface = GR_ApplicationSurface();
        surface = ApplicationSurfaceState{};
        surface.width = surface.previousWidth = kWidth;
        surface.height = surface.previousHeight = kHeight;
        GR_D3D_Clear(kBlack, 1, 0, 1);
    }
    // Frees the surfaces while device_ still exists, since members are destroyed after this body,
    // and then restores the surface state.
    ~RoomDrawDevice() override {
        Surface_FreeAll();
        GR_ApplicationSurface() = saved_;
    }

    static uint32_t Centre() { return ReadScreen(kWidth / 2, kHeight / 2, 1, 1).at(0); }

    RunnerDevice device_;
    tarn::test::InstanceWorld world_;
    tarn::test::ErrorCapture errors_;
    ApplicationSurfaceState saved_;
};

// One setting of the two switches, the colour expected at the centre of the window, and whether an
// application surface must exist after the draw.
struct SwitchCase {
    const char* name;
    bool enabled, drawEnabled;
    uint32_t centre;
    bool surfaceKept;
};

class RoomDrawSwitches : public RoomDrawDevice, public ::testing::WithParamInterface<SwitchCase> {};

// Drawing with the surface disabled must leave no surface behind, and inUse must follow the
// enabled switch whether or not the surface is copied to the window.
TEST_P(RoomDrawSwitches, TheRoomReachesTheWindowAsTheSwitchesSay) {
    const SwitchCase& c = GetParam();
    GR_ApplicationSurface().enabled = c.enabled;
    GR_ApplicationSurface().drawEnabled = c.drawEnabled;
    DrawRoom();
    EXPECT_EQ(Centre(), c.centre);
    EXPECT_EQ(Surface_Exists(Surface_Application().id), c.surfaceKept);
    EXPECT_EQ(GR_ApplicationSurface().inUse, c.enabled);
    EXPECT_EQ(errors_.LastMessage(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomDrawSwitches,
                         ::testing::Values(SwitchCase{"CopiedToTheWindow", true, true, kRoomRed, true},
                                           SwitchCase{"DrawnButNotCopied", true, false, kBlack, true},
                                           SwitchCase{"StraightIntoTheBackBuffer", false, true, kRoomRed,
                                                      false}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(RoomDrawDevice, APendingResizeIsAppliedAtTheNextDraw) {
    // The first draw creates the surface, so there is something to resize.
    DrawRoom();
    ApplicationSurfaceRecord& record = Surface_Application();
    ASSERT_TRUE(Surface_Exists(record.id));
    // The request is written straight into the record; the size must change in the next DrawRoom,
    // which also clears the flag and takes the new size over into the application surface state.
    record.pendingWidth = 80;
    record.pendingHeight = 60;
    record.resizePending = true;
    DrawRoom();
    EXPECT_FALSE(record.resizePending);
    EXPECT_EQ(Surface_GetWidth(record.id), 80);
    EXPECT_EQ(Surface_GetHeight(record.id), 60);
    EXPECT_EQ(GR_ApplicationSurface().width, 80);
    EXPECT_EQ(Centre(), kRoomRed) << "the smaller surface is stretched over the window";
}

TEST_F(RoomDrawDevice, AnUnbalancedStackSkipsTheRestOfThatFrameOnly) {
    const int stray = Surface_Create(8, 8, -1);
    // Sets a target with no matching reset, so the stack is one deeper than it should be when the
    // room is drawn.
    ASSERT_TRUE(Surface_SetTarget(stray));
    DrawRoom();
    EXPECT_EQ(errors_.LastMessage(),
              "Unbalanced surface stack. You MUST use surface_reset_target() for each set.");
    // The draw leaves this test's own target on the stack, so exactly one reset is still due. It
    // has to come before the second DrawRoom, which would otherwise start unbalanced as well.
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Centre(), kBlack) << "the application surface was not copied";
    DrawRoom();
    EXPECT_EQ(Centre(), kRoomRed);
    EXPECT_EQ(Surface_StackDepth(), 0);
}

// At a full-screen start the render size is the game's window while the back buffer is the
// desktop's: the room and the GUI still cover the whole back buffer.
TEST_F(RoomDrawDevice, TheRoomCoversTheBackBufferWhenTheRenderSizeIsSmaller) {
    // The render size becomes 80 x 60 on a 160 x 120 back buffer. The bottom-right pixel is the
    // telling one: a room drawn at the render size would not reach it.
    GR_D3D_SetRenderSize(kWidth / 2, kHeight / 2);
    DrawRoom();
    EXPECT_EQ(ReadScreen(kWidth - 1, kHeight - 1, 1, 1).at(0), kRoomRed);
    GUI_SetProjection();
    const ViewRect gui = RoomDraw_ViewBounds();
    EXPECT_EQ(gui.right - gui.left, kWidth);
    EXPECT_EQ(gui.bottom - gui.top, kHeight);
    // The fixture does not restore the render size, so the test does.
    GR_D3D_SetRenderSize(kWidth, kHeight);
}

// A GUI size and a window point with the GUI point it must map to. A size of -1 or 0 means that
// none is set, and the GUI then takes the window's size.
struct GUICase {
    const char* name;
    int guiWidth, guiHeight;
    float windowX, windowY, guiX, guiY;
};

class GUIInverse : public RoomDrawDevice, public ::testing::WithParamInterface<GUICase> {};

// The inverse kept for window-to-GUI mapping: (m00 x + m10 y + m30, m01 x + m11 y + m31).
TEST_P(GUIInverse, MapsWindowPointsIntoTheGUI) {
    const GUICase& c = GetParam();
    GUISettings& gui = GR_GUI();
    // The settings are shared, so the whole struct, including the inverse computed below, is
    // copied and put back. A 320 x 240 GUI on the 160 x 120 window doubles each coordinate: (80,
    // 60) becomes (160, 120).
    const GUISettings saved = gui;
    gui.width = c.guiWidth;
    gui.height = c.guiHeight;
    GUI_SetProjection();
    const auto& m = gui.windowToGUI.m;
    EXPECT_FLOAT_EQ(m[0][0] * c.windowX + m[1][0] * c.windowY + m[3][0], c.guiX);
    EXPECT_FLOAT_EQ(m[0][1] * c.windowX + m[1][1] * c.windowY + m[3][1], c.guiY);
    gui = saved;
}

INSTANTIATE_TEST_SUITE_P(Cases, GUIInverse,
                         ::testing::Values(GUICase{"FollowsTheWindow", -1, -1, 40, 30, 40, 30},
                                           GUICase{"ZeroCountsAsUnset", 0, 0, 40, 30, 40, 30},
                                           GUICase{"TwiceTheWindow", 320, 240, 80, 60, 160, 120},
                                           GUICase{"Origin", 320, 240, 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<GUICase>& info) { return info.param.name; });

// Without a pre-draw event the clear that the room asks for happens before the post-draw pass: with
// the surface not copied the window shows the window colour, else what it held.
TEST_F(RoomDrawDevice, TheDisplayClearFallsToThePostDrawWithoutAPreDrawEvent) {
    const uint32_t savedColour = Option_Game().windowColour;
    Option_Game().windowColour = 0x00FF00;
    // With the copy switched off nothing covers the cleared window, so its colour stays visible.
    GR_ApplicationSurface().drawEnabled = false;
    for (const bool clear : {false, true}) {
        world_.Room().clearDisplayBuffer = clear;
        // Repainting black in each round keeps the result of one round from passing for that of
        // the next.
        GR_D3D_Clear(kBlack, 1, 0, 1);
        DrawRoom();
        EXPECT_EQ(Centre(), clear ? 0xFF00FF00u : kBlack) << clear;
    }
    Option_Game().windowColour = savedColour;
}

// Views to place in the room and the render size expected before it is limited to the display.
struct FitCase {
    const char* name;
    bool viewsEnabled;
    std::vector<CRoomView> views;
    int width, height;
};

// Builds a view from its port alone; the other fields keep their defaults.
CRoomView Port(bool visible, int x, int y, int width, int height) {
    CRoomView view;
    view.visible = visible;
    view.portX = x, view.portY = y, view.portWidth = width, view.portHeight = height;
    return view;
}

class FitWindow : public RoomDrawDevice, public ::testing::WithParamInterface<FitCase> {};

// The size comes from the farthest right and bottom edges of the visible ports: 0 + 100 beats 50 +
// 40 and 10 + 60 beats 0 + 50, giving 100 x 70, while the hidden 900 x 900 port does not count.
// With views off the room's 300 x 200 is used, and with no visible port 8 x 8.
TEST_P(FitWindow, TheRenderSizeTakesTheVisiblePortsOrTheRoom) {
    const FitCase& c = GetParam();
    CRoom& room = world_.Room();
    room.width = 300;
    room.height = 200;
    room.viewsEnabled = c.viewsEnabled;
    for (size_t i = 0; i < c.views.size(); ++i)
        room.views[i] = c.views[i];
    Room_FitWindow();
    int width = 0, height = 0;
    GR_D3D_GetRenderSize(width, height);
    // The display size depends on the machine, so the limit is applied here and not in the case
    // table.
    EXPECT_EQ(width, std::min(c.width, GR_Display_GetWidth()));
    EXPECT_EQ(height, std::min(c.height, GR_Display_GetHeight()));
    GR_D3D_SetRenderSize(kWidth, kHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitWindow,
    ::testing::Values(
        FitCase{"ViewsOffTakesTheRoom", false, {Port(true, 0, 0, 50, 50)}, 300, 200},
        FitCase{"TheFarthestPortEdges",
                true,
                {Port(true, 0, 0, 100, 50), Port(true, 50, 10, 40, 60), Port(false, 0, 0, 900, 900)},
                100,
                70},
        FitCase{"NoVisiblePortIsEight", true, {}, 8, 8},
        FitCase{"ClampedToTheScreen", true, {Port(true, 0, 0, 100000, 100000)}, 100000, 100000}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// In 3D mode the merged content keeps in front of the backgrounds: a particle system at depth 20000
// draws at z 11000 (an instance there goes through the same depth).
TEST_F(RoomDrawDevice, ContentDeeperThanElevenThousandDrawsAtElevenThousand) {
    const ParticleDrawHooks saved = RoomDraw_ParticleHooks();
    // Static so that the lambda below can write to it without a capture. If the draw hook never
    // ran it would stay 0 and the test would fail.
    static float drawnAt = 0;
    // The hooks give the first particle depth, the next depth below a given one, and the drawing
    // itself. Reporting no further depth makes 20000 the single particle step, and the draw hook
    // records the depth in force at that moment.
    RoomDraw_ParticleHooks() = {[] { return 20000.0; },
                                [](double) { return static_cast<double>(kNoParticleDepth); },
                                [](double) { drawnAt = GR_D3D_GetDepth(); }};
    GR_D3D_Set3DMode(true);
    DrawTheRoom(ViewRect{0, 0, kWidth, kHeight});
    GR_D3D_Set3DMode(false);
    RoomDraw_ParticleHooks() = saved;
    EXPECT_EQ(drawnAt, 11000.0f);
}

} // namespace
