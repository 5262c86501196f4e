// oPlayer jumping on the real game: a full jump and a cut one, the landing puff, the jump sound,
// and the jumps left in the air without and with the double jump and the low-gravity suit.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/Music.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

constexpr const char* kCut = "Soltou botão de pulo...";

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Standing on room_level0's floor (y 448.4 once the first step has settled it), the jump pressed
// and held for the frames given: the highest point reached and the frames until it stands again.
struct Jumped {
    double rise = 0;
    int frames = 0;
};
Jumped JumpFromRest(Play& play, int heldFrames) {
    const Inst player = play.First(obj::oPlayer);
    const double ground = Number(player[y]);
    play.Hold(VK_SPACE);
    Jumped jumped;
    double top = ground;
    for (int frame = 1; frame <= 120; ++frame) {
        if (frame == heldFrames + 1) play.Release(VK_SPACE);
        play.Frames(1);
        top = std::min(top, Number(player[y]));
        if (player[vsp] == 0 && player[y] == ground) {
            jumped.frames = frame;
            break;
        }
    }
    play.Release(VK_SPACE);
    jumped.rise = ground - top;
    return jumped;
}

// The player's vertical speed right after each of a few taps of the jump key, some frames apart.
std::vector<double> SpeedsAfterTaps(Play& play, int taps, int framesBetween) {
    const Inst player = play.First(obj::oPlayer);
    std::vector<double> speeds;
    for (int tap = 0; tap < taps; ++tap) {
        play.Tap(VK_SPACE);
        play.Frames(1);
        speeds.push_back(Number(player[vsp]));
        play.Frames(framesBetween - 1);
    }
    return speeds;
}

TEST(PlayerJump, AHeldJumpRises130AndLandsWithOnePuff) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "music paused" : "music playing");
        Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play);
        if (paused) { ASSERT_TRUE(PauseMusicForGood(play, snd::xFase)); }
        const Inst player = play.First(obj::oPlayer);
        play.Frames(2);
        play.ForgetCalls();
        const Jumped jumped = JumpFromRest(play, 200);
        EXPECT_NEAR(jumped.rise, 130, 0.01) << "10 + 9.6 + ... + 0.4";
        EXPECT_FLOAT_EQ(Number(player[y]), 448.4);
        EXPECT_EQ(player[jumps], 1);
        ASSERT_EQ(play.Count(obj::oPoeira), 1) << "the puff of the first step replaced";
        const Inst puff = play.First(obj::oPoeira);
        EXPECT_EQ(puff[x], player[x]);
        EXPECT_FLOAT_EQ(Number(puff[y]), 478.4);
        EXPECT_EQ(play.SoundsPlayed(), paused ? std::vector<int>{} : std::vector<int>{snd::xJump.index});
        EXPECT_EQ(Count(play.Output(), kCut), 0);
    }
}

// Released after one step: the rise is cut to a quarter of the jump speed, 10 + 2.5 + 2.1 + ... +
// 0.1, with the debug line on each of the seven rising steps with the key up.
TEST(PlayerJump, ATapRisesAbout19PixelsAndSaysSoOnEveryCutStep) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    play.Frames(2);
    const Jumped jumped = JumpFromRest(play, 1);
    EXPECT_NEAR(jumped.rise, 19.1, 0.01);
    EXPECT_EQ(Count(play.Output(), kCut), 7);
}

// Walking right off the floor's edge at x 512 (into the pit of the moving platform): leaving the
// ground costs a jump at once, so of four presses two frames apart, starting in the first frame in
// the air, none jumps with one jump, one with the double jump, and each with "power3".
TEST(PlayerJump, TheJumpsLeftAfterWalkingOffAnEdge) {
    const struct {
        const char* name;
        const char* save;
        std::vector<double> speeds;
        double jumpsLeft;
    } cases[] = {
        {"one jump", "", {0.8, 1.6, 2.4, 3.2}, 0},
        {"double jump", "[desbloqueaveis]\nPuloDuplo=\"1.000000\"\n", {-10, -2.1, -1.3, -0.5}, 0},
        {"power3", "[equipado]\npowerup=\"power3\"\n", {-6, -6, -6, -6}, 999999 - 1 - 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = rm::room_level0, .saveFile = c.save, .setUp = StartUpGlobals()});
        ClearLevelForThePlayer(play);
        const Inst player = play.First(obj::oPlayer);
        const auto grounded = [&] {
            bool on = false;
            play.As(player, [&] { on = static_cast<bool>(fn::place_meeting(player[x], player[y] + 1, obj::oWall)); });
            return on;
        };
        play.Hold(VK_RIGHT);
        do play.Frames(1);
        while (grounded());
        play.Release(VK_RIGHT);
        EXPECT_GT(player[x], 512 + 14 - 1) << "the box is past the edge";
        EXPECT_TRUE(Near(SpeedsAfterTaps(play, 4, 2), c.speeds));
        EXPECT_EQ(player[jumps], c.jumpsLeft);
    }
}

TEST(PlayerJump, TheDoubleJumpGivesOneJumpInTheAirAfterAJump) {
    Play play({.room = rm::room_level0, .saveFile = "[desbloqueaveis]\nPuloDuplo=\"1.000000\"\n",
               .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    play.Frames(2);
    EXPECT_TRUE(Near(SpeedsAfterTaps(play, 3, 3), {-10, -10, -1.7}));
    EXPECT_EQ(player[jumps], 0);
}

} // namespace
} // namespace tarn::test
