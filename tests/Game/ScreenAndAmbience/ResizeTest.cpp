// The game fills a window of any shape without distortion: view 0 takes the window's aspect
// (keeping 960 wide in a landscape window, 540 high in a portrait one), its port the whole window,
// the application surface the view's size, in every kind of room; the size is measured again on
// every step and refitted only when it changed.
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/Resize.h"
#include "Game/ScreenAndAmbience/Screen.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::EvalAs;
using tarn::test::PixelSize;
using tarn::test::Play;
using tarn::test::ReadScreen;
using tarn::test::Screen;
using tarn::test::StartUpGlobals;

struct WindowCase {
    PixelSize window;
    Screen fitted;
};

// A view size as the runner stores it.
double Stored(double size) {
    return static_cast<float>(size);
}

const WindowCase kWindowTable[] = {
    {{1920, 1080}, {960, 540, 1920, 1080, 960, 540, 1920, 1080}},
    {{1280, 1024}, {960, 768, 1280, 1024, 960, 768, 1280, 1024}},
    {{2560, 1080}, {960, 405, 2560, 1080, 960, 405, 2560, 1080}},
    {{1366, 768}, {960, Stored(960 / (1366.0 / 768)), 1366, 768, 960, 539, 1366, 768}},
    {{800, 1000}, {432, 540, 800, 1000, 432, 540, 800, 1000}},
    {{1000, 1000}, {960, 960, 1000, 1000, 960, 960, 1000, 1000}}, // square: as a landscape window
    {{0, 0}, {960, 960, 1, 1, 960, 960, 1, 1}},                   // minimised: an area of 1 x 1
};

struct ControllerRoom {
    const char* name;
    RoomId room;
    ObjectId controller;
};
void PrintTo(const ControllerRoom& r, std::ostream* out) {
    *out << r.name;
}

class WindowTable : public ::testing::TestWithParam<ControllerRoom> {};

TEST_P(WindowTable, EveryWindowOfTheTableFitsAfterTwoFrames) {
    Play play({.room = GetParam().room, .setUp = StartUpGlobals()});
    const Inst controller = play.First(GetParam().controller);
    ASSERT_TRUE(controller);
    for (const WindowCase& c : kWindowTable) {
        play.WindowSize(c.window.width, c.window.height);
        play.Frames(2);
        EXPECT_EQ(ReadScreen(play, controller), c.fitted) << c.window.width << " x " << c.window.height;
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Rooms, WindowTable,
                         ::testing::Values(ControllerRoom{"room_level1", rm::room_level1, obj::oScreenResize},
                                           ControllerRoom{"room_credits", rm::room_credits, obj::oScreenResizeCredits},
                                           ControllerRoom{"room_title", rm::room_title, obj::oScreenResizeNoControls}),
                         [](const ::testing::TestParamInfo<ControllerRoom>& info) { return info.param.name; });

// The frames in which the application surface was asked for a new size (scr_Resize's last step).
std::vector<int> ResizeFrames(const Play& play) {
    std::vector<int> frames;
    for (const tarn::test::BuiltinCallRecord& call : play.CallsOf("surface_resize")) frames.push_back(call.frame);
    return frames;
}

TEST(WindowCheck, AChangedWindowIsRefittedOnceOnTheNextStep) {
    Play play({.room = rm::room_level1, .window = {{1920, 1080}}, .setUp = StartUpGlobals()});
    EXPECT_EQ(ResizeFrames(play), std::vector<int>{0}) << "the controller's Create";
    play.Frames(10);
    play.WindowSize(1280, 1024);
    play.Frames(5);
    EXPECT_EQ(ResizeFrames(play), (std::vector<int>{0, 11}));
    EXPECT_EQ(ReadScreen(play, play.First(obj::oScreenResize)).viewHeight, 768);
}

TEST(WindowCheck, WhileMinimisedEveryStepRefitsAndTheGameGoesOn) {
    Play play({.room = rm::room_title, .window = {{0, 0}}});
    play.Frames(4);
    EXPECT_EQ(ResizeFrames(play), (std::vector<int>{0, 1, 2, 3, 4})) << "1 never equals the measured 0";
    EXPECT_TRUE(play.Running());
    play.WindowSize(1280, 1024);
    play.Frames(3);
    EXPECT_EQ(ResizeFrames(play).back(), 5) << "refitted once when restored";
    EXPECT_EQ(ReadScreen(play, play.First(obj::oScreenResizeNoControls)).viewHeight, 768);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(WindowCheck, AHandheldMeasuresItsDisplayAndAnUnknownPlatformItsWindow) {
    struct Case {
        int osType;
        Screen fitted;
    };
    const Case cases[] = {
        {4, {Stored(540 * (1080 / 2340.0)), 540, 1080, 2340, 249, 540, 1080, 2340}}, // Android: a portrait display
        {8, {Stored(540 * (1080 / 2340.0)), 540, 1080, 2340, 249, 540, 1080, 2340}}, // Tizen
        {9, {960, 768, 1280, 1024, 960, 768, 1280, 1024}},                           // Windows 8 native: its window
        {5, {960, 768, 1280, 1024, 960, 768, 1280, 1024}},                           // of neither class: its window
    };
    for (const Case& c : cases) {
        Play play({.room = rm::room_title, .osType = c.osType, .window = {{1280, 1024}}, .display = {{1080, 2340}}});
        play.Frames(2);
        EXPECT_EQ(ReadScreen(play, play.First(obj::oScreenResizeNoControls)), c.fitted) << "os_type " << c.osType;
    }
}

TEST(ResizeNoControls, TheViewStaysBetweenItsStartAndTheRoom) {
    struct Case {
        RoomId room;
        PixelSize window;
        double viewWidth, viewHeight;
    };
    const Case cases[] = {
        {rm::room_level1, {1920, 1080}, 1920, 1080}, // the window's own size: inside 960 .. 14000
        {rm::room_level1, {640, 360}, 960, 540},     // never below the view it started with
        {rm::room_level1, {800, 1000}, Stored(768 * 0.8), 768}, // portrait: the height up to the room's 768
        {rm::room_title, {1920, 1080}, 960, 540},               // never past the 960-wide room
    };
    for (const Case& c : cases) {
        Play play({.room = c.room, .window = {{c.window.width, c.window.height}}, .setUp = StartUpGlobals()});
        play.Frames(1);
        Inst controller = play.First(obj::oScreenResize);
        if (!controller) controller = play.First(obj::oScreenResizeNoControls);
        EXPECT_EQ(EvalAs(play, controller, [] { return scr_Resize_NoControls(); }), 0);
        play.Frames(1);
        const Screen s = ReadScreen(play, controller);
        EXPECT_EQ(s.viewWidth, c.viewWidth) << c.room.index << ": " << c.window.width << " x " << c.window.height;
        EXPECT_EQ(s.viewHeight, c.viewHeight) << c.room.index << ": " << c.window.width << " x " << c.window.height;
        EXPECT_EQ(s.portWidth, c.window.width);
        EXPECT_EQ(s.surfaceWidth, static_cast<int>(c.viewWidth));
    }
}

TEST(MouseOnTheGui, AWindowPixelLandsOnTheGuiLayer) {
    struct Case {
        int osType;
        PixelSize window;
        double x, y; // scr_mouse_gui_x (480), scr_mouse_gui_y (270)
    };
    const Case cases[] = {
        {0, {1920, 1080}, 240, 135},
        {6, {1920, 1080}, 240, 135},
        {9, {1920, 1080}, 120, 67.5},    // measures the 3840 x 2160 display here
        {0, {0, 0}, 480 * 960, 270 * 540}, // minimised: a window of no size counts as 1
    };
    for (const Case& c : cases) {
        Play play({.room = rm::room_title, .osType = c.osType, .window = {{c.window.width, c.window.height}},
                   .display = {{3840, 2160}}});
        play.As(Inst(), [] { fn::display_set_gui_size(960, 540); });
        EXPECT_EQ(EvalAs(play, Inst(), [] { return scr_mouse_gui_x(480); }), c.x) << "os_type " << c.osType;
        EXPECT_EQ(EvalAs(play, Inst(), [] { return scr_mouse_gui_y(270); }), c.y) << "os_type " << c.osType;
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

} // namespace
