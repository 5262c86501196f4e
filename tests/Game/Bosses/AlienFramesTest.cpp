// The alien's fight as drawn on the real game.win (a run with pixels takes seconds to start): the
// saucer over its three platforms with its ray down to the floor, kept for a person to look at
// (TARN_FRAMES), and the ray seen where it stands.
#include <gtest/gtest.h>

#include "Game/Bosses/AlienPlay.h"
#include "Game/support/EvalAs.h"
#include "Game/support/FrameCompare.h"

namespace tarn::test {
namespace {
using namespace game;

// Held still on its way down at (300, 300), the player on the floor at 700: the beam runs from the
// saucer's underside (y 348) to the floor (544), no wider than its 40-pixel mask; nothing else of
// the picture changes with it.
TEST(AlienFrames, TheRayIsSeenFromTheSaucerDownToTheFloor) {
    AlienArena arena({.pixels = true, .attacks = false, .heightCycle = false});
    Play& play = arena.play;
    const Inst alien = arena.alien;
    alien[x] = 300;
    alien[y] = 300;
    alien[sobe] = 0;
    alien[image_speed] = 0;
    alien[proximoAtaque] = 1;
    alien[b::alarm][1] = 1;
    arena.HoldPlayerSafe(61, 700, kOnFloor);
    ASSERT_EQ(play.Count(obj::oRaioEnergia), 1);
    const Inst ray = play.First(obj::oRaioEnergia);
    ray[b::alarm][0] = -1;
    play.As(Inst(), [] {
        for (const ObjectId still : {obj::oRaioEnergia, obj::oMiraRaio, obj::oPlayer, obj::oMoeda})
            for (Inst s : With(still))
                s[image_speed] = 0;
    });
    const int viewX = Trunc(EvalAs(play, Inst(), [] { return global[view_xview][0].Get(); }));
    const int viewY = Trunc(EvalAs(play, Inst(), [] { return global[view_yview][0].Get(); }));
    int width = 0, height = 0;
    play.Frames(1);
    const std::vector<uint32_t> withRay = play.Screenshot(width, height);
    ray[visible] = 0;
    const std::vector<uint32_t> without = play.Screenshot(width, height);
    KeepFrame(withRay, width, height, "alien-ray");
    const Difference beam = Compare(withRay, without, width, Window{0, 0, width - 1, height - 1});
    ASSERT_GT(beam.count, 1000);
    EXPECT_GE(beam.left, 300 - 20 - viewX);
    EXPECT_LE(beam.right, 300 + 20 - viewX);
    EXPECT_LE(beam.top, 348 - viewY + 1);
    EXPECT_GE(beam.bottom, Trunc(kFloorTop) - viewY - 2);
    EXPECT_LE(beam.bottom, Trunc(kFloorTop) - viewY);
}

} // namespace
} // namespace tarn::test
