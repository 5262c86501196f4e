// The level menu on the real map: the first selection from the save file (a damaged "LastPlayed"
// as absent), one node a press after each arrival, the locks that refuse a move and close the gate
// for the step, the gate at the end of every resting step, the stick's one pulse, the view's return
// after the map was panned, and the map's controller oMundo1.
#include <gtest/gtest.h>

#include <string>

#include "Game/support/EvalAs.h"
#include "Game/WorldMap/MapPlay.h"
#include "Shim/Win32/Win32Types.h"

#include <SDL2/SDL_gamecontroller.h>

namespace {
using namespace game;
using tarn::test::EvalAs;
using tarn::test::EveryNodeOpenSave;
using tarn::test::GateOpen;
using tarn::test::LevelsSave;
using tarn::test::MapPlay;
using tarn::test::Play;
using tarn::test::Selection;
using tarn::test::UntilTheCursorRests;

double ViewX(Play& play) {
    return EvalAs(play, Inst(), [] { return Value(global[view_xview][0]); }).AsReal().raw();
}

TEST(MapLevelMenu, TheFirstSelectionComesFromTheSaveFile) {
    const struct {
        const char* what;
        std::string save;
        int selection;
        double lastPlayed; // as the menu keeps it
    } cases[] = {
        {"no progress", "", 0, -1},
        {"LastPlayed 0, level 1 never played", LevelsSave({{"LastPlayed", 0}}), 1, 0},
        {"the highest node reached",
         LevelsSave({{"Level1", 2}, {"Level2", 2}, {"Level3", 2}, {"room_memory", 3}, {"Level4", 0}}, 7), 4, -1},
        {"LastPlayed 7", LevelsSave({{"LastPlayed", 7}}), 7, 7},
        {"LastPlayed 2.5", LevelsSave({{"Level1", 1}, {"LastPlayed", 2.5}}), 2, 2},
        {"LastPlayed 13: as absent", LevelsSave({{"Level1", 2}, {"Level2", 1}, {"LastPlayed", 13}}), 2, -1},
        {"LastPlayed -2: as absent", LevelsSave({{"Level1", 1}, {"LastPlayed", -2}}), 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Play play = MapPlay({.save = c.save});
        EXPECT_EQ(Selection(play), c.selection);
        EXPECT_EQ(play.First(obj::oMenuFases)[lastLevelPlayed], c.lastPlayed);
        const Inst cursor = play.First(obj::oSelecionaFase);
        const Inst menu = play.First(obj::oMenuFases);
        EXPECT_EQ(cursor[x], menu[faseX][c.selection]);
        EXPECT_EQ(cursor[y], menu[faseY][c.selection]);
        EXPECT_EQ(play.Count(obj::oMenuFases), 1);
        EXPECT_EQ(play.Count(obj::oSelecionaFase), 1);
        play.Frames(1);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// Right takes one node; a press during the glide is lost; a locked neighbour refuses the move and
// an Enter in that step is not read; Left at the start keeps the selection and leaves the gate open.
TEST(MapLevelMenu, OneMoveAnArrivalAndALockedNeighbourRefuses) {
    Play play = MapPlay({.save = LevelsSave({{"Level1", 2}, {"Level2", 1}, {"LastPlayed", 1}})});
    play.Frames(1);
    play.Tap(VK_RIGHT);
    play.Frames(1);
    EXPECT_EQ(Selection(play), 2);
    EXPECT_FALSE(GateOpen(play));
    play.Tap('D');
    play.Frames(1);
    ASSERT_TRUE(UntilTheCursorRests(play));
    EXPECT_EQ(Selection(play), 2) << "a press during the glide is lost";
    play.Tap(VK_RIGHT);
    play.Tap(VK_RETURN);
    play.Frames(1);
    EXPECT_EQ(Selection(play), 2) << "level 3 is locked";
    EXPECT_EQ(play.Count(obj::oTransicao), 0) << "the refused move closed the gate for the confirm";
    EXPECT_TRUE(GateOpen(play)) << "the resting cursor reopened it";
    for (int node = 2; node > 0; --node) {
        play.Tap('A');
        ASSERT_TRUE(UntilTheCursorRests(play));
    }
    EXPECT_EQ(Selection(play), 0);
    for (const int key : {VK_UP, VK_DOWN, int{'W'}, int{'S'}, VK_LEFT}) {
        play.Tap(key);
        play.Frames(1);
        EXPECT_EQ(Selection(play), 0) << key;
        EXPECT_TRUE(GateOpen(play)) << key;
    }
}

// With every node open the gate is open at the end of every resting step, and twelve presses reach
// the castle with the view following to x 940. A locked bonus stage lets the selection pass.
TEST(MapLevelMenu, TwelvePressesCrossTheWorldAndTheViewFollows) {
    for (const bool bonusLocked : {false, true}) {
        SCOPED_TRACE(bonusLocked ? "bonus stages locked" : "all open");
        Play play = MapPlay({.save = bonusLocked ? LevelsSave({{"Level1", 2}, {"Level2", 2}, {"Level3", 2},
                                                               {"Level4", 2}, {"Level5", 2}, {"Level6", 2},
                                                               {"Level7", 2}, {"Level8", 2}, {"Level9", 2},
                                                               {"Level10", 1}, {"LastPlayed", 0}})
                                                 : EveryNodeOpenSave({{"LastPlayed", 0}})});
        play.Frames(1);
        for (int node = 1; node <= 12; ++node) {
            play.Tap(VK_RIGHT);
            ASSERT_TRUE(UntilTheCursorRests(play));
            EXPECT_EQ(Selection(play), node);
            play.Frames(1);
            EXPECT_TRUE(GateOpen(play));
        }
        const Inst cursor = play.First(obj::oSelecionaFase);
        EXPECT_EQ(cursor[x], 1600);
        EXPECT_EQ(cursor[y], 128);
        EXPECT_EQ(ViewX(play), 940);
    }
}

// A push of the stick that lasts one step moves once; holding it moves once; the D-pad moves.
TEST(MapLevelMenu, TheStickPulsesOncePerPush) {
    Play play = MapPlay({.save = EveryNodeOpenSave()});
    const int pad = play.ConnectPad();
    play.Frames(2);
    const int start = Selection(play);
    ASSERT_EQ(start, 12);
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    play.Frames(1);
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    ASSERT_TRUE(UntilTheCursorRests(play));
    EXPECT_EQ(Selection(play), 11);
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    ASSERT_TRUE(UntilTheCursorRests(play));
    play.Frames(30);
    EXPECT_EQ(Selection(play), 10) << "held: one move";
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    play.PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    play.Frames(1);
    play.PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    ASSERT_TRUE(UntilTheCursorRests(play));
    EXPECT_EQ(Selection(play), 11);
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    play.Frames(20);
    EXPECT_EQ(Selection(play), 11) << "down does nothing";
}

// After the map was panned (view_object noone) the next move brings the view back: without the
// smooth camera 64 pixels a step until the cursor is inside, then the view follows it again.
TEST(MapLevelMenu, AMoveBringsThePannedViewBack) {
    Play play = MapPlay({.save = EveryNodeOpenSave({{"LastPlayed", 1}})});
    play.Frames(1);
    play.As(Inst(), [] {
        global[view_object][0] = noone;
        global[view_xview][0] = 2000;
    });
    play.Frames(1);
    EXPECT_EQ(ViewX(play), 2000);
    play.Tap(VK_RIGHT);
    std::vector<double> xs;
    for (int frame = 0; frame < 40 && xs.size() < 40; ++frame) {
        play.Frames(1);
        xs.push_back(ViewX(play));
        if (EvalAs(play, Inst(), [] { return Value(global[view_object][0]); }) == obj::oSelecionaFase.index) break;
    }
    ASSERT_GE(xs.size(), 3u);
    EXPECT_EQ(xs[0], 2000 - 64);
    EXPECT_EQ(xs[1], 2000 - 128);
    EXPECT_EQ(play.First(obj::oMenuFases)[voltaSeguir], 0);
    EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[view_object][0]); }), obj::oSelecionaFase.index);
    ASSERT_TRUE(UntilTheCursorRests(play));
    play.Frames(1);
    const double cursorX = play.First(obj::oSelecionaFase)[x].AsReal().raw();
    EXPECT_EQ(cursorX, 320);
    EXPECT_EQ(ViewX(play), 20) << "following the cursor again, 300 pixels inside the view";
}

// With the smooth camera the screen controller's camera is told to follow.
TEST(MapLevelMenu, AMoveTellsTheSmoothCameraToFollowAgain) {
    Play smooth = MapPlay({.save = EveryNodeOpenSave(), .smoothCam = true});
    smooth.Frames(1);
    smooth.As(Inst(), [&] {
        global[view_object][0] = noone;
        for (Inst s : With(obj::oScreenResizeNoControls)) s[camFollow] = 0;
    });
    smooth.Tap(VK_LEFT);
    smooth.Frames(1);
    EXPECT_EQ(smooth.First(obj::oScreenResizeNoControls)[camFollow], 1);
    EXPECT_EQ(smooth.First(obj::oMenuFases)[voltaSeguir], 0);
}

// The cursor just right of the view's left edge (outside the inner rectangle): the view settles on
// the nearest place that holds it instead of swinging a stride each way.
TEST(MapLevelMenu, ACursorJustRightOfTheViewsEdgeSettles) {
    Play play = MapPlay({.save = EveryNodeOpenSave({{"LastPlayed", 6}})});
    play.Frames(1);
    const double cursorX = play.First(obj::oSelecionaFase)[x].AsReal().raw();
    play.As(Inst(), [&] {
        global[view_object][0] = noone;
        global[view_xview][0] = cursorX - 3;
    });
    const Inst menu = play.First(obj::oMenuFases);
    play.As(menu, [&] { menu[voltaSeguir] = 1; });
    std::vector<double> xs;
    for (int frame = 0; frame < 6; ++frame) {
        play.Frames(1);
        xs.push_back(ViewX(play));
    }
    EXPECT_EQ(xs[0], cursorX + 58 - 64) << "one short step left";
    EXPECT_EQ(menu[voltaSeguir], 0);
    EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[view_object][0]); }), obj::oSelecionaFase.index);
}

TEST(MapLevelMenu, TheMapControllerSetsUpTheFirstPad) {
    Play play = MapPlay();
    play.ForgetCalls();
    const Inst controller = play.Create(obj::oMundo1, 0, 0);
    EXPECT_EQ(controller[ligaDetectaControle], 1);
    EXPECT_EQ(controller[pad], 0);
    const auto zones = play.CallsOf("gamepad_set_axis_deadzone");
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].args, (std::vector<Value>{0, 0.5}));
    const auto thresholds = play.CallsOf("gamepad_set_button_threshold");
    ASSERT_EQ(thresholds.size(), 1u);
    EXPECT_EQ(thresholds[0].args, (std::vector<Value>{0, 0.1}));
}

} // namespace
