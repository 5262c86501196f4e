// What the world map takes from the runner, each checked once on the real map: the room's placed
// instances all there, at their places, before its first Create, and the Creates in placing order;
// a variable of an object read from its first instance and written on all; a new sprite resetting
// a frame past its end and bringing its mask; view 0 following the cursor; the left press raised on
// every instance under the pointer before the Step events; the default draw of a frame past the
// sprite's count, of a mirrored scale and of an alpha.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/support/EvalAs.h"
#include "Game/support/FrameCompare.h"
#include "Game/WorldMap/MapPlay.h"

namespace {
using namespace game;
using tarn::test::EvalAs;
using tarn::test::LevelsSave;
using tarn::test::MapPlay;
using tarn::test::Play;

const char* const kPlacedNodes[] = {"oLevel1", "oLevel2", "oLevel3",      "oLevel4",         "oLevel5",
                                    "oLevel6", "oLevel7", "oLevel8",      "oLevel9",         "oLevel10",
                                    "oLevelMemory", "oLevelInventory", "oLevelMemory2"};

// The camera is placed before the nodes: the level menu it makes sees all 13 at their places, none
// created yet, and reads the file as it was before the bonus stages' write-backs.
TEST(MapRunnerContracts, EveryPlacedInstanceIsThereBeforeTheFirstCreateAndCreatesRunInOrder) {
    std::vector<std::string> watch = {"tsl_Object_oCamera_Create_0", "tsl_Object_oMenuFases_Create_0"};
    for (const char* node : kPlacedNodes) watch.push_back(std::string("tsl_Object_") + node + "_Create_0");
    int nodesSeen = 0;
    bool level1Unset = false;
    Play play = MapPlay({.save = LevelsSave({}, 7),
                         .watch = watch,
                         .onWatchedRun = [&](const std::string& name, Inst) {
                             if (name != "tsl_Object_oMenuFases_Create_0") return;
                             for (int object = 1; object <= 13; ++object) nodesSeen += fn::instance_exists(ObjectId{object}) ? 1 : 0;
                             level1Unset = Value(Of(obj::oLevel1)[faseCarregamento]).IsUnset();
                         }});
    std::vector<std::string> order;
    for (const auto& run : play.Runs()) order.push_back(run.name);
    std::vector<std::string> expected = {"tsl_Object_oCamera_Create_0", "tsl_Object_oMenuFases_Create_0"};
    for (const char* node : kPlacedNodes) expected.push_back(std::string("tsl_Object_") + node + "_Create_0");
    EXPECT_EQ(order, expected);
    EXPECT_EQ(nodesSeen, 13);
    EXPECT_TRUE(level1Unset);
    const Inst menu = play.First(obj::oMenuFases);
    for (int i = 0; i < 13; ++i) {
        const Inst node = play.First(ObjectId{1 + i});
        EXPECT_EQ(menu[faseX][i], node[x]) << i;
        EXPECT_EQ(menu[faseY][i], node[y]) << i;
    }
    EXPECT_EQ(menu[desbloqueio][4], 0) << "read before the bonus stage wrote itself open";
    EXPECT_EQ(play.Ini("Levels", "room_memory"), "\"1.000000\"");
}

// The menu reads the cursor through its object and writes every cursor's destination.
TEST(MapRunnerContracts, AnObjectsVariableIsReadFromItsFirstInstanceAndWrittenOnAll) {
    Play play = MapPlay({.save = LevelsSave({{"Level1", 2}, {"Level2", 1}, {"LastPlayed", 1}})});
    const Inst first = play.First(obj::oSelecionaFase);
    const Inst second = play.Create(obj::oSelecionaFase, 900, 300);
    play.Frames(1);
    EXPECT_EQ(second[destinoX], 256);
    EXPECT_EQ(second[destinoY], 128);
    EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(Of(obj::oSelecionaFase)[x]); }), first[x]);
}

// A frame past the new sprite's end goes back to 0; one within it stays; the mask is the new one's.
TEST(MapRunnerContracts, ANewSpriteResetsAFramePastItsEndAndBringsItsMask) {
    Play play = MapPlay();
    const Inst node = play.Create(obj::oLevel9, 640, 384);
    const auto meets = [&](double px, double py) {
        return static_cast<bool>(EvalAs(play, node, [&] { return fn::position_meeting(px, py, node); }));
    };
    play.As(node, [&] {
        node[sprite_index] = spr::sCastelo;
        node[image_index] = 10;
        node[sprite_index] = spr::sBlockMemory;
    });
    EXPECT_EQ(node[image_index], 10) << "sBlockMemory has 11 frames";
    EXPECT_TRUE(meets(650, 384 - 32)) << "64 x 128 from 64 above";
    play.As(node, [&] { node[sprite_index] = spr::sBlock; });
    EXPECT_EQ(node[image_index], 0);
    EXPECT_FALSE(meets(650, 384 - 32));
    EXPECT_TRUE(meets(650, 384 + 32));
}

// View 0 follows the cursor with the room's border, at once (speed -1), inside the room.
TEST(MapRunnerContracts, ViewZeroFollowsTheCursorWithItsBorderInsideTheRoom) {
    Play play = MapPlay();
    const Inst cursor = play.First(obj::oSelecionaFase);
    const struct {
        double cursorX;
        double viewX;
    } cases[] = {{128, 0}, {1600, 940}, {1000, 700}, {9000, 8140}, {5000, 4700}};
    for (const auto& c : cases) {
        play.As(cursor, [&] {
            cursor[origemX] = c.cursorX;
            cursor[destinoX] = c.cursorX;
        });
        const Inst menu = play.First(obj::oMenuFases);
        play.As(menu, [&] { menu[faseX][0] = c.cursorX; });
        play.Frames(1);
        EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[view_xview][0]); }), c.viewX) << c.cursorX;
        EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[view_yview][0]); }), 0);
    }
}

// Two nodes under the pointer both take the press, in the mouse phase: before the Step events of
// the same frame.
TEST(MapRunnerContracts, ALeftPressReachesEveryInstanceUnderThePointerBeforeTheSteps) {
    Play play = MapPlay({.save = LevelsSave({{"Level1", 2}, {"Level2", 2}, {"Level3", 1}, {"LastPlayed", 1}}),
                         .watch = {"tsl_Object_oLevel3_Mouse_4", "tsl_Object_oMenuFases_Step_0"}});
    play.Frames(1);
    const Inst second = play.Create(obj::oLevel3, 448 + 16, 320);
    tarn::test::ClickInTheRoom(play, 448 + 40, 320 + 32);
    std::vector<std::string> frame;
    int pressFrame = -1;
    for (const auto& run : play.Runs()) {
        if (run.name == "tsl_Object_oLevel3_Mouse_4") pressFrame = run.frame;
        if (run.frame == pressFrame) frame.push_back(run.name + (run.self == second.Id() ? " (second)" : ""));
    }
    EXPECT_EQ(frame, (std::vector<std::string>{"tsl_Object_oLevel3_Mouse_4", "tsl_Object_oLevel3_Mouse_4 (second)",
                                               "tsl_Object_oMenuFases_Step_0"}));
}

// A cloud drawn by the runner: frame 2 of its two frames as frame 0; mirrored it reaches left of
// its x and not right of it; at half alpha between the ground and the whole cloud.
TEST(MapRunnerContracts, TheDefaultDrawWrapsTheFrameAndHonoursMirroringAndAlpha) {
    Play play = MapPlay({.pixels = true});
    play.Frames(1);
    play.As(Inst(), [] {
        for (Inst any : With(all)) {
            any[image_speed] = 0;
            any[hspeed] = 0;
        }
    });
    constexpr double kX = 600, kY = 420;
    int width = 0, height = 0;
    const auto frame = [&] {
        play.Frames(1);
        return play.Screenshot(width, height);
    };
    const std::vector<uint32_t> ground = frame();
    const Inst cloud = play.Create(obj::oNuvensMapa, kX, kY);
    const auto shape = [&](double index, double xscale, double alpha) {
        play.As(cloud, [&] {
            cloud[hspeed] = 0;
            cloud[image_index] = index;
            cloud[image_xscale] = xscale;
            cloud[image_yscale] = 1;
            cloud[image_alpha] = alpha;
        });
        return frame();
    };
    // Around the cloud (the map's inventory button, far from it, draws a moving picture of its own).
    const tarn::test::Window screen{static_cast<int>(kX) - 120, static_cast<int>(kY) - 20, static_cast<int>(kX) + 120,
                                    static_cast<int>(kY) + 80};
    const std::vector<uint32_t> whole = shape(0, 1, 1);
    ASSERT_GT(tarn::test::Compare(ground, whole, width, screen).count, 100);
    EXPECT_EQ(tarn::test::Compare(whole, shape(2, 1, 1), width, screen).count, 0);
    const tarn::test::Difference mirrored = tarn::test::Compare(ground, shape(0, -1, 1), width, screen);
    EXPECT_GT(mirrored.count, 100);
    EXPECT_LE(mirrored.right, kX);
    EXPECT_GE(mirrored.left, kX - 96);
    const std::vector<uint32_t> faint = shape(0, 1, 0.5);
    const double toWhole = tarn::test::Compare(ground, whole, width, screen).total;
    const double toFaint = tarn::test::Compare(ground, faint, width, screen).total;
    EXPECT_GT(toFaint, toWhole * 0.3);
    EXPECT_LT(toFaint, toWhole * 0.7);
}

} // namespace
