// What the overlay relies on of the runner, pinned on the real game.win: the room change at the end
// of the frame that asked for it, that frame not presented, the persistent instances ending the old
// room and starting the new one; alarms armed with 1 and standing at 0; the Draw GUI order by depth;
// the draw alpha kept as a byte.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"

namespace {
using namespace game;
using tarn::test::CodeRunRecord;
using tarn::test::Play;
using tarn::test::StartChange;

std::vector<int> FramesOf(const Play& play, const std::string& name) {
    std::vector<int> frames;
    for (const CodeRunRecord& run : play.Runs())
        if (run.name == name) frames.push_back(run.frame);
    return frames;
}

constexpr const char* kRoomStart = "tsl_Object_oTempo_Other_4";
constexpr const char* kRoomEnd = "tsl_Object_oTempo_Other_5";

TEST(RoomChangeRunner, TheRoomChangesAtTheEndOfItsFrameWhichIsNotPresented) {
    Play play({.room = rm::room_title, .watch = {kRoomStart, kRoomEnd}});
    const int tempo = play.Create(obj::oTempo, 0, 0).Id();
    ASSERT_TRUE(StartChange(play, rm::room_map1));
    for (int frame = 1; frame <= 35; ++frame) {
        const int presented = play.Presents();
        play.Frames(1);
        SCOPED_TRACE(frame);
        EXPECT_EQ(play.Presents() - presented, frame == 34 ? 0 : 1);
        EXPECT_EQ(play.Room(), frame < 34 ? rm::room_title.index : rm::room_map1.index);
    }
    EXPECT_EQ(FramesOf(play, kRoomEnd), std::vector<int>{34});
    EXPECT_EQ(FramesOf(play, kRoomStart), std::vector<int>{34});
    for (const CodeRunRecord& run : play.Runs()) EXPECT_EQ(run.self, tempo) << run.name;
    EXPECT_EQ(play.Count(obj::oTransicao), 1) << "the overlay moved into the new room";
    EXPECT_EQ(play.First(obj::oTempo).Id(), tempo);
}

// The overlay's Alarm 0: armed with 180 at its first event it fires in frame 181 and stands at 0;
// in frame 182 it becomes -1 without firing; armed with 1 in each event in the new room it fires in
// every step after. Alarm 1, armed again with 1 inside its own event, fires in the next step.
TEST(RoomChangeRunner, AnAlarmOfOneFiresNextStepAndOneAtZeroLapsesWithoutFiring) {
    constexpr const char* kAlarm0 = "tsl_Object_oTransicao_Alarm_0";
    constexpr const char* kAlarm1 = "tsl_Object_oTransicao_Alarm_1";
    bool rearmed = false;
    Play play({.room = rm::room_title,
               .watch = {kAlarm0, kAlarm1},
               .onWatchedRun = [&](const std::string& name, Inst self) {
                   if (name != kAlarm1 || rearmed) return;
                   rearmed = true;
                   self[b::alarm][1] = 1; // b::alarm: not the C library's alarm
               }});
    ASSERT_TRUE(StartChange(play, rm::room_level1));
    play.Frames(186);
    EXPECT_EQ(FramesOf(play, kAlarm0), (std::vector<int>{181, 183, 184, 185, 186}));
    EXPECT_EQ(FramesOf(play, kAlarm1), (std::vector<int>{158, 159})) << "armed last with 120 at event 38";
}

// In the Draw GUI pass the lowest depth draws last, over the rest.
TEST(RoomChangeRunner, DrawGuiDrawsTheLowestDepthLast) {
    for (const double squareDepth : {0.0, -2000000000.0}) {
        SCOPED_TRACE(squareDepth);
        Play play({.room = rm::room_title});
        const Inst square = play.Create(obj::oObjetoTransicao, 0, 0);
        play.As(Inst(), [&] { square[depth] = squareDepth; });
        ASSERT_TRUE(StartChange(play, rm::room_map1));
        play.Frames(1);
        std::vector<std::string> order; // the overlay's and the square's in the Draw GUI pass
        for (const auto& draw : play.Draws())
            if (draw.call.object == obj::oTransicao.index || draw.call.object == obj::oObjetoTransicao.index)
                order.push_back(draw.call.name);
        const bool squareFirst = squareDepth == 0.0; // deeper than the overlay's -1410065409
        const std::vector<std::string> expected =
            squareFirst ? std::vector<std::string>{"draw_sprite", "draw_rectangle"}
                        : std::vector<std::string>{"draw_rectangle", "draw_sprite"};
        EXPECT_EQ(order, expected);
    }
}

// draw_set_alpha keeps a byte: the overlay's alpha 0.51 of its 17th event draws as 130 / 255.
TEST(RoomChangeRunner, TheDrawAlphaIsKeptAsAByte) {
    Play play({.room = rm::room_title, .setUp = [] { global[idioma] = "ingles"; }});
    ASSERT_TRUE(StartChange(play, rm::room_level1));
    play.Frames(16);
    play.ForgetCalls();
    play.Frames(1);
    const auto rectangles = play.DrawsOf("draw_rectangle");
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_FLOAT_EQ(rectangles[0].alpha, 130 / 255.0f);
    for (const auto& text : play.DrawsOf("draw_text")) EXPECT_FLOAT_EQ(text.alpha, 130 / 255.0f);
}
} // namespace
