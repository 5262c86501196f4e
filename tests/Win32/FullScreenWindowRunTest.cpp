// tarn-runner asked for full screen on an X display of the test's own, without a window manager
// and with one. Without one the X server keeps the window at the size it was made with while SDL
// reports the screen's; with one the window takes the whole screen. Either way the first frame
// shows the whole room over the whole window, and the pointer maps to the room point under it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "Files/Object/Object_EventKinds.h"
#include "support/BytecodeAssembler.h"
#include "support/FirstFrame.h"
#include "support/RunnerProcess.h"
#include "support/TempFolder.h"
#include "support/XDisplay.h"

namespace {
using namespace tarn::test;

constexpr int kRoomWidth = 960, kRoomHeight = 540;
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// A red room whose top-left quarter a probe paints blue; every step the probe prints the room
// point under the pointer ("room x y").
std::vector<uint8_t> ProbeGame() {
    BytecodeProgram program;
    const std::string blue = "push.d 16711680\nconv.d.v\n";
    const int draw = program.Add("gml_Object_oProbe_Draw_0", "push.d 0\nconv.d.v\n" + blue + blue + blue + blue +
                                                                 "push.d 269\nconv.d.v\npush.d 479\nconv.d.v\n"
                                                                 "push.d 0\nconv.d.v\npush.d 0\nconv.d.v\n"
                                                                 "call.i draw_rectangle_colour 9\npopz.v\n");
    const int step = program.Add("gml_Object_oProbe_Step_0", R"(
        push.s "room "
        conv.s.v
        call.i window_views_mouse_get_x 0
        call.i string 1
        add.v.v
        push.s " "
        conv.s.v
        add.v.v
        call.i window_views_mouse_get_y 0
        call.i string 1
        add.v.v
        call.i show_debug_message 1
        popz.v
    )");
    GameDataBuilder builder;
    builder.Header({.name = "FullScreen", .windowWidth = kRoomWidth, .windowHeight = kRoomHeight, .flags = 0x1})
        .Objects({ObjectDef{.name = "oProbe", .events = {{kEventDraw, 0, draw}, {kEventStep, 0, step}}}})
        .Rooms({RoomDef{.name = "rProbe",
                        .width = kRoomWidth,
                        .height = kRoomHeight,
                        .speed = 60,
                        .colour = 0x0000FF,
                        .instances = {RoomInstanceDef{}}}});
    return program.WriteTo(builder).Build();
}

std::vector<uint32_t> ExpectedPicture() {
    std::vector<uint32_t> picture(static_cast<size_t>(kRoomWidth) * kRoomHeight, kRed);
    for (int y = 0; y < kRoomHeight / 2; ++y)
        for (int x = 0; x < kRoomWidth / 2; ++x) picture[static_cast<size_t>(y) * kRoomWidth + x] = kBlue;
    return picture;
}

// Waits up to 20 s for the program to print the line.
bool AwaitLine(const FirstFrameRun& run, const std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (("\n" + run.Output()).find("\n" + line + "\n") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

struct WindowCase {
    const char* name;
    bool windowManager;
    int windowWidth, windowHeight; // the client area the window system gives
};
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class FullScreenWindow : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        if (!RunnerAvailable()) GTEST_SKIP() << "TARN_RUNNER names the runner";
        display_ = std::make_unique<XDisplay>(1280, 720);
        if (!display_->Ready()) GTEST_SKIP() << display_->Problem();
        if (GetParam().windowManager) { ASSERT_TRUE(display_->StartWindowManager()) << display_->Problem(); }
    }
    std::unique_ptr<XDisplay> display_;
    TempFolder folder_;
};

TEST_P(FullScreenWindow, ShowsTheWholeRoomAndMapsThePointerThroughTheWindowsRealSize) {
    const WindowCase& c = GetParam();
    const std::vector<uint8_t> data = ProbeGame();
    const std::string game = folder_.Write("game.win", std::string(data.begin(), data.end()));
    FirstFrameRun run(*display_, std::getenv("TARN_RUNNER"), {"-game", game}, folder_);
    ASSERT_TRUE(run.Shown()) << run.Output();
    const ScreenArea area = run.Area();
    EXPECT_EQ(area.width, c.windowWidth);
    EXPECT_EQ(area.height, c.windowHeight);
    const double share =
        DifferingShare(run.Pixels(), area.width, area.height, ExpectedPicture(), kRoomWidth, kRoomHeight, 48);
    EXPECT_LT(share, 0.01) << run.Output().substr(0, 2000) << "\nthe frame is in " << KeepFrame(std::string("fullscreen_") + c.name, run.Pixels(),
                                                              area.width, area.height);
    run.Continue();
    display_->MovePointer(area.x + area.width / 2, area.y + area.height / 2);
    EXPECT_TRUE(AwaitLine(run, "room 480 270")) << run.Output().substr(0, 2000);
    display_->MovePointer(area.x + area.width * 3 / 4, area.y + area.height * 3 / 4);
    EXPECT_TRUE(AwaitLine(run, "room 720 405")) << run.Output().substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullScreenWindow,
                         ::testing::Values(WindowCase{"NoWindowManager", false, 960, 540},
                                           WindowCase{"WindowManager", true, 1280, 720}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

} // namespace
