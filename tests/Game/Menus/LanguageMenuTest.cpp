// The language menu of the first start on the real game.win: the two buttons and their highlight
// as drawn, the highlight moved by keys, letters, the D-pad and the stick (a push counts once, a
// push of one step too), the pointer parked on a move, the choice by key and by click, what it
// saves, and a second start that goes straight to the title in the chosen language.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/StartUp.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::Global;
using tarn::test::Play;

// The middle of entry i as the window shows it (the view is the window's 960 × 540).
constexpr int kEntryMiddleX[] = {330 + 68, 480 + 68};
constexpr int kEntryMiddleY = 180 + 68;

Play LanguageMenu(std::optional<std::string> save = {}) {
    return Play({.room = rm::room_idioma, .saveFile = std::move(save), .setUp = tarn::test::StartUpGlobals()});
}

Value Highlighted(Play& play) {
    return play.First(obj::oMenuIdioma)[mpos];
}

// One frame with these keys tapped together.
void TapTogether(Play& play, std::initializer_list<int> keys) {
    for (const int key : keys) play.Tap(key);
    play.Frames(1);
}

TEST(LanguageMenu, DrawsTheHighlightBehindTheTwoButtonsAndNoText) {
    Play play = LanguageMenu();
    play.Frames(1);
    play.ForgetCalls();
    TapTogether(play, {VK_RIGHT});
    const auto sprites = play.DrawsOf("draw_sprite");
    ASSERT_EQ(sprites.size(), 3u);
    const struct {
        SpriteId sprite;
        double x;
    } expected[] = {{spr::sSelecionaIdioma, 480}, {spr::sBotaoIngles, 330}, {spr::sBotaoPortugues, 480}};
    for (size_t i = 0; i < 3; ++i) {
        const std::vector<Value>& args = sprites[i].call.args;
        EXPECT_EQ(args.at(0), expected[i].sprite.index) << i;
        EXPECT_EQ(args.at(1), 0) << i;
        EXPECT_EQ(args.at(2), expected[i].x) << i;
        EXPECT_EQ(args.at(3), 180) << i;
    }
    EXPECT_TRUE(play.DrawsOf("draw_text").empty());
    for (const char* state : {"draw_set_colour", "draw_set_alpha", "draw_set_font", "draw_set_halign"})
        EXPECT_TRUE(play.CallsOf(state).empty()) << state;
}

// Each move from entry 0 and from entry 1, with the pointer parked on every move and only then.
TEST(LanguageMenu, KeysMoveTheHighlightOnceAStepAndWrapRound) {
    const struct {
        const char* name;
        std::initializer_list<int> keys;
        int from, to;
    } cases[] = {
        {"left from the first wraps", {VK_LEFT}, 0, 1},
        {"right from the last wraps", {VK_RIGHT}, 1, 0},
        {"D", {'D'}, 0, 1},
        {"A", {'A'}, 1, 0},
        {"left and A count once", {VK_LEFT, 'A'}, 1, 0},
        {"left and right cancel", {VK_LEFT, VK_RIGHT}, 0, 0},
        {"A and D cancel", {'A', 'D'}, 1, 1},
    };
    Play play = LanguageMenu();
    play.Frames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        play.First(obj::oMenuIdioma)[mpos] = c.from;
        play.ForgetCalls();
        TapTogether(play, c.keys);
        EXPECT_EQ(Highlighted(play), c.to);
        const auto parks = play.CallsOf("window_mouse_set");
        if (c.from == c.to) {
            EXPECT_TRUE(parks.empty());
        } else {
            ASSERT_EQ(parks.size(), 1u);
            EXPECT_EQ(parks[0].args.at(0), 960);
            EXPECT_EQ(parks[0].args.at(1), 540);
        }
    }
    play.Hold(VK_RIGHT);
    play.Frames(5);
    EXPECT_EQ(Highlighted(play), 0) << "a held key moves once (from 1)";
}

// A push of the stick moves once however long it lasts; it moves again only after coming back.
TEST(LanguageMenu, AStickPushMovesOnceAndAOneStepPushToo) {
    Play play = LanguageMenu();
    const int pad = play.ConnectPad();
    play.Frames(2);
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    play.Frames(1);
    EXPECT_EQ(Highlighted(play), 1);
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    for (int frame = 1; frame <= 5; ++frame) {
        play.Frames(1);
        EXPECT_EQ(Highlighted(play), 1) << "let go after one step: moved once (" << frame << ")";
    }
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    play.Frames(10);
    EXPECT_EQ(Highlighted(play), 0) << "held: moved once";
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -12000);
    play.Frames(3);
    EXPECT_EQ(Highlighted(play), 0) << "inside the dead zone";
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
    play.PadButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    play.Frames(3);
    EXPECT_EQ(Highlighted(play), 1) << "the D-pad, held, moves once";
    play.DisconnectPad(pad);
}

// Right, then Enter: Portuguese saved as the only two keys, told, silent, and the title next; a
// second start with that file goes from the second intro screen straight to the title in
// Portuguese.
TEST(LanguageMenu, AChoiceIsSavedAndTheNextStartGoesStraightToTheTitle) {
    std::string saved;
    {
        Play play = LanguageMenu();
        play.Frames(1);
        TapTogether(play, {VK_RIGHT});
        play.ForgetCalls();
        TapTogether(play, {VK_RETURN});
        // (A new key goes in front of its section.)
        EXPECT_EQ(play.SaveText(), "[preferencias]\r\nidiomaSelecionado=\"true\"\r\nidioma=\"portugues\"\r\n");
        EXPECT_EQ(Global(play, idioma), "portugues");
        EXPECT_NE(play.Output().find("Idioma português selecionado!\n"), std::string::npos);
        EXPECT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(play.First(obj::oMenuIdioma)[i], play.First(obj::oTransicao)[id]);
        // A second confirm while the change is under way is refused: nothing more is told or made.
        const size_t told = play.Output().size();
        play.Frames(5);
        TapTogether(play, {VK_SPACE});
        EXPECT_EQ(play.Output().find("Idioma", told), std::string::npos);
        EXPECT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_TRUE(play.SoundsPlayed().empty());
        for (int frame = 0; frame < 300 && play.Room() != rm::room_title.index; ++frame) play.Frames(1);
        EXPECT_EQ(play.Room(), rm::room_title.index);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
        saved = play.SaveText();
    }
    Play again({.room = rm::room_intro2, .saveFile = saved});
    again.Tap(VK_SPACE);
    again.Frames(1);
    EXPECT_EQ(Global(again, targetRoom), rm::room_title.index);
    EXPECT_EQ(Global(again, idioma), "portugues");
}

// A release over a button chooses it at once, whichever was highlighted; resting over one
// highlights it, and the highlight stays when the pointer leaves.
TEST(LanguageMenu, TheMouseHighlightsByHoverAndChoosesByRelease) {
    Play play = LanguageMenu();
    play.Frames(1);
    play.MouseTo(kEntryMiddleX[1], kEntryMiddleY);
    play.Frames(1);
    EXPECT_EQ(Highlighted(play), 1);
    play.MouseTo(100, 100);
    play.Frames(1);
    EXPECT_EQ(Highlighted(play), 1);
    EXPECT_TRUE(play.Ini("preferencias", "idioma").empty());
    play.MouseTo(kEntryMiddleX[0], kEntryMiddleY);
    play.MouseButton(1, true);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oTransicao), 0) << "a press chooses nothing";
    play.MouseButton(1, false);
    play.Frames(1);
    EXPECT_EQ(Highlighted(play), 0);
    EXPECT_EQ(play.Ini("preferencias", "idioma"), "\"ingles\"");
    EXPECT_NE(play.Output().find("Idioma inglês selecionado!\n"), std::string::npos);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
}

} // namespace
