// The credits room's controller (the credits menu made once, the leave keys on the step they are
// pressed), the menu rooms' controller (the map's camera only on the map; the GUI layer, the touch
// keys, the player's control and the pads left as they were).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/Screen.h"
#include "Game/support/StartUp.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::EvalAs;
using tarn::test::Play;
using tarn::test::StartUpGlobals;

TEST(oScreenResizeCredits, ALeaveKeyLeavesOnTheStepItIsPressedAndNotWhileHeld) {
    struct Case {
        const char* name;
        int key;    // a keyboard key, or
        int button; // a button of the pad in slot 0
    };
    // A key of 0 marks a pad case, and the button is then the one pressed; the keyboard rows carry
    // -1 there, which is never used.
    for (const Case& c : {Case{"Escape", VK_ESCAPE, -1}, Case{"Backspace", VK_BACK, -1},
                          Case{"face 2", 0, SDL_CONTROLLER_BUTTON_B}, Case{"select", 0, SDL_CONTROLLER_BUTTON_BACK}}) {
        // Each case gets a fresh play, because leaving makes an oTransicao and the count of 1
        // below must belong to this press alone.
        Play play({.room = rm::room_credits, .setUp = StartUpGlobals()});
        const int pad = play.ConnectPad();
        play.Frames(2);
        const Inst controller = play.First(obj::oScreenResizeCredits);
        // Starts from a menu position other than 0, so the result below cannot come from an mpos
        // that already was 0.
        play.As(controller, [&] { controller[mpos] = 3; });
        // Only for the failure message: the number of the frame about to run.
        const int pressedIn = play.FrameCount() + 1;
        if (c.key)
            play.Hold(c.key);
        else
            play.PadButton(pad, c.button, true);
        // Exactly one frame: a leave that waited for the release or for a later step would fail
        // the next two checks.
        play.Frames(1);
        // The leave with mpos 0: the credits left for the title.
        EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[roomAnterior]); }), "room_credits")
            << c.name << " in frame " << pressedIn;
        EXPECT_EQ(play.Count(obj::oTransicao), 1) << c.name;
        // Nothing has been released, so the key or button stays down over these ten frames;
        // key_sair back at 0 shows that it answers the press and not the holding.
        play.Frames(10);
        EXPECT_EQ(EvalAs(play, controller, [&] { return Value(controller[key_sair]); }), 0);
        play.DisconnectPad(pad);
    }
}

TEST(oScreenResizeCredits, ItSetsUpTheRoomAndMakesTheCreditsMenuOnce) {
    // controles starts at 1 so that the 0 expected below shows a change made after start-up;
    // starting from 0 it would prove nothing.
    Play play({.room = rm::room_credits, .setUp = StartUpGlobals({.then = [] { global[controles] = 1; }})});
    EXPECT_EQ(play.Count(obj::oMenuCreditos), 1);
    const Inst c = play.First(obj::oScreenResizeCredits);
    play.As(c, [&] {
        EXPECT_EQ(global[controles], 0);
        EXPECT_EQ(global[shaders], 0);
        EXPECT_EQ(global[exibeVirtualKeys], 0);
        EXPECT_EQ(c[pad], 0);
        EXPECT_EQ(c[ligaDetectaControle], 1);
        EXPECT_EQ(c[GUIsize], 1);
        EXPECT_EQ(c[camTarget], obj::oPlayer);
        EXPECT_EQ(global[view_object][0], noone) << "the camera moves the view itself";
    });
    // A second controller's Create finds the menu there.
    play.Create(obj::oScreenResizeCredits, 0, 0);
    // Still 1 although Create has now run for two controllers.
    EXPECT_EQ(play.Count(obj::oMenuCreditos), 1);
    EXPECT_EQ(play.Ini("preferencias", "VirtualKeys"), "");
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(oScreenResizeCredits, AHandheldReadsTheTouchKeysButNeverWritesThem) {
    Play play({.room = rm::room_credits, .saveFile = "[preferencias]\r\nVirtualKeys=\"0.000000\"\r\n", .osType = 3,
               .setUp = StartUpGlobals()});
    EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[exibeVirtualKeys]); }), 0);
    play.As(Inst(), [] { global[controles] = 1; });
    play.Tap('I');
    play.Frames(3);
    // No ForgetCalls came before, so this covers the room's start as well as the tap.
    EXPECT_TRUE(play.CallsOf("ini_write_real").empty());
}

TEST(oScreenResizeNoControls, TheMapsCameraFollowsTheLevelSelectorAndNoOtherRoomsCamera) {
    {
        // The inner block ends this play before the one for the title is made.
        Play play({.room = rm::room_map1, .setUp = StartUpGlobals()});
        // The view itself follows nothing even on the map; the level selector is the target of the
        // controller's camera, held in camTarget.
        EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[view_object][0]); }), noone);
        const Inst c = play.First(obj::oScreenResizeNoControls);
        EXPECT_EQ(EvalAs(play, c, [] { return Value(Self()[camTarget]); }), obj::oSelecionaFase);
        EXPECT_EQ(EvalAs(play, c, [] { return Value(Self()[maxShake]); }), 30);
    }
    Play play({.room = rm::room_title, .setUp = StartUpGlobals()});
    const Value followed = EvalAs(play, Inst(), [] { return Value(global[view_object][0]); });
    EXPECT_NE(followed, obj::oSelecionaFase);
    // Compares the kind and not a number: an unset variable was never assigned, whereas a 0 could
    // have been written by some code.
    EXPECT_EQ(EvalAs(play, play.First(obj::oScreenResizeNoControls), [] { return Value(Self()[maxShake]); }).Kind(),
              VALUE_UNSET)
        << "init_smooth_cam never ran";
}

TEST(oScreenResizeNoControls, ItLeavesTheGuiTheTouchKeysTheControlAndThePadsAsTheyWere) {
    // Both globals start at 1, the opposite of the 0 that the credits room leaves in them, so a
    // controller resetting them here too would be noticed.
    Play play({.room = rm::room_title, .setUp = StartUpGlobals({.then = [] {
                   global[exibeVirtualKeys] = 1;
                   global[controles] = 1;
               }})});
    play.As(Inst(), [] { fn::display_set_gui_size(320, 200); });
    // Drops the calls made so far, the test's own display_set_gui_size among them; the loop at the
    // end then sees those from the change of room onwards.
    play.ForgetCalls();
    play.Goto(rm::room_story);
    play.Frames(2);
    play.As(Inst(), [] {
        EXPECT_EQ(global[exibeVirtualKeys], 1);
        EXPECT_EQ(global[controles], 1);
        // The width set in the title has to survive the change of room.
        EXPECT_EQ(fn::display_get_gui_width(), 320);
    });
    // The story's own objects tune their pads; the controller leaves them alone.
    for (const char* untouched : {"display_set_gui_maximise", "display_set_gui_size", "gamepad_set_axis_deadzone",
                                  "gamepad_set_button_threshold"})
        for (const tarn::test::BuiltinCallRecord& call : play.CallsOf(untouched))
            EXPECT_NE(call.object, obj::oScreenResizeNoControls.index) << untouched;
}

} // namespace
