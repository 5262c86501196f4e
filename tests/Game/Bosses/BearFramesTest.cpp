// The bear as drawn in room_level10 at 960 x 540: it and its two hanging paws show where they stand,
// a paw that has struck shows on the floor with its waves beside it, and once beaten the bear shows
// its damage picture. The frames are kept for a
// person to look at (TARN_FRAMES).
#include <gtest/gtest.h>

#include "Game/Bosses/BearPlay.h"
#include "Game/support/FrameCompare.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr double kPlayerX = 120;

std::vector<uint32_t> Shot(Play& play, const char* name) {
    int width = 0, height = 0;
    std::vector<uint32_t> frame = play.Screenshot(width, height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 540);
    KeepFrame(frame, width, height, name);
    return frame;
}

// A box of the room (its left, top, right and bottom) on the screen of view 0.
Window OnScreen(Play& play, double left, double top, double right, double bottom) {
    double viewX = 0, viewY = 0;
    play.As(Inst(), [&] {
        viewX = global[view_xview][0].AsReal().raw();
        viewY = global[view_yview][0].AsReal().raw();
    });
    return {static_cast<int>(left - viewX), static_cast<int>(top - viewY), static_cast<int>(right - viewX),
            static_cast<int>(bottom - viewY)};
}

TEST(BearFrames, TheBearAndItsPawsShowWhereTheyStand) {
    PlayOptions options = EnemyLevel(rm::room_level10, [] {
        global[lives] = 5;
        global[maxHearts] = 5;
    });
    options.pixels = true;
    Play play(options);
    RemoveEnemies(play);
    FramesHoldingPlayer(play, 30, kPlayerX, kOnTheFloorY);
    const std::vector<uint32_t> before = Shot(play, "bear-none");
    const Inst bear = play.Create(obj::oInimigoBoss4, kBearX, kFloorTop);
    FramesHoldingPlayer(play, 30, kPlayerX, kOnTheFloorY);
    const std::vector<uint32_t> standing = Shot(play, "bear-standing");
    const Window body = OnScreen(play, kBearX - 80, kFloorTop - 160, kBearX + 79, kFloorTop - 1);
    const Window leftPaw =
        OnScreen(play, kBearX - 192 - 64, kHangingY - 96, kBearX - 192 + 63, kHangingY - 1);
    const Window rightPaw =
        OnScreen(play, kBearX + 192 - 64, kHangingY - 96, kBearX + 192 + 63, kHangingY - 1);
    for (const Window& w : {body, leftPaw, rightPaw}) {
        const Difference d = Compare(before, standing, 960, w);
        EXPECT_GT(d.count, (w.right - w.left) * (w.bottom - w.top) / 4) << w.left << ", " << w.top;
    }
    FramesHoldingPlayer(play, 180, kPlayerX, kOnTheFloorY);
    const Inst paw = play.First(obj::oPataEsquerda);
    ASSERT_EQ(paw[y], kFloorTop) << "the left paw rests on the floor";
    const std::vector<uint32_t> struck = Shot(play, "bear-paw-down");
    const double pawX = paw[x].AsReal().raw();
    const Window down = OnScreen(play, pawX - 64, kFloorTop - 96, pawX + 63, kFloorTop - 1);
    EXPECT_GT(Compare(before, struck, 960, down).count, 128 * 96 / 4);
    EXPECT_EQ(bear[energia], 3);
    // Beaten: its damage picture in place of its standing one.
    bear[energia] = 0;
    FramesBesideBoss(play, bear, -40, -165);
    ASSERT_EQ(GlobalOf(play, ganhou), 1);
    FramesHoldingPlayer(play, 10, kPlayerX, kOnTheFloorY);
    const std::vector<uint32_t> beaten = Shot(play, "bear-beaten");
    EXPECT_GT(Compare(standing, beaten, 960, body).count, 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
