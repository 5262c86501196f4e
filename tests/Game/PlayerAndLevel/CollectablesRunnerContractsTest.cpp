// What the collectables take from the runner, each checked once on the real game: when an
// animation's end is raised, irandom's range, and how draw_text lays out its lines and
// draw_sprite places a frame at its origin in the drawing opacity. (That an instance without a
// sprite still runs its Draw event: Coin.TheTakenCoinsPointsRiseAndFade.)
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/FrameCompare.h"
#include "Game/support/LevelRoom.h"

namespace tarn::test {
namespace {
using namespace game;

// The animation advances first in a step: the frame that passes the last raises Animation End
// there, before the step's events.
TEST(CollectablesRunnerContracts, AnAnimationEndsAsItsFramePassesTheLastBeforeTheStep) {
    Play play({.room = rm::room_level0,
               .setUp = StartUpGlobals(),
               .watch = {"tsl_Object_oPegaMoeda_Other_7", "tsl_Object_oPlayer_Step_0"}});
    const Inst sparkle = play.Create(obj::oPegaMoeda, 100, 100);
    sparkle[image_index] = 28.5;
    play.Frames(2);
    EXPECT_EQ(sparkle[image_index], 29.5);
    const int passing = play.FrameCount() + 1;
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oPegaMoeda), 0);
    std::vector<std::string> order;
    for (const CodeRunRecord& run : play.Runs())
        if (run.frame == passing) order.push_back(run.name);
    EXPECT_EQ(order, (std::vector<std::string>{"tsl_Object_oPegaMoeda_Other_7", "tsl_Object_oPlayer_Step_0"}));
    for (const CodeRunRecord& run : play.Runs())
        if (run.name == "tsl_Object_oPegaMoeda_Other_7") { EXPECT_EQ(run.frame, passing); }
}

TEST(CollectablesRunnerContracts, IrandomGivesWholeNumbersFromZeroUpToItsBound) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    std::set<double> seen;
    for (int i = 0; i < 400; ++i) {
        const double n = Eval(play, [] { return fn::irandom(10); }).AsReal().raw();
        ASSERT_EQ(n, std::floor(n));
        seen.insert(n);
    }
    EXPECT_EQ(seen, (std::set<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Drawn in the player's Draw event of a plain room where nothing else moves, each picture beside
// the one without it.
TEST(CollectablesRunnerContracts, TextLinesBreakAtHashByTheAlignmentAndASpriteSitsAtItsOrigin) {
    std::function<void()> extra;
    Play play({.room = rm::room_level0,
               .pixels = true,
               .setUp = StartUpGlobals(),
               .watch = {"tsl_Object_oPlayer_Draw_0"},
               .onWatchedRun = [&](const std::string&, Inst) {
                   if (extra) extra();
               }});
    std::vector<std::string> rows(17, "#............................#");
    rows[15] = "#.@..........................#";
    rows[16] = "##############################";
    play.Goto(MakeLevelRoom(rows));
    play.First(obj::oPlayer)[image_speed] = 0;
    play.Frames(2);
    const int viewX = Trunc(Eval(play, [] { return global[view_xview][0].Get(); }));
    const int viewY = Trunc(Eval(play, [] { return global[view_yview][0].Get(); }));
    int width = 0, height = 0;
    const std::vector<uint32_t> plain = play.Screenshot(width, height);
    const Window screen{160, 0, width - 1, height - 1}; // all but the player's corner, where it idles
    const auto drawn = [&](std::function<void()> draw, const char* name) {
        extra = std::move(draw);
        const std::vector<uint32_t> frame = play.Screenshot(width, height);
        extra = nullptr;
        KeepFrame(frame, width, height, name);
        return Compare(frame, plain, width, screen);
    };
    const auto text = [&](const char* words, int halign, int valign) {
        return drawn([=] {
            fn::draw_set_font(fnt::fItens);
            fn::draw_set_colour(c_white);
            fn::draw_set_halign(halign);
            fn::draw_set_valign(valign);
            fn::draw_text(480, 200, words);
        }, words);
    };
    const double atX = 480 - viewX, atY = 200 - viewY;
    std::vector<Difference> lines;
    for (const char* words : {"Ab", "Ab#Ab", "Ab#Ab#Ab"}) {
        SCOPED_TRACE(words);
        lines.push_back(text(words, fa_center, fa_middle));
        const Difference& d = lines.back();
        ASSERT_GT(d.count, 20);
        EXPECT_NEAR((d.left + d.right) / 2.0, atX, 3);
        EXPECT_NEAR((d.top + d.bottom) / 2.0, atY, 4);
    }
    const int oneLine = lines[1].bottom - lines[0].bottom;
    EXPECT_GT(oneLine, (lines[0].bottom - lines[0].top) / 2) << "a line apart";
    EXPECT_NEAR(lines[2].bottom - lines[1].bottom, oneLine, 2);
    const Difference leftTop = text("Ab", fa_left, fa_top), rightBottom = text("Ab", fa_right, fa_bottom);
    EXPECT_NEAR(leftTop.left, atX, 3);
    EXPECT_GE(leftTop.top, atY - 1);
    EXPECT_NEAR(rightBottom.right, atX, 3);
    EXPECT_LE(rightBottom.bottom, atY + 1);

    const auto label = [&](int frame, double x, double y, double alpha) {
        return drawn([=] {
            fn::draw_set_alpha(alpha);
            fn::draw_sprite(spr::sTextPower, frame, x, y);
            fn::draw_set_alpha(1);
        }, "label");
    };
    // sTextPower: 256 by 151, its origin the middle of its bottom edge.
    const Difference at = label(0, 480, 400, 1), moved = label(0, 500, 420, 1);
    ASSERT_GT(at.count, 500);
    EXPECT_GE(at.left, 480 - 128 - viewX);
    EXPECT_LE(at.right, 480 + 127 - viewX);
    EXPECT_GE(at.top, 400 - 151 - viewY);
    EXPECT_LE(at.bottom, 400 - 1 - viewY);
    EXPECT_EQ(moved.left - at.left, 20);
    EXPECT_EQ(moved.top - at.top, 20);
    EXPECT_NE(label(1, 480, 400, 1).total, at.total) << "another frame, another picture";
    EXPECT_NEAR(label(0, 480, 400, 0.5).total / at.total, 0.5, 0.05) << "in the drawing opacity";
}

} // namespace
} // namespace tarn::test
