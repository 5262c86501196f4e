// The older transition effects on the real game.win, created as nothing in the game creates them:
// the white fade, and the sweep of animated squares that changes the room behind them.
#include <gtest/gtest.h>

#include <set>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::Global;
using tarn::test::Play;

Play PlayFromTitleTo(RoomId destination) {
    return Play({.room = rm::room_title, .setUp = [destination] {
                     tarn::test::RoomMusicUnderWay(snd::xMusic);
                     global[smoothCam] = 1;
                     global[targetRoom] = destination;
                     global[controles] = 0;
                 }});
}

// The frame of the first room_goto from now on, within `frames`; the calls are forgotten.
int FrameOfRoomChange(Play& play, int frames, const std::function<bool()>& stop = {}) {
    int change = 0;
    for (int i = 0; i < frames && !(stop && stop()); ++i) {
        play.ForgetCalls();
        play.Frames(1);
        if (change == 0 && !play.CallsOf("room_goto").empty()) change = play.FrameCount();
    }
    return change;
}

// Whitens over view 0 in 20 Draw events, changes the room at the first full white, clears in 20
// more and hands control back.
TEST(OlderTransitions, TheWhiteFadeChangesOnItsTwentiethDrawAndEndsTwentyLater) {
    Play play = PlayFromTitleTo(rm::room_map1);
    play.As(Inst(), [] { global[auxCheckpoint] = 1; });
    play.Create(obj::oTransicaoANTIGA, 100, 100);
    EXPECT_EQ(Global(play, auxCheckpoint), 0);
    play.Frames(10);
    const auto rectangles = play.DrawsOf("draw_rectangle");
    ASSERT_EQ(rectangles.size(), 10u);
    EXPECT_EQ(rectangles.back().call.args, (std::vector<Value>{0, 0, 960, 540, false}));
    EXPECT_EQ(rectangles.back().colour, 16777215u);
    EXPECT_FLOAT_EQ(rectangles.back().alpha, 127 / 255.0f) << "0.5 kept as a byte";
    play.ForgetCalls();
    EXPECT_EQ(FrameOfRoomChange(play, 10), 20);
    EXPECT_EQ(play.Room(), rm::room_map1.index);
    EXPECT_TRUE(play.Deactivated().empty()) << "nothing is deactivated";
    play.Frames(19);
    EXPECT_EQ(play.Count(obj::oTransicaoANTIGA), 1);
    EXPECT_EQ(Global(play, controles), 0);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oTransicaoANTIGA), 0);
    EXPECT_EQ(Global(play, controles), 1);
    EXPECT_EQ(Global(play, auxCheckpoint), 1);
}

// A 960 x 540 view at (0, 0): one column of 9 squares a step, 16 columns, the change requested on
// the 47th step, the sweep gone in that step; the squares live on in the new room, each gone on its
// 131st step after the one that made it (forward, a wait, a step back that lands past the last frame
// again, a second wait, backward). The frame of the change runs no Step event after the sweep's, so
// a square made in frame c goes in frame c + 132.
TEST(OlderTransitions, TheSweepCoversTheScreenAndItsSquaresFinishInTheNewRoom) {
    Play play = PlayFromTitleTo(rm::room_map1);
    play.Create(obj::oTransicaoQUAD, 0, 0);
    play.Frames(16);
    const std::vector<Inst> squares = play.All(obj::oObjetoTransicao);
    ASSERT_EQ(squares.size(), 16u * 9u);
    std::set<std::pair<int, int>> places;
    for (const Inst square : squares) places.insert({Trunc(square[xx]), Trunc(square[yy])});
    EXPECT_EQ(places.size(), squares.size());
    EXPECT_EQ(places.begin()->first, 0);
    EXPECT_EQ(places.rbegin()->first, 960);
    EXPECT_EQ(places.begin()->second, 0);
    EXPECT_EQ(std::prev(places.end())->second, 512);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oObjetoTransicao), 16 * 9) << "no column past the last";
    EXPECT_EQ(FrameOfRoomChange(play, 30), 47);
    EXPECT_EQ(play.Count(obj::oTransicaoQUAD), 0);
    EXPECT_EQ(play.Room(), rm::room_map1.index);
    EXPECT_EQ(play.Count(obj::oObjetoTransicao), 16 * 9);
    for (int column = 1; column <= 16; ++column) {
        play.Frames(column + 131 - play.FrameCount());
        EXPECT_EQ(play.Count(obj::oObjetoTransicao), (17 - column) * 9) << column;
        play.Frames(1);
        EXPECT_EQ(play.Count(obj::oObjetoTransicao), (16 - column) * 9) << column;
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// A square is seen only through its Draw GUI: its own drawing is invisible.
TEST(OlderTransitions, ASquareDrawsItsFrameAtItsGuiPlace) {
    Play play = PlayFromTitleTo(rm::room_map1);
    const Inst square = play.Create(obj::oObjetoTransicao, 0, 0);
    EXPECT_EQ(square[image_alpha], 0);
    EXPECT_EQ(square[image_speed], double(0.45f)) << "kept in single precision";
    play.As(Inst(), [&] {
        square[xx] = 128;
        square[yy] = 64;
    });
    play.Frames(3);
    const auto sprites = play.DrawsOf("draw_sprite");
    ASSERT_FALSE(sprites.empty());
    EXPECT_EQ(sprites.back().call.args.at(0), spr::sEfeitoTransicao);
    EXPECT_EQ(sprites.back().call.args.at(1), square[image_index].Get());
    EXPECT_EQ(sprites.back().call.args.at(2), 128);
    EXPECT_EQ(sprites.back().call.args.at(3), 64);
}

// A view scrolled off to the right gives fewer (or no) columns: at x 1000 the width is -0.625, so
// the first step still makes one column and the change comes when the counter reaches 30; past
// x 2880 the width is below -30, no square is made and the change comes on the first step.
TEST(OlderTransitions, AScrolledViewNarrowsTheSweep) {
    struct Case {
        int viewX;
        int squares;
        int changeStep;
    };
    for (const Case c : {Case{1000, 9, 31}, Case{3000, 0, 1}}) {
        SCOPED_TRACE(c.viewX);
        Play play = PlayFromTitleTo(rm::room_map1);
        play.As(Inst(), [&] { global[view_xview][0] = c.viewX; });
        const Inst sweep = play.Create(obj::oTransicaoQUAD, 0, 0);
        EXPECT_EQ(sweep[width], (960.0 - c.viewX) / 64);
        play.Frames(1);
        EXPECT_EQ(play.Count(obj::oObjetoTransicao), c.squares);
        play.ForgetCalls();
        EXPECT_EQ(c.changeStep == 1 ? 1 : FrameOfRoomChange(play, 40), c.changeStep);
        EXPECT_EQ(play.Room(), rm::room_map1.index);
    }
}
} // namespace
