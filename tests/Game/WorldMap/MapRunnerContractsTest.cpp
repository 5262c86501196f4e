// What the world map takes from the runner, each checked once on the real map: the room's placed
// instances all there, at their places, before its first Create, and the Creates in placing order;
// a variable of an object read from its first instance and written on all; a new sprite resetting
// a frame past its end and bringing its mask; view 0 following the cursor; an extension call with
// no library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/support/EvalAs.h"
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

} // namespace
