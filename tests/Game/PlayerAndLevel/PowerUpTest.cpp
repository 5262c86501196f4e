// The power-ups: the suit they put the player in, and the label that rises above the player.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Game/Enemies/EnemyPlay.h"
#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/Music.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// Keeps the draws in the order recorded, so in a run with a single label the nth entry is its nth
// frame. The arguments of draw_sprite are the sprite, the subimage, x and y, which is how the
// tests index them.
std::vector<DrawRecord> Labels(Play& play) {
    std::vector<DrawRecord> labels;
    for (const DrawRecord& draw : play.DrawsOf("draw_sprite"))
        if (draw.call.args[0] == spr::sTextPower.index) labels.push_back(draw);
    return labels;
}

// room_level0's power-up at (336, 400), met walking right from the start; the walk goes on, back
// and forth along the first stretch of floor, while its label shows a frame behind the player.
TEST(PowerUp, TheWalkPutsThePlayerInTheMonkeySuit) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    RemoveEnemies(play);
    const Inst player = play.First(obj::oPlayer);
    const Inst powerUp = play.First(obj::oPowerUp);
    ASSERT_EQ(play.Count(obj::oPowerUp), 1);
    ASSERT_EQ(powerUp[x], 336);
    ASSERT_EQ(powerUp[y], 400);
    EXPECT_EQ(powerUp[image_speed], 0.5);
    EXPECT_EQ(powerUp[posicaoPowerX], player[x]) << "the player is made before the level's objects";
    EXPECT_EQ(powerUp[posicaoPowerY], player[y]);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    play.ForgetCalls();
    int taken = 0;
    // Filled on every pass, since the labels are checked after the walk and each must be matched
    // to where the player stood at that time.
    std::map<int, std::pair<double, double>> at; // the player's place by frame
    Value spriteThen;
    int held = VK_RIGHT;
    play.Hold(held);
    // The bound is on the frame count, not on passes: 180 labels from the frame of the pickup fit
    // within 240 if it is taken by frame 61.
    while (play.FrameCount() < 240) {
        play.Frames(1);
        at[play.FrameCount()] = {Number(player[x]), Number(player[y])};
        // The first frame with the flag up is latched. The tests before the read keep it off an
        // instance that is gone, as the power-up is removed before the walk ends.
        if (!taken && play.Count(obj::oPowerUp) == 1 && powerUp[mostraPontos] == 1) {
            taken = play.FrameCount();
            spriteThen = player[sprite_index].Get();
        }
        // 0 means keep going. Held right at x 461 gives VK_LEFT, and that lasts until x is below
        // 200, so the player does not flip at one edge.
        const int turn = held == VK_RIGHT && player[x] > 460 ? VK_LEFT : held == VK_LEFT && player[x] < 200 ? VK_RIGHT : 0;
        // The old key goes up before held is overwritten; the other way round it would stay down
        // together with the new one.
        if (turn) play.Release(held), play.Hold(held = turn);
    }
    ASSERT_GT(taken, 0);
    EXPECT_EQ(global[playerPoweredUp], "power1");
    EXPECT_EQ(player[jumpSpeed], 15);
    EXPECT_EQ(player[jumpsMax], 1);
    EXPECT_EQ(player[moveSpeed], 4);
    EXPECT_EQ(spriteThen, spr::sPlayerMacaco.index) << "the suit's standing sprite in that frame";
    const std::vector<int> sounds = play.SoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), snd::xItemPowerup.index), 1);
    // The arguments of instance_create are x, y and the object, hence args[2] for the burst's kind
    // and the first two for its place.
    const std::vector<BuiltinCallRecord> made = play.CallsOf("instance_create");
    const auto burst = std::find_if(made.begin(), made.end(), [](const BuiltinCallRecord& c) {
        return c.args[2] == obj::oPegaPowerUp.index;
    });
    ASSERT_NE(burst, made.end());
    EXPECT_EQ(burst->args[0], 336);
    EXPECT_EQ(burst->args[1], 400);
    EXPECT_EQ(burst->frame, taken);

    const std::vector<DrawRecord> labels = Labels(play);
    // An assert, because the loop below indexes 180 entries.
    ASSERT_EQ(labels.size(), 180u) << "drawn until the alarm removes it after three seconds";
    EXPECT_EQ(play.Count(obj::oPowerUp), 0);
    for (int n = 0; n < 180; ++n) {
        SCOPED_TRACE(testing::Message() << "label " << n);
        const DrawRecord& label = labels[n];
        EXPECT_EQ(label.call.frame, taken + n);
        EXPECT_EQ(label.call.args[1], 0);
        // Labels 0 and 1 both use the place at the pickup, label 2 the frame after it, and so on;
        // max keeps label 0 from asking for a frame before the pickup.
        const auto& [px, py] = at[taken + std::max(n - 1, 0)]; // a frame behind
        EXPECT_EQ(Number(label.call.args[2]), px);
        // It starts 32 pixels above the player and rises 0.3 a frame: label 10 is 35 above, the
        // last one 85.7.
        EXPECT_NEAR(Number(label.call.args[3]), py - 32 - 0.3 * n, 1e-9);
        EXPECT_NEAR(label.alpha, 1 - 0.005 * n, kDrawAlphaStep);
    }
    // The last label is number 179: 1 - 0.005 * 179 = 0.105, so it is removed while still faintly
    // visible.
    EXPECT_NEAR(labels.back().alpha, 0.105, kDrawAlphaStep);

    play.Release(held);
    play.Tap(VK_SPACE);
    play.Frames(1);
    EXPECT_EQ(player[vsp], -15) << "the suit's jump";
}

// The three stats are the player's variables, not numbers: the test reads the expected value from
// the player itself, so the table also holds with the double jump unlocked. The sprites are
// indexed by character, 0 and 1.
struct Suit {
    ObjectId powerUp, burst;
    const char* name;
    InstanceVar<VarKind::Real> jumps, move, jump;
    SpriteId sprites[2];
};
// The order counts: the row's index is also the subimage of its label, and the bee comes before
// "power4" so that the last suit has to bring the jumps back down.
const Suit kSuits[] = {
    {obj::oPowerUp, obj::oPegaPowerUp, "power1", jumpsMaxNormal, moveSpeedNormal, jumpSpeedPowerUp,
     {spr::sPlayerMacaco, spr::sPlayerMacaco2}},
    {obj::oPowerUp2, obj::oPegaPowerUp2, "power2", jumpsMaxNormal, moveSpeedPowerUp, jumpSpeedNormal,
     {spr::sPlayerTigre, spr::sPlayerTigre2}},
    {obj::oPowerUp3, obj::oPegaPowerUp3, "power3", jumpsMaxPowerUp, moveSpeedNormal, jumpSpeedVoa,
     {spr::sPlayerAbelha, spr::sPlayerAbelha2}},
    {obj::oPowerUp4, obj::oPegaPowerUp4, "power4", jumpsMaxNormal, moveSpeedNormal, jumpSpeedNormal,
     {spr::sPlayerTartaruga, spr::sPlayerTartaruga2}},
};

// The four taken one a frame by each character: each suit in its turn (the third character shows
// its own sprite), every label still rising while the next is taken, the last suit kept.
TEST(PowerUp, EverySuitForEveryCharacter) {
    for (const int character : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "player " << character);
        Play play({.room = rm::room_level0,
                   .saveFile = "[desbloqueaveis]\r\nPuloDuplo=\"1.000000\"\r\n",
                   .setUp = StartUpGlobals({.then = [character] { global[g::player] = character; }})});
        RemoveEnemies(play);
        const Inst player = play.First(obj::oPlayer);
        const double atX = Number(player[x].Get()), atY = Number(player[y].Get());
        for (size_t n = 0; n < std::size(kSuits); ++n) {
            const Suit& suit = kSuits[n];
            SCOPED_TRACE(suit.name);
            play.Create(suit.powerUp, atX, atY);
            // Leaves one frame of draws to look at, in which each living label appears once.
            play.ForgetCalls();
            FramesHoldingPlayer(play, 1, atX, atY);
            EXPECT_EQ(global[playerPoweredUp], suit.name);
            EXPECT_EQ(player[jumpsMax], player[suit.jumps]);
            EXPECT_EQ(player[moveSpeed], player[suit.move]);
            EXPECT_EQ(player[jumpSpeed], player[suit.jump]);
            // The third character wears no suit: it shows its standing sprite, which the step chose.
            EXPECT_EQ(player[sprite_index], character < 2 ? suit.sprites[character].index : spr::sPlayer3.index);
            const Inst burst = play.First(suit.burst);
            ASSERT_TRUE(burst);
            EXPECT_EQ(burst[x], atX);
            EXPECT_EQ(burst[y], atY);
            // Compared without order but with repeats counted: after the third suit it must be
            // exactly 0, 1 and 2.
            std::multiset<double> frames; // in the runner's order of drawing
            for (const DrawRecord& label : Labels(play)) frames.insert(Number(label.call.args[1]));
            std::multiset<double> expected;
            for (size_t k = 0; k <= n; ++k) expected.insert(static_cast<double>(k));
            EXPECT_EQ(frames, expected) << "every label taken within three seconds";
        }
        EXPECT_EQ(player[jumpsMax], 2) << "the double jump's, after the bee's unlimited jumps";
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

TEST(PowerUp, NothingDuringARoomChangeAndSilentWithoutMusicOrBurst) {
    Play play({.room = rm::room_level0,
               .setUp = StartUpGlobals({.then = [] { global[detalhes] = 0; }})});
    RemoveEnemies(play);
    ASSERT_TRUE(PauseMusicForGood(play, snd::xFase));
    const Inst player = play.First(obj::oPlayer);
    const double atX = Number(player[x].Get()), atY = Number(player[y].Get());
    const Inst powerUp = play.Create(obj::oPowerUp2, atX, atY);
    // Stands on the level while the player is held on the power-up for three frames, so contact
    // alone is shown not to be enough.
    const Inst transition = play.Create(obj::oTransicao, 0, 0);
    FramesHoldingPlayer(play, 3, atX, atY);
    EXPECT_EQ(global[playerPoweredUp], "power0");
    EXPECT_EQ(powerUp[mostraPontos], 0);
    EXPECT_EQ(powerUp[sprite_index], spr::sPowerUp2.index);
    play.As(transition, [] { fn::instance_destroy(); });
    // Drops the calls made while the level started, so the sound and save file checks below cover
    // just the step of the pickup.
    play.ForgetCalls();
    FramesHoldingPlayer(play, 1, atX, atY);
    EXPECT_EQ(global[playerPoweredUp], "power2") << "taken once the change is over";
    EXPECT_EQ(powerUp[depth], -11);
    // In GameMaker -1 is no sprite: the power-up's own image is gone while the instance lives on
    // to draw its label.
    EXPECT_EQ(powerUp[sprite_index], -1);
    // Read in the step that set it, so still the full count: three seconds at 60 steps a second,
    // the 180 labels of the walk.
    EXPECT_EQ(powerUp[b::alarm][0], 180);
    EXPECT_TRUE(play.SoundsPlayed().empty());
    EXPECT_EQ(play.Count(obj::oPegaPowerUp2), 0);
    EXPECT_TRUE(play.CallsOf("ini_open").empty()) << "a power-up never opens the save file";
}

} // namespace
} // namespace tarn::test
