// The start of the game on the real game.win: the start-up object's values and Android services,
// the two intro screens timed and skipped, the name line that plays once, and the second screen's
// choice between the language menu and the title by the save file.
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL2/SDL.h>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Shim/Win32/Win32Types.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::Global;
using tarn::test::Play;

// Frames until the room is `room` (at most `limit`); the frame count then.
int RunUntilRoom(Play& play, RoomId room, int limit = 600) {
    for (int i = 0; i < limit && play.Room() != room.index; ++i) play.Frames(1);
    return play.FrameCount();
}

TEST(Intro, TheStartUpObjectGivesTheRunItsStartValues) {
    Play play;
    const Inst init = play.First(obj::oInit);
    EXPECT_EQ(Global(play, checkpoint), -4);
    for (const auto tag : {checkpointR, checkpointX, checkpointY}) EXPECT_EQ(Global(play, tag), 0);
    EXPECT_EQ(Global(play, roomAnterior), "room_intro");
    for (const auto tag : {comeca, auxiliarMusica, smoothCam}) EXPECT_EQ(Global(play, tag), 1);
    EXPECT_FALSE(Global(play, passaTela).IsReal()) << "the title's global is not the start-up object's own";
    EXPECT_EQ(init[passaTela], 0);
    EXPECT_EQ(init[b::alarm][0], 240);
    EXPECT_EQ(init[ligaDetectaControle], 1);
    EXPECT_EQ(init[pad], 0);
    EXPECT_EQ(tarn::test::CallReal("gamepad_get_axis_deadzone", {0}), 0.5);
    EXPECT_NEAR(tarn::test::CallReal("gamepad_get_button_threshold", {0}), 0.1, 1e-6);
    EXPECT_TRUE(play.CallsOf("achievement_login").empty());
    EXPECT_TRUE(play.CallsOf("GoogleAnalytics_Init").empty());
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(Intro, OnAndroidTheStartUpLogsInOnceAndStartsTheAnalytics) {
    Play play({.osType = 4});
    EXPECT_EQ(play.CallsOf("achievement_login_status").size(), 1u);
    EXPECT_EQ(play.CallsOf("achievement_login").size(), 1u);
    const auto analytics = play.CallsOf("GoogleAnalytics_Init");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_TRUE(analytics[0].args.at(0).IsText());
    EXPECT_EQ(analytics[0].args.at(1), 0);
    EXPECT_EQ(play.First(obj::oInit)[pad], 1);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// No input from a fresh start: each screen hands over in the step its alarm fires, 240 steps
// after its start, and the game reaches the language menu with no language set; the name line
// wraps in step 107 and holds its last frame.
TEST(Intro, WithoutInputBothScreensLastFourSecondsAndLeadToTheLanguageMenu) {
    Play play;
    const Inst name = play.First(obj::oNome);
    play.Frames(106);
    EXPECT_NEAR(name[image_speed].Get().AsReal().raw(), 0.6, 1e-6); // kept in single precision
    play.Frames(1);
    EXPECT_EQ(name[image_speed], 0);
    EXPECT_EQ(name[image_index], 63);
    play.Frames(239 - 107);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    EXPECT_EQ(name[image_index], 63);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_EQ(Global(play, targetRoom), rm::room_intro2.index);

    const int started = RunUntilRoom(play, rm::room_intro2);
    ASSERT_EQ(play.Room(), rm::room_intro2.index);
    play.Frames(239);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    play.Frames(1);
    EXPECT_EQ(play.FrameCount(), started + 240);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_EQ(Global(play, targetRoom), rm::room_idioma.index);
    RunUntilRoom(play, rm::room_idioma);
    EXPECT_EQ(play.Room(), rm::room_idioma.index);
    EXPECT_FALSE(Global(play, idioma).IsText());
    EXPECT_FALSE(std::filesystem::exists(play.SaveFolder() + "SaveGame.sav"));
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// A second skip while the first hand-over runs starts nothing: one overlay, and the second room
// starts once.
TEST(Intro, ASecondSkipDuringTheHandOverStartsNoSecondChange) {
    Play play({.watch = {"tsl_Object_oLogo2_Create_0"}});
    play.Frames(2);
    play.Tap(VK_SPACE);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oTransicao), 1) << "the hand-over in the frame of the press";
    play.Frames(5);
    play.Tap(VK_SPACE);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    RunUntilRoom(play, rm::room_intro2);
    play.Frames(120);
    EXPECT_EQ(play.Room(), rm::room_intro2.index);
    EXPECT_EQ(play.Runs().size(), 1u);
}

TEST(Intro, SkipsInTheFirstStepHandOverInThatStep) {
    const struct {
        const char* name;
        std::function<void(Play&)> press;
    } skips[] = {
        {"Enter", [](Play& play) { play.Tap(VK_RETURN); }},
        {"a left click", [](Play& play) { play.MouseButton(1, true); }},
        {"the pad's start button", [](Play& play) { play.PadButton(play.ConnectPad(), SDL_CONTROLLER_BUTTON_START, true); }},
        {"the pad's first face button", [](Play& play) { play.PadButton(play.ConnectPad(), SDL_CONTROLLER_BUTTON_A, true); }},
    };
    for (const RoomId room : {rm::room_intro, rm::room_intro2}) {
        for (const auto& skip : skips) {
            SCOPED_TRACE(skip.name);
            Play play({.room = room});
            skip.press(play);
            play.Frames(1);
            EXPECT_EQ(play.Count(obj::oTransicao), 1);
            EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
        }
    }
}

// The second screen's way on, by the saved language choice; options and comoJogar close on
// every way, idioma takes only the two languages, and reading leaves the file as it was.
TEST(Intro, TheSecondScreenGoesOnByTheSavedChoice) {
    const struct {
        std::optional<std::string> save;
        RoomId next;
        const char* idiomaAfter;
    } cases[] = {
        {{}, rm::room_idioma, "antes"},
        {"[preferencias]\nidiomaSelecionado=true\nidioma=portugues\n", rm::room_title, "portugues"},
        {"[preferencias]\nidiomaSelecionado=true\nidioma=ingles\n", rm::room_title, "ingles"},
        {"[preferencias]\nidiomaSelecionado=true\n", rm::room_title, "ingles"},
        {"[preferencias]\nidiomaSelecionado=True\nidioma=portugues\n", rm::room_idioma, "antes"},
        {"[preferencias]\nidiomaSelecionado=true\nidioma=klingon\n", rm::room_title, "antes"},
        {"[preferencias]\nidioma=portugues\n", rm::room_idioma, "antes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save.value_or("no file"));
        Play play({.room = rm::room_intro2, .saveFile = c.save, .setUp = [] {
                       global[idioma] = "antes";
                       global[options] = 1;
                       global[comoJogar] = 1;
                   }});
        play.Tap(VK_SPACE);
        play.Frames(1);
        EXPECT_EQ(Global(play, targetRoom), c.next.index);
        EXPECT_EQ(Global(play, idioma), c.idiomaAfter);
        EXPECT_EQ(Global(play, options), 0);
        EXPECT_EQ(Global(play, comoJogar), 0);
        EXPECT_EQ(play.SaveText(), c.save.value_or(""));
        EXPECT_EQ(std::filesystem::exists(play.SaveFolder() + "SaveGame.sav"), c.save.has_value());
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The name line is made once, by the first logo.
TEST(Intro, ASecondLogoMakesNoSecondNameLine) {
    Play play;
    play.Create(obj::oLogo, 0, 0);
    EXPECT_EQ(play.Count(obj::oNome), 1);
    EXPECT_EQ(play.First(obj::oNome)[x], 480);
    EXPECT_EQ(play.First(obj::oNome)[y], 270 + 96);
}

// Both screens keep their pictures in the middle of whatever view the screen controller gives.
TEST(Intro, TheScreensStayCentredOnTheView) {
    for (const RoomId room : {rm::room_intro, rm::room_intro2}) {
        Play play({.room = room});
        play.As(Inst(), [] {
            global[view_wview][0] = 960;
            global[view_hview][0] = 768;
        });
        play.Frames(1);
        const ObjectId timer = room == rm::room_intro ? obj::oInit : obj::oFundoLogo2;
        const ObjectId logo = room == rm::room_intro ? obj::oLogo : obj::oLogo2;
        for (const ObjectId object : {timer, logo}) {
            EXPECT_EQ(play.First(object)[x], 480);
            EXPECT_EQ(play.First(object)[y], 384);
        }
        if (room == rm::room_intro) { EXPECT_EQ(play.First(obj::oNome)[y], 384 + 96); }
    }
}

} // namespace
