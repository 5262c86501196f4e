// The world map's camera: the screen controller's view follows the level cursor; oCamera makes the
// level menu, tunes pad 0, switches following off while the mouse or a pan control is held (the
// controller's End Step then pans 8 pixels a step, or drags the map under the pointer), leaves for
// the title and opens the inventory, each once, never while a room change's overlay is on the
// screen.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/support/EvalAs.h"
#include "Shim/Win32/Win32Types.h"
#include "Game/support/Occurrences.h"
#include "Game/support/WorldMap.h"

namespace tarn::test {
namespace {
using namespace game;

Play TheMap(std::function<void()> more = {}) {
    return Play(OnTheWorldMap({.setUp = StartUpGlobals({.then = std::move(more)})}));
}

Inst Controller(Play& play) {
    return play.First(obj::oScreenResizeNoControls);
}

double CentreX(Play& play) {
    const Inst c = Controller(play);
    return Number(EvalAs(play, c, [&] { return Value(c[x]); }));
}

// The centre and the view put at x, following on as the level menu leaves it (or off, as a pan
// leaves it).
void CentreAt(Play& play, double at, bool following = true) {
    const Inst c = Controller(play);
    play.As(c, [&] {
        c[x] = at;
        c[camFollow] = following ? 1 : 0;
        global[view_xview][0] = at - 480;
    });
}

Value Global(Play& play, const std::function<Value()>& read) {
    return EvalAs(play, Inst(), read);
}

TEST(MapCamera, ItMakesTheLevelMenuOnceAndTunesPadZero) {
    Play play = TheMap();
    EXPECT_EQ(play.Count(obj::oMenuFases), 1);
    EXPECT_EQ(play.Count(obj::oSelecionaFase), 1);
    const Inst camera = play.First(obj::oCamera);
    play.As(camera, [&] {
        EXPECT_EQ(camera[ligaDetectaControle], 1);
        EXPECT_EQ(camera[pad], 0);
        EXPECT_EQ(camera[mEntrouInventarioPersonagem], 0);
    });
    for (const char* tuning : {"gamepad_set_axis_deadzone", "gamepad_set_button_threshold"}) {
        const auto calls = play.CallsOf(tuning);
        const bool byTheCamera = std::any_of(calls.begin(), calls.end(), [&](const BuiltinCallRecord& call) {
            return call.object == obj::oCamera.index && call.args.at(0) == 0;
        });
        EXPECT_TRUE(byTheCamera) << tuning;
    }
    play.Create(obj::oCamera, 128, 0);
    EXPECT_EQ(play.Count(obj::oMenuFases), 1) << "a second camera finds the menu there";
}

TEST(MapCamera, TheViewFollowsTheCursorWithItsHeightFixed) {
    Play play = TheMap();
    const Inst c = Controller(play);
    const Inst cursor = play.First(obj::oSelecionaFase);
    EXPECT_EQ(CentreX(play), 480) << "the first node lies left of the middle of the first screen";
    EXPECT_EQ(Global(play, [] { return Value(global[view_xview][0]); }), 0);
    play.As(cursor, [&] {
        cursor[x] = cursor[origemX] = 3000;
        cursor[y] = cursor[origemY] = 448;
    });
    double before = 480;
    for (int frame = 0; frame < 30; ++frame) {
        play.Frames(1);
        const double target = Number(cursor[x]);
        const double want = std::min(8140.0 + 480, std::max(std::nearbyint(before + 0.1 * (target - before)), 480.0));
        EXPECT_EQ(CentreX(play), want) << frame;
        EXPECT_EQ(EvalAs(play, c, [&] { return Value(c[y]); }), 270) << "the view is as high as the room";
        EXPECT_EQ(Global(play, [] { return Value(global[view_xview][0]); }), want - 480);
        before = want;
    }
    EXPECT_GT(before, 1500);
}

// Each pan control of pad 0, held: following off and 8 pixels a step that way.
TEST(MapCamera, TheShouldersTriggersAndRightStickPanEightPixelsAStep) {
    Play play = TheMap();
    const int pad = play.ConnectPad();
    play.Frames(1);
    const struct {
        const char* name;
        int button, axis, direction;
    } controls[] = {
        {"right shoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, -1, 1},
        {"left shoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, -1},
        {"right trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1},
        {"left trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -1},
        {"right stick right", -1, SDL_CONTROLLER_AXIS_RIGHTX, 1},
        {"right stick left", -1, SDL_CONTROLLER_AXIS_RIGHTX, -1},
    };
    for (const auto& k : controls) {
        SCOPED_TRACE(k.name);
        CentreAt(play, 2000);
        auto hold = [&](bool on) {
            if (k.button >= 0) play.PadButton(pad, k.button, on);
            const bool stick = k.axis == SDL_CONTROLLER_AXIS_RIGHTX;
            if (k.axis >= 0) play.PadAxis(pad, k.axis, on ? 32767 * (stick ? k.direction : 1) : stick ? 0 : -32768);
        };
        hold(true);
        const std::vector<double> centres = EachFrame(play, 4, [&] { return CentreX(play); });
        const double d = 8.0 * k.direction;
        EXPECT_TRUE(Near(centres, {2000 + d, 2000 + 2 * d, 2000 + 3 * d, 2000 + 4 * d}));
        const Inst c = Controller(play);
        EXPECT_EQ(EvalAs(play, c, [&] { return Value(c[camFollow]); }), 0);
        EXPECT_EQ(Global(play, [] { return Value(global[view_object][0]); }), noone);
        hold(false);
        play.Frames(1);
    }
    play.DisconnectPad(pad);
}

// The pointer pressed at a point and moved 100 pixels left: the map point grabbed stays under it
// (the centre 100 pixels right); a shoulder held meanwhile adds its 8 pixels in the same step.
TEST(MapCamera, TheMouseDragsTheMapUnderThePointerAndAPanAddsToIt) {
    for (const bool shoulder : {false, true}) {
        SCOPED_TRACE(shoulder ? "with the right shoulder" : "the mouse alone");
        Play play = TheMap();
        const int pad = play.ConnectPad();
        CentreAt(play, 2000, false);
        play.Frames(1); // the pointer's room point is seen through the view last drawn
        play.MouseTo(500, 300);
        play.MouseButton(1, true);
        play.Frames(1);
        EXPECT_EQ(CentreX(play), 2000) << "the press takes the point and leaves the centre";
        const Inst c = Controller(play);
        const Value grabbed = EvalAs(play, c, [&] { return Value(c[drag_x]); });
        if (shoulder) play.PadButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
        play.MouseTo(400, 300);
        play.Frames(1);
        EXPECT_EQ(CentreX(play), shoulder ? 2108 : 2100);
        if (!shoulder) { EXPECT_EQ(Global(play, [] { return Value(global[mouse_x]); }), grabbed); }
        play.DisconnectPad(pad);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// A button already held as the map begins has grabbed nothing: the point under the pointer then
// becomes the grabbed one, so the view stays, and the drag goes on from it.
TEST(MapCamera, AButtonHeldAsTheMapBeginsGrabsWhereThePointerIs) {
    Play play = TheMap();
    play.MouseTo(500, 300);
    play.Frames(1); // a frame drawn: the pointer is seen through the view
    play.MouseButton(1, true);
    play.Frames(2);
    play.Goto(rm::room_map1);
    play.Frames(3);
    const Inst c = Controller(play);
    EXPECT_EQ(CentreX(play), 480);
    EXPECT_EQ(EvalAs(play, c, [&] { return Value(c[camFollow]); }), 0);
    play.MouseTo(400, 300);
    play.Frames(1);
    EXPECT_EQ(CentreX(play), 580);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// B, Select, Escape or Backspace: for the title through one overlay, the map's name kept, the
// menus' flags reset and the game paused; pressed again during the fade, nothing more.
TEST(MapCamera, TheLeaveControlsGoToTheTitleOnce) {
    const struct {
        const char* name;
        int key, button;
    } controls[] = {
        {"Escape", VK_ESCAPE, -1},
        {"Backspace", VK_BACK, -1},
        {"pad B", 0, SDL_CONTROLLER_BUTTON_B},
        {"pad Select", 0, SDL_CONTROLLER_BUTTON_BACK},
    };
    for (const auto& k : controls) {
        SCOPED_TRACE(k.name);
        Play play = TheMap([] {
            global[options] = 1;
            global[comoJogar] = 1;
            global[paused] = 0;
        });
        const int pad = play.ConnectPad();
        play.Frames(1);
        auto press = [&] {
            if (k.button >= 0) {
                play.PadButton(pad, k.button, true);
                play.Frames(1);
                play.PadButton(pad, k.button, false);
            } else {
                play.Tap(k.key);
                play.Frames(1);
            }
        };
        press();
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        const Inst overlay = play.First(obj::oTransicao);
        EXPECT_EQ(EvalAs(play, overlay, [&] { return Value(overlay[targetRoom]); }), rm::room_title);
        EXPECT_EQ(EvalAs(play, play.First(obj::oCamera), [] { return Value(Self()[i]); }), overlay.Id());
        play.As(Inst(), [] {
            EXPECT_EQ(global[roomAnterior], "room_map1");
            EXPECT_EQ(global[targetRoom], rm::room_title);
            EXPECT_EQ(global[options], 0);
            EXPECT_EQ(global[comoJogar], 0);
            EXPECT_EQ(global[paused], 1);
            global[roomAnterior] = "elsewhere";
            global[paused] = 0;
        });
        play.Frames(1);
        press();
        EXPECT_EQ(play.Count(obj::oTransicao), 1);
        play.As(Inst(), [] {
            EXPECT_EQ(global[roomAnterior], "elsewhere");
            EXPECT_EQ(global[paused], 0);
        });
        play.DisconnectPad(pad);
    }
}

// The inventory's seen flag and its hotspots, I pressed with the map's navigation as a case has it.
struct Inventory {
    bool navigationFree = true;
    bool hotspot = true;
};

PlayOptions MapForTheInventory(const Inventory& inventory) {
    return OnTheWorldMap({.setUp = StartUpGlobals({.then = [] { global[liberaNavegacao] = 1; }}),
                          .watch = {"tsl_Object_oCamera_Step_0"},
                          .onWatchedRun = [inventory](const std::string&, Inst camera) {
                              const face::CodeScope scope("test", camera.Raw(), camera.Raw());
                              global[liberaNavegacao] = inventory.navigationFree ? 1 : 0;
                          }});
}

// The placed hotspot and a second one, both not seen yet; or none.
void PlaceHotspots(Play& play, const Inventory& inventory) {
    if (inventory.hotspot)
        play.Create(obj::oEnterInventory, 64, 448);
    else
        for (const Inst h : play.All(obj::oEnterInventory)) play.As(h, [] { fn::instance_destroy(); });
    for (const Inst h : play.All(obj::oEnterInventory)) play.As(h, [&] { h[clicouPersonagemInventario] = "false"; });
    play.Frames(1);
    play.ForgetCalls();
}

std::vector<BuiltinCallRecord> Reports(const Play& play) {
    return play.CallsOf("GoogleAnalytics_SendEventExt");
}

TEST(MapCamera, IOpensTheInventoryMarkingItSeenTheFirstTime) {
    Play play(MapForTheInventory({}));
    PlaceHotspots(play, {});
    play.Tap('I');
    play.Frames(1);
    EXPECT_EQ(play.Ini("preferencias", "inventario"), "\"true\"");
    EXPECT_EQ(CallSteps(play, {"ini_write_string"}), std::vector<std::string>{"ini_write_string preferencias inventario true"});
    for (const Inst h : play.All(obj::oEnterInventory))
        EXPECT_EQ(EvalAs(play, h, [&] { return Value(h[clicouPersonagemInventario]); }), "true");
    ASSERT_EQ(Reports(play).size(), 1u);
    EXPECT_EQ(Reports(play)[0].args,
              (std::vector<Value>{"ui_action", "entrou_inventario_personagem", "extended", 1}));
    const std::vector<int> sounds = play.SoundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), snd::xSelect.index), 1);
    ASSERT_EQ(play.Count(obj::oTransicao), 1);
    const Inst overlay = play.First(obj::oTransicao);
    EXPECT_EQ(EvalAs(play, overlay, [&] { return Value(overlay[targetRoom]); }), rm::room_inventory);
    play.Tap('I');
    play.Frames(1);
    EXPECT_EQ(Reports(play).size(), 1u) << "not again during the fade";

    // The next visit counts afresh; the flag already seen is not written again.
    for (const Inst overlay : play.All(obj::oTransicao)) play.As(overlay, [] { fn::instance_destroy(); });
    play.Goto(rm::room_map1);
    play.As(Inst(), [] { global[liberaNavegacao] = 1; });
    for (const Inst h : play.All(obj::oEnterInventory)) play.As(h, [&] { h[clicouPersonagemInventario] = "true"; });
    play.Frames(1);
    play.ForgetCalls();
    play.Tap('I');
    play.Frames(1);
    ASSERT_EQ(Reports(play).size(), 1u);
    EXPECT_EQ(Reports(play)[0].args.at(3), 1);
    EXPECT_TRUE(play.CallsOf("ini_write_string").empty());
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Navigation not free, or no hotspot: I does nothing. Escape with I: the title alone.
TEST(MapCamera, IDoesNothingWithoutNavigationOrHotspotOrBesideLeaving) {
    const struct {
        const char* name;
        Inventory inventory;
        bool escapeToo;
    } cases[] = {
        {"navigation not free", {.navigationFree = false}, false},
        {"no hotspot", {.hotspot = false}, false},
        {"with Escape", {}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Play play(MapForTheInventory(k.inventory));
        PlaceHotspots(play, k.inventory);
        play.Tap('I');
        if (k.escapeToo) play.Tap(VK_ESCAPE);
        play.Frames(1);
        EXPECT_TRUE(play.CallsOf("ini_write_string").empty());
        EXPECT_TRUE(Reports(play).empty());
        EXPECT_EQ(play.Count(obj::oTransicao), k.escapeToo ? 1 : 0);
        if (k.escapeToo)
            EXPECT_EQ(Global(play, [] { return Value(global[targetRoom]); }), rm::room_title);
        else
            EXPECT_TRUE(play.SoundsPlayed().empty());
    }
}

TEST(MapCamera, APadConnectedOnTheMapIsTunedByTheCamera) {
    Play play = TheMap();
    play.ForgetCalls();
    const int connected = play.ConnectPad();
    play.Frames(2);
    const auto calls = play.CallsOf("gamepad_set_axis_deadzone");
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const BuiltinCallRecord& call) {
        return call.object == obj::oCamera.index && call.args.at(1) == 0.5;
    }));
    EXPECT_GE(Occurrences(play.Output(), "Event = gamepad discovered"), 1u);
    EXPECT_EQ(EvalAs(play, play.First(obj::oCamera), [] { return Value(Self()[pad]); }), 0);
    play.DisconnectPad(connected);
}

} // namespace
} // namespace tarn::test
