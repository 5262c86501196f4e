// The level's screen controller: the special coins already taken, the globals of play it prepares,
// the GUI layer following the window, the camera's target, and the touch keys a handheld player
// shows or hides (and the choice saved).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/Screen.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::EvalAs;
using tarn::test::Play;
using tarn::test::StartUpGlobals;

// Reads the three pegouMoeda entries from the room's first oScreenResize, so the room must hold
// one. The result is in coin order: a save with only the second coin taken gives 0, 1, 0.
std::vector<double> TakenCoins(Play& play) {
    const Inst controller = play.First(obj::oScreenResize);
    std::vector<double> coins;
    for (int coin = 0; coin < 3; ++coin)
        coins.push_back(EvalAs(play, controller, [&] { return Value(controller[pegouMoeda][coin]); }).AsReal().raw());
    return coins;
}

TEST(oScreenResize, TheSpecialCoinsAreTheOnesSavedUnderTheRoomsName) {
    // Each section marks a different coin, so a read from the wrong room shows: room_level3 must
    // give 0, 1, 0, while room_level2's section would give 1, 0, 0.
    const std::string save = "[room_level3]\r\nSegundaMoedaEspecial=\"1.000000\"\r\n"
                             "[room_level2]\r\nPrimeiraMoedaEspecial=\"1.000000\"\r\n";
    {
        // The inner block ends this game before the next one starts from the same save text.
        Play play({.room = rm::room_level3, .saveFile = save, .setUp = StartUpGlobals()});
        EXPECT_EQ(TakenCoins(play), (std::vector<double>{0, 1, 0}));
    }
    Play play({.room = rm::room_level4, .saveFile = save, .setUp = StartUpGlobals()});
    EXPECT_EQ(TakenCoins(play), (std::vector<double>{0, 0, 0})) << "a room without a section";
}

TEST(oScreenResize, ItPreparesPlayOnWindows) {
    // These three globals start at 1, so the zeros expected below can only come from the
    // controller's own preparation.
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals({.then = [] {
                   global[controles] = 1;
                   global[shader] = 1;
                   global[exibeVirtualKeys] = 1;
               }})});
    const Inst c = play.First(obj::oScreenResize);
    play.As(c, [&] {
        EXPECT_EQ(global[controlType], "digitalPad");
        EXPECT_EQ(global[controles], 0);
        EXPECT_EQ(global[shader], 0);
        EXPECT_EQ(global[exibeVirtualKeys], 0) << "no touch keys on Windows";
        EXPECT_EQ(c[pad], 0);
        EXPECT_EQ(c[ligaDetectaControle], 1);
        EXPECT_EQ(c[caixaHUD], 0);
        EXPECT_EQ(c[GUIsize], 1);
        // Still 1 means the touch keys are yet to be made; on a handheld it drops to 0 once they
        // are, and a pause raises it again.
        EXPECT_EQ(c[criaVirtualKeys], 1);
        EXPECT_EQ(c[s_jump], 0);
        // The middle of the 960 by 540 GUI: 480 and 270.
        EXPECT_EQ(c[posicaoFimX], 480);
        EXPECT_EQ(c[posicaoFimY], 270);
        EXPECT_EQ(c[alphaFim], 1);
        EXPECT_EQ(c[maxShake], 30);
        EXPECT_EQ(c[camTarget], obj::oPlayer);
        EXPECT_EQ(global[view_object][0], noone) << "the camera moves the view itself";
    });
    EXPECT_EQ(play.Ini("preferencias", "VirtualKeys"), "") << "neither read nor written on Windows";
    EXPECT_TRUE(play.CallsOf("ini_write_real").empty());
    EXPECT_EQ(play.CallsOf("display_set_gui_maximise").size(), 1u);
    EXPECT_TRUE(play.CallsOf("display_set_gui_maximise")[0].args.empty());
}

TEST(oScreenResize, TheGuiFollowsTheWindowAgainWhateverSizeWasSetBefore) {
    Play play({.room = rm::room_title, .setUp = StartUpGlobals()});
    play.As(Inst(), [] { fn::display_set_gui_size(320, 200); });
    // Proves that the odd size took hold first; without this, the 960 and 540 below could pass
    // with nothing having been reset.
    EXPECT_EQ(EvalAs(play, Inst(), [] { return fn::display_get_gui_width(); }), 320);
    play.Goto(rm::room_level1);
    EXPECT_EQ(EvalAs(play, Inst(), [] { return fn::display_get_gui_width(); }), 960) << "the back buffer's";
    EXPECT_EQ(EvalAs(play, Inst(), [] { return fn::display_get_gui_height(); }), 540);
}

// A handheld player in control, no help screen, not paused.
std::function<void()> HandheldPlay(double control = 1, double pausedNow = 0, double helpOpen = 0) {
    // Captures by value because the returned function runs after these parameters are gone.
    return StartUpGlobals({.then = [=] {
        global[comoJogar] = helpOpen;
        global[paused] = pausedNow;
        global[controles] = control;
    }});
}

// Hands the player control (the transition overlay does at the end of its fade-in).
void GiveControl(Play& play, double control = 1) {
    // Has to come after the Play is built: the controller sets controles to 0 when it prepares the
    // room, so the value given in the set-up does not last.
    play.As(Inst(), [&] { global[controles] = control; });
}

double TouchKeysShown(Play& play) {
    return EvalAs(play, Inst(), [] { return Value(global[exibeVirtualKeys]); }).AsReal().raw();
}

TEST(oScreenResize, AHandheldPlayerTogglesTheTouchKeysWithIOrFaceFour) {
    Play play({.room = rm::room_level1, .osType = 4, .setUp = HandheldPlay()});
    EXPECT_EQ(TouchKeysShown(play), 1) << "no VirtualKeys saved: shown";
    // On a handheld the controller listens to pad slot 1, against slot 0 on Windows, which is why
    // two pads are connected further down.
    EXPECT_EQ(EvalAs(play, play.First(obj::oScreenResize), [] { return Value(Self()[pad]); }), 1);
    GiveControl(play);
    // A tap is a press followed by a release, and the two frames let the game see both.
    play.Tap('I');
    play.Frames(2);
    EXPECT_EQ(TouchKeysShown(play), 0);
    // Ini gives the raw text, quotes included, and a real is saved with six decimals, so 0 reads
    // back as "0.000000".
    EXPECT_EQ(play.Ini("preferencias", "VirtualKeys"), "\"0.000000\"");
    const int first = play.ConnectPad(), second = play.ConnectPad(); // slots 0 and 1
    play.Frames(1);
    play.PadButton(first, SDL_CONTROLLER_BUTTON_Y, true); // face 4
    play.Frames(1);
    EXPECT_EQ(TouchKeysShown(play), 0) << "slot 0 is not the handheld's pad";
    play.PadButton(second, SDL_CONTROLLER_BUTTON_Y, true);
    play.Frames(1);
    EXPECT_EQ(TouchKeysShown(play), 1);
    EXPECT_EQ(play.Ini("preferencias", "VirtualKeys"), "\"1.000000\"");
    play.PadButton(second, SDL_CONTROLLER_BUTTON_Y, false);
    play.Frames(1);
    play.DisconnectPad(first);
    play.DisconnectPad(second);
    play.Hold('I');
    play.Frames(5);
    EXPECT_EQ(TouchKeysShown(play), 0) << "one toggle for one press";
}

TEST(oScreenResize, TheTouchKeysStayWhilePausedHelpedOrOutOfControl) {
    struct Case {
        const char* when;
        double control, pausedNow, helpOpen;
    };
    // Each row breaks one condition of the playable state (control 1, not paused, no help screen).
    // The 0.9 row shows that control has to be complete: a value that merely counts as true is not
    // enough.
    for (const Case& c : {Case{"paused", 1, 1, 0}, Case{"on the help screen", 1, 0, 1},
                          Case{"before the player has control", 0, 0, 0}, Case{"with control 0.9", 0.9, 0, 0}}) {
        // Saved as 0 because a missing key means shown: the 0 read next proves that the file was
        // used, and a stray toggle would turn it to 1.
        Play play({.room = rm::room_level1, .saveFile = "[preferencias]\r\nVirtualKeys=\"0.000000\"\r\n",
                   .osType = 4, .setUp = HandheldPlay(c.control, c.pausedNow, c.helpOpen)});
        EXPECT_EQ(TouchKeysShown(play), 0) << "as saved";
        play.As(Inst(), [&c] { global[paused] = c.pausedNow; }); // the pause controller starts unpaused
        GiveControl(play, c.control);
        play.Tap('I');
        play.Frames(2);
        EXPECT_EQ(TouchKeysShown(play), 0) << c.when;
        // A toggle also saves the choice, so the absence of a write rules out one that was undone
        // before the check above.
        EXPECT_TRUE(play.CallsOf("ini_write_real").empty()) << c.when;
    }
}

TEST(oScreenResize, TheDormantShaderStepsStayOff) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    play.Frames(3);
    play.Goto(rm::room_level2);
    EXPECT_TRUE(play.CallsOf("application_surface_draw_enable").empty()) << "Room End, with shader 0";
    // Compares the kind and not the number, since a clock that had started would hold a real, even
    // at 0.
    EXPECT_EQ(EvalAs(play, play.First(obj::oScreenResize), [] { return Value(Self()[seconds]); }).Kind(),
              VALUE_UNSET)
        << "the shader clock never runs";
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Were an oShader made (nothing in the game makes one), the controller's clock would start at 0 and
// run at two a second, and its Room End would give the runner its copy back.
TEST(oScreenResize, TheShaderStepsRunOnceAnOShaderTurnsThemOn) {
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    play.Create(obj::oShader, 0, 0);
    // At two a second, 30 frames make 1: half a second at 60 steps a second, or 1/30 a step.
    play.Frames(30);
    EXPECT_EQ(EvalAs(play, play.First(obj::oScreenResize), [] { return Value(Self()[seconds]); }), 1);
    // Drops the calls made so far, so that the list below holds only what the room change causes.
    play.ForgetCalls();
    play.Goto(rm::room_level2);
    const std::vector<tarn::test::BuiltinCallRecord> enables = play.CallsOf("application_surface_draw_enable");
    // Stops the test here when the list is empty, as the next lines index its first entry.
    ASSERT_FALSE(enables.empty());
    // The first call is the one that counts: it must come from the controller itself, with 1 to
    // turn the runner's drawing on.
    EXPECT_EQ(enables[0].object, obj::oScreenResize.index);
    EXPECT_EQ(enables[0].args.at(0), 1);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
