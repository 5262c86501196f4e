// The level camera on the screen controller of room_level1 (14000 x 768, a 960 x 540 view): put on
// the player at the room's start, gliding a tenth of the way each End Step to whole pixels inside
// the room, shaking while camShake lasts, and still without a target or with following off.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "Game/PlayerAndLevel/Camera.h"
#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/EvalAs.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

struct View {
    double centreX, centreY, viewX, viewY;
};

View ReadView(Play& play, Inst controller) {
    View v{};
    play.As(controller, [&] {
        v = {Number(controller[x]), Number(controller[y]), Number(global[view_xview][0]),
             Number(global[view_yview][0])};
    });
    return v;
}

// One following End Step from `from` towards the target, as the camera takes it.
double Followed(double from, double target, double low, double high) {
    return std::min(high, std::max(std::nearbyint(from + 0.1 * (target - from)), low));
}

Play Level1() {
    return Play({.room = rm::room_level1, .setUp = StartUpGlobals()});
}

TEST(SmoothCamera, TheRoomStartsWithTheViewOnThePlayerInsideTheRoom) {
    Play play = Level1();
    const Inst c = play.First(obj::oScreenResize);
    const View v = ReadView(play, c);
    EXPECT_EQ(v.centreX, 480) << "the player at x 112, near the left edge";
    EXPECT_EQ(v.centreY, 448);
    EXPECT_EQ(v.viewX, 0);
    EXPECT_EQ(v.viewY, 178);
    play.As(c, [&] {
        EXPECT_EQ(global[view_object][0], noone);
        EXPECT_EQ(c[camWidth], 960);
        EXPECT_EQ(c[camHeight], 540);
        EXPECT_EQ(c[maxShake], 30);
        EXPECT_EQ(c[camFollow], 1);
        EXPECT_EQ(c[camShake], 0);
    });
}

// One update from a centre towards a player: a tenth of the way, rounded halves to even, then kept
// to 480..13520 and 270..498.
TEST(SmoothCamera, EachUpdateTakesATenthOfTheWayToAWholePixelInsideTheRoom) {
    Play play = Level1();
    const Inst c = play.First(obj::oScreenResize);
    const struct {
        double centreX, centreY, targetX, targetY, wantX, wantY;
    } cases[] = {
        {1000, 400, 1004, 400, 1000, 400},   {1000, 400, 1005, 396, 1000, 400}, {1001, 400, 1006, 385, 1002, 398},
        {1000, 400, 1100, 500, 1010, 410},   {600, 300, 112, 100, 551, 280},    {490, 280, 112, 10, 480, 270},
        {13515, 490, 13990, 760, 13520, 498},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.centreX << ", " << k.targetX);
        PutPlayer(play, k.targetX, k.targetY);
        play.As(c, [&] {
            c[x] = k.centreX;
            c[y] = k.centreY;
            EXPECT_EQ(smooth_cam(), 0);
        });
        const View v = ReadView(play, c);
        EXPECT_EQ(v.centreX, k.wantX);
        EXPECT_EQ(v.centreY, k.wantY);
        EXPECT_EQ(v.viewX, k.wantX - 480);
        EXPECT_EQ(v.viewY, k.wantY - 270);
    }
}

TEST(SmoothCamera, TheViewGlidesAfterThePlayerFrameByFrame) {
    Play play = Level1();
    ClearLevelForThePlayer(play);
    const Inst c = play.First(obj::oScreenResize);
    const Inst player = play.First(obj::oPlayer);
    play.Hold(VK_RIGHT);
    View before = ReadView(play, c);
    bool moved = false;
    for (int frame = 0; frame < 150; ++frame) {
        play.Frames(1);
        const View v = ReadView(play, c);
        EXPECT_EQ(v.centreX, Followed(before.centreX, Number(player[x]), 480, 13520)) << frame;
        EXPECT_EQ(v.centreY, Followed(before.centreY, Number(player[y]), 270, 498)) << frame;
        EXPECT_EQ(v.viewX, v.centreX - 480);
        moved = moved || v.centreX > 480;
        before = v;
    }
    EXPECT_TRUE(moved) << "the player walked past the middle of the first screen";
    EXPECT_LT(before.centreX, Number(player[x])) << "the camera trails the walking player";
}

// A blow sets camShake to 30: the view leaves the centre by at most the amplitude of each update,
// the centre stays, the amplitude shrinks by a tenth, and from the 40th update the view is still.
TEST(SmoothCamera, AShakeMovesTheViewOnlyAndDiesAwayInFortyUpdates) {
    Play play = Level1();
    const Inst c = play.First(obj::oScreenResize);
    const View start = ReadView(play, c);
    play.As(c, [&] { c[camShake] = c[maxShake]; });
    double amplitude = 30;
    int shaken = 0;
    for (int update = 1; update <= 45; ++update) {
        SCOPED_TRACE(update);
        double left = 0;
        play.As(c, [&] {
            smooth_cam();
            left = Number(c[camShake]);
        });
        const View v = ReadView(play, c);
        EXPECT_EQ(v.centreX, start.centreX);
        EXPECT_EQ(v.centreY, start.centreY);
        const double dx = v.viewX - (v.centreX - 480), dy = v.viewY - (v.centreY - 270);
        // The sum of the two draws lies within the amplitude; rounded, by at most half a pixel more.
        EXPECT_LE(std::abs(dx), amplitude + 0.5);
        EXPECT_LE(std::abs(dy), amplitude + 0.5);
        if (update >= 40) {
            EXPECT_EQ(dx, 0);
            EXPECT_EQ(dy, 0);
        }
        shaken += dx != 0 || dy != 0;
        amplitude *= 0.9;
        EXPECT_NEAR(left, amplitude, 1e-9);
    }
    EXPECT_GT(shaken, 10) << "the view did shake";
}

// Nothing to follow (the player gone), or following off in a level (nothing pans there): the
// view, the centre and the shake stay as they are, whatever the pan controls do.
TEST(SmoothCamera, WithoutATargetOrWithFollowingOffInALevelTheViewStaysStill) {
    for (const bool playerGone : {true, false}) {
        SCOPED_TRACE(playerGone ? "no player" : "following off");
        Play play = Level1();
        const Inst c = play.First(obj::oScreenResize);
        play.As(c, [&] {
            c[x] = 2000;
            global[view_xview][0] = 1520;
            c[camShake] = 30;
            if (!playerGone) c[camFollow] = 0;
        });
        if (playerGone) play.As(play.First(obj::oPlayer), [] { fn::instance_destroy(); });
        const int pad = play.ConnectPad();
        play.PadButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
        play.MouseTo(500, 300);
        play.MouseButton(1, true);
        play.Frames(2);
        play.MouseTo(300, 300);
        play.Frames(2);
        const View v = ReadView(play, c);
        EXPECT_EQ(v.centreX, 2000);
        EXPECT_EQ(v.viewX, 1520);
        EXPECT_EQ(EvalAs(play, c, [&] { return Value(c[camShake]); }), 30);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
        play.DisconnectPad(pad);
    }
}

TEST(SmoothCamera, RoundNumberTakesTheNearestMultipleHalvesToEven) {
    Play play = Level1();
    const struct {
        double value, step, want;
    } cases[] = {{17, 5, 15}, {12.5, 5, 10}, {17.5, 5, 20}, {-7.5, 5, -10}, {0.26, 0.5, 0.5}};
    for (const auto& k : cases)
        EXPECT_EQ(Eval(play, [&] { return round_number(k.value, k.step); }), k.want) << k.value << " by " << k.step;
}

} // namespace
} // namespace tarn::test
