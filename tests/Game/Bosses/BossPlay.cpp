/*
 * Runs frames with the player re-placed from the boss's current position, checks a dropped notice,
 * and turns paired view readings into offsets.
 */
#include "Game/Bosses/BossPlay.h"

#include <gtest/gtest.h>

namespace tarn::test {

using namespace game;

void FramesBesideBoss(Play& play, Inst boss, double dx, double dy, int n) {
    for (int i = 0; i < n; ++i)
        FramesHoldingPlayer(play, 1, boss[x].AsReal().raw() + dx, boss[y].AsReal().raw() + dy);
}

void ExpectOneNoticeDropped(const Play& play, ObjectId notice) {
    const std::vector<Inst> notices = play.All(notice);
    // A failed count returns from this helper only; the calling test runs on.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0][xstart], 480);
    EXPECT_EQ(notices[0][ystart], -128);
}

void BossViewMoves::Seen(const std::string& name) {
    const double vx = global[view_xview][0].AsReal().raw();
    const double vy = global[view_yview][0].AsReal().raw();
    if (name == bossStep) {
        beforeX = vx;
        beforeY = vy;
    } else {
        // Any other name closes the pair: x 100 before, 97 now gives -3.
        moves.emplace_back(vx - beforeX, vy - beforeY);
    }
}

} // namespace tarn::test
