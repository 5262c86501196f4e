// The screen controllers put the picture in the window in their Post-Draw: the application surface
// stretched over the whole client area, after the room's draw and before the Draw GUI events, at the
// draw alpha in force. In a 5:4 window the title and a level fill it with no bars.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Game/ScreenAndAmbience/Screen.h"
#include "Game/support/CodeWatch.h"
#include "Game/support/StartUp.h"
#include "Game/support/StillClouds.h"
#include "support/GoldenFrame.h"

namespace {
using namespace game;
using tarn::test::CodeWatch;
using tarn::test::DrawRecord;
using tarn::test::Play;
using tarn::test::StartUpGlobals;

// The controller's stretches of the application surface in the frames run since the last look.
std::vector<DrawRecord> Stretches(Play& play) {
    std::vector<DrawRecord> draws = play.DrawsOf("draw_surface_stretched");
    play.ForgetCalls();
    return draws;
}

TEST(PostDraw, TheSurfaceIsStretchedOverTheWholeAreaAtTheAlphaInForce) {
    struct Case {
        RoomId room;
        double width, height; // the rectangle drawn into
    };
    for (const Case& c : {Case{rm::room_level1, 1366, 768}, Case{rm::room_credits, 1366, 768},
                          Case{rm::room_title, 1366, 768}}) {
        Play play({.room = c.room, .window = {{1366, 768}}, .setUp = StartUpGlobals()});
        play.Frames(1);
        play.ForgetCalls();
        play.As(Inst(), [] { fn::draw_set_alpha(0.5); });
        play.Frames(1);
        const std::vector<DrawRecord> draws = Stretches(play);
        ASSERT_EQ(draws.size(), 1u) << c.room.index;
        const std::vector<Value>& args = draws[0].call.args;
        EXPECT_EQ(args[0], EvalAs(play, Inst(), [] { return Value(global[application_surface]); }));
        EXPECT_EQ(args[1], 0);
        EXPECT_EQ(args[2], 0);
        EXPECT_EQ(args[3], c.width) << c.room.index;
        EXPECT_EQ(args[4], c.height) << c.room.index;
        EXPECT_FLOAT_EQ(draws[0].alpha, 127.0f / 255) << "nothing in the event sets the alpha";
        play.WindowSize(0, 0);
        play.Frames(1);
        const std::vector<DrawRecord> minimised = Stretches(play);
        ASSERT_EQ(minimised.size(), 1u);
        EXPECT_EQ(minimised[0].call.args[3], 1) << "a minimised window's area of 1 x 1";
        EXPECT_EQ(minimised[0].call.args[4], 1);
    }
}

TEST(PostDraw, ItComesAfterTheRoomsDrawAndBeforeTheDrawGuiEvents) {
    std::vector<std::string> order;
    const CodeWatch watch({"tsl_Object_oPlayer_Draw_0", "tsl_Object_oScreenResize_Draw_77",
                           "tsl_Object_oScreenResize_Draw_64"},
                          [&](const char* name, CInstance*) { order.emplace_back(name); });
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    order.clear();
    play.Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"tsl_Object_oPlayer_Draw_0", "tsl_Object_oScreenResize_Draw_77",
                                               "tsl_Object_oScreenResize_Draw_64", "tsl_Object_oPlayer_Draw_0",
                                               "tsl_Object_oScreenResize_Draw_77",
                                               "tsl_Object_oScreenResize_Draw_64"}));
}

// The frame of the room now, in the 1280 x 1024 window.
std::vector<uint32_t> FrameNow(Play& play) {
    play.Frames(12); // the device takes the window's new size some frames after it changed
    int width = 0, height = 0;
    std::vector<uint32_t> frame = play.Screenshot(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 1024);
    return frame;
}

void ExpectFillsTheWindow(Play& play, const std::string& golden) {
    const std::vector<uint32_t> frame = FrameNow(play);
    if (frame.size() == 1280u * 1024) tarn::test::ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, golden, 1280, 1024, frame);
}

// The pixels where the first picture is opaque that differ by more than 1 in a channel (where it is
// not, the controller's blended draw and the runner's plain copy differ by design).
int OpaqueDifferences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int differ = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] >> 24 != 0xFF) continue;
        for (const int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 1) {
                ++differ;
                break;
            }
    }
    return differ;
}

// One Play with pixels for both rooms (each such Play takes seconds to start). The view is 960 x 768:
// the level shows more of itself above and below; the title, 540 high, shows the room's outside
// below it (nothing is drawn there).
TEST(PostDraw, TheTitleAndALevelFillAFiveByFourWindow) {
    Play play({.room = rm::room_title, .pixels = true, .window = {{1280, 1024}}, .setUp = StartUpGlobals()});
    tarn::test::HoldCloudsAsPlaced(play);
    ExpectFillsTheWindow(play, "screen_title_1280x1024");
    play.Goto(rm::room_level0);
    tarn::test::HoldTheLevelStill(play);
    ExpectFillsTheWindow(play, "screen_level0_1280x1024");
    // The controller's own picture, without the runner's copy, is the same wherever it is opaque:
    // the surface stretched over the whole window at one unit per pixel. (The level is held still:
    // every instance but the controller is put aside.)
    const Inst controller = play.First(obj::oScreenResize);
    play.As(controller, [] { fn::instance_deactivate_all(true); });
    const std::vector<uint32_t> withCopy = FrameNow(play);
    play.As(Inst(), [] { fn::application_surface_draw_enable(false); });
    EXPECT_EQ(OpaqueDifferences(withCopy, FrameNow(play)), 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
