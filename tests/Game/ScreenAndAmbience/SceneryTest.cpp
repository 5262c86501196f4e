// The light and scenery objects on the real game.win: the sun rays gone without detalhes and riding
// the view with it, the clouds' looks and drift within their ranges and their turn at the room's
// ends, the lamps' glow within 2 % over 10,000 steps, the dust following the player, the torches.
#include <gtest/gtest.h>

#include <map>

#include "Game/ScreenAndAmbience/AmbienceSupport.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::PlaceView;
using tarn::test::Play;
using tarn::test::Read;

TEST(Scenery, SunRaysGoWithoutDetailsAndRideTheViewWithThem) {
    struct Case {
        RoomId room;
        ObjectId rays;
        bool followsY;
    };
    for (const Case& c : {Case{rm::room_level1, obj::oRaiosDeSol, true},
                          Case{rm::modeloTerceiroMundo, obj::oRaiosDeSolAgua, false}}) {
        for (const bool details : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.rays.index << " details " << details);
            Play play(AmbienceRun(c.room, {.details = details}));
            play.Frames(1);
            ASSERT_EQ(play.Count(c.rays), details ? 1 : 0);
            if (!details) continue;
            const Inst rays = play.First(c.rays);
            const Value placedY = Read(play, rays, y);
            EXPECT_NEAR(Read(play, rays, image_speed).AsReal().raw(), 0.3, 1e-6);
            PlaceView(play, 700, 120);
            play.Frames(1);
            EXPECT_EQ(Read(play, rays, x), 700);
            EXPECT_EQ(Read(play, rays, y), c.followsY ? Value(120) : placedY);
        }
    }
}

// Clouds made over and over (each Create seeds from the clock): sizes 0.50 to 1.00 in hundredths,
// also their alpha; mirrored unless lado is 2; frame 0 twice as often as frame 1 (a draw of 2 wraps);
// a drift of -0.5, -0.25, 0.25 or 0.5 with 0.25 twice as often.
TEST(Scenery, CloudsLooksAndDriftsStayWithinTheirRanges) {
    Play play(AmbienceRun(rm::room_level1));
    std::map<int, int> frames;
    std::map<double, int> drifts;
    constexpr int kClouds = 600;
    for (int i = 0; i < kClouds; ++i) {
        const Inst cloud = play.Create(obj::oNuvens, 100 + i, 100);
        const Real size = Read(play, cloud, tamanho).AsReal();
        ASSERT_TRUE(size >= 0.5 && size <= 1.0);
        ASSERT_TRUE(size * 100 == fn::round(size * 100).AsReal());
        ASSERT_NEAR(Read(play, cloud, image_alpha).AsReal().raw(), size.raw(), 1e-6);
        const bool mirrored = Read(play, cloud, lado).AsReal() <= 1;
        ASSERT_NEAR(Read(play, cloud, image_xscale).AsReal().raw(), mirrored ? -size.raw() : size.raw(),
                    1e-6);
        ASSERT_NEAR(Read(play, cloud, image_yscale).AsReal().raw(), size.raw(), 1e-6);
        ++frames[Trunc(Read(play, cloud, image_index)) % 2];
        ++drifts[Read(play, cloud, hspeed).AsReal().raw()];
    }
    EXPECT_NEAR(frames[0], kClouds * 2 / 3.0, kClouds * 0.08);
    ASSERT_EQ(drifts.size(), 4u);
    EXPECT_NEAR(drifts[0.25], kClouds * 0.4, kClouds * 0.08);
    for (const double d : {-0.5, -0.25, 0.5})
        EXPECT_NEAR(drifts[d], kClouds * 0.2, kClouds * 0.08) << d;
}

// A cloud that drifts past either end turns back into the room; one outside that drifts inward
// turns every step and stays where it is.
TEST(Scenery, CloudsTurnAtTheRoomsEnds) {
    struct Case {
        double x, speed;
        bool staysOutside;
    };
    for (const Case& c :
         {Case{13999, 0.5, false}, Case{1, -0.5, false}, Case{14010, -0.5, true}, Case{-10, 0.25, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.speed);
        Play play(AmbienceRun(rm::room_level1));
        const Inst cloud = play.Create(obj::oNuvens, c.x, 100);
        play.As(cloud, [&] { cloud[hspeed] = c.speed; });
        play.Frames(200);
        const Real at = Read(play, cloud, x).AsReal();
        if (c.staysOutside) {
            EXPECT_NEAR(at.raw(), c.x, 1) << "it turns every step and stays";
        } else {
            EXPECT_TRUE(at >= 0 && at <= 14000) << at.raw();
            EXPECT_EQ(Read(play, cloud, hspeed), -c.speed) << "on its way back";
        }
    }
}

// Each post's Step as the runner runs it, 10,000 times: the glow reaches both bounds and never
// passes them.
TEST(Scenery, TheLampsGlowStaysWithinTwoPerCent) {
    Play play(AmbienceRun(rm::room_level9));
    for (const ObjectId posts : {obj::oPoste, obj::oPoste2}) {
        SCOPED_TRACE(posts.index);
        const Inst post = play.Create(posts, 100, 100);
        EXPECT_EQ(Read(play, post, glowSize), 1);
        EXPECT_EQ(Read(play, post, image_speed), posts == obj::oPoste2 ? 0.5 : 1);
        bool low = false, high = false;
        play.As(post, [&] {
            for (int step = 0; step < 10000; ++step) {
                ScriptValue result = MakeUndefined();
                if (posts == obj::oPoste)
                    compiled::tsl_Object_oPoste_Step_0(post.Raw(), post.Raw(), result, 0, nullptr);
                else
                    compiled::tsl_Object_oPoste2_Step_0(post.Raw(), post.Raw(), result, 0, nullptr);
                const Real glow = post[glowSize].AsReal();
                ASSERT_TRUE(glow >= 0.98 && glow <= 1.02) << glow.raw();
                low = low || glow == 0.98;
                high = high || glow == 1.02;
            }
        });
        EXPECT_TRUE(low && high) << "the jitter reaches both bounds and stops there";
    }
}

TEST(Scenery, DustFollowsThePlayerSidewaysAndGoesAfterItsTwentyFrames) {
    for (const bool withPlayer : {true, false}) {
        SCOPED_TRACE(withPlayer);
        Play play(AmbienceRun(rm::room_level1));
        if (!withPlayer)
            play.As(Inst(), [] {
                for ([[maybe_unused]] Inst p : With(obj::oPlayer))
                    fn::instance_destroy();
            });
        play.Frames(1);
        const Inst dust = play.Create(obj::oPoeira, 50, 60);
        const Inst player = play.First(obj::oPlayer);
        if (player) play.As(player, [&] { player[x] = 321; });
        play.Frames(1);
        EXPECT_EQ(Read(play, dust, x), withPlayer ? 321 : 50);
        EXPECT_EQ(Read(play, dust, y), 60);
        // (the player makes puffs of its own as it lands: this one is followed by its id, taken
        // while it lives: the handle is not read once the puff may be gone)
        const int dustId = dust.Id();
        const auto alive = [&] {
            bool exists = false;
            play.As(Inst(), [&] { exists = bool(fn::instance_exists(dustId)); });
            return exists;
        };
        play.Frames(18);
        EXPECT_TRUE(alive());
        play.Frames(1);
        EXPECT_FALSE(alive()) << "gone as its 20 frames wrap";
    }
}

TEST(Scenery, TorchesStartAtARandomFrame) {
    Play play(AmbienceRun(rm::room_map1));
    const std::vector<Inst> torches = play.All(obj::oTocha);
    ASSERT_EQ(torches.size(), 11u);
    for (const Inst torch : torches) {
        const Real frame = Read(play, torch, image_index).AsReal();
        EXPECT_TRUE(frame >= 0 && frame <= 29 && frame == Trunc(frame));
        EXPECT_EQ(Read(play, torch, image_speed), 0.5);
    }
}
} // namespace
