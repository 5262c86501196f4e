// The help overlay as the menus open it: its pages by language and platform, turned by the arrows
// and a click below its close button with wrap both ways, closed when Escape or Backspace is let
// go (a click on the close button holds Backspace), and one analytics event for each opening.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/HelpScreen.h"
#include "Game/support/EvalAs.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using namespace tarn::test;

// The overlay's sprite draws in one more frame.
std::vector<DrawRecord> SpriteDrawsOfAFrame(Play& play) {
    // Each look costs a game frame. The calls are dropped first, so the list holds that frame's
    // draws alone, and input given just before the look is taken in it.
    play.ForgetCalls();
    play.Frames(1);
    std::vector<DrawRecord> draws;
    for (const DrawRecord& d : play.DrawsOf("draw_sprite"))
        if (d.call.object == obj::oTelaAjuda.index) draws.push_back(d);
    return draws;
}

std::vector<int> SpritesOfAFrame(Play& play) {
    std::vector<int> sprites;
    for (const DrawRecord& d : SpriteDrawsOfAFrame(play)) sprites.push_back(Trunc(d.call.args[0]));
    return sprites;
}

// The page drawn (sTelaAjuda's sub-image); -1 when none.
int PageDrawn(Play& play) {
    // There is no early exit: were the page sprite drawn twice, the later sub-image would count.
    int page = -1;
    for (const DrawRecord& d : SpriteDrawsOfAFrame(play))
        if (d.call.args[0].AsReal() == spr::sTelaAjuda.index) page = Trunc(d.call.args[1]);
    return page;
}

void OpenTheHelp(Play& play) {
    play.As(Inst(), [] { OpenHelpScreen(); });
}

// The language goes in through the save file, so the game's own loading has to bring it to idioma.
PlayOptions HelpIn(RoomId room, int osType, const char* language) {
    return {.room = room,
            .saveFile = std::string("[preferencias]\r\nidioma=\"") + language + "\"\r\n",
            .osType = osType,
            .setUp = StartUpGlobals({.then = [] { global[comoJogar] = 0; }})};
}

TEST(HelpScreen, PagesByLanguageAndPlatformTurningBothWays) {
    struct Case {
        RoomId room;
        int osType;
        const char* language;
        int pages[3];
    };
    // pages holds the first, second and last page. With {0, 4, 6}, left from 0 wraps to 6, D wraps
    // back to 0 and right gives 4.
    for (const Case& c : {Case{rm::room_title, os_windows, "ingles", {0, 4, 6}},
                          Case{rm::room_level1, os_android, "portugues", {1, 3, 7}},
                          Case{rm::room_title, os_ios, "klingon", {0, 2, 6}}}) {
        Play play(HelpIn(c.room, c.osType, c.language));
        OpenTheHelp(play);
        EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[idioma]); }), c.language) << "read from the save";
        EXPECT_EQ(PageDrawn(play), c.pages[0]) << c.language;
        play.Tap(vk_left);
        EXPECT_EQ(PageDrawn(play), c.pages[2]) << "left from the first shows the last";
        play.Tap('D');
        EXPECT_EQ(PageDrawn(play), c.pages[0]) << "right from the last shows the first";
        play.Tap(vk_right);
        EXPECT_EQ(PageDrawn(play), c.pages[1]);
        // A frame between, so that the tap of right is over before both keys go down.
        play.Frames(1);
        play.Hold(vk_left);
        play.Hold(vk_right);
        EXPECT_EQ(PageDrawn(play), c.pages[1]) << "both at once cancel";
        // One side is a std::string, so the texts are compared and not the pointers.
        const bool closeButton = c.language != std::string("klingon");
        // The lists are compared in order: the page has to be drawn first, the selection after it
        // and the close button last.
        std::vector<int> over = {spr::sTelaAjuda.index, spr::sSelecionaConfirmacao.index};
        if (closeButton) over.push_back(spr::sBotaoFecha.index);
        EXPECT_EQ(SpritesOfAFrame(play), over) << "the close button in the two languages only";
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

TEST(HelpScreen, AClickBelowTheCloseButtonTurnsForward) {
    Play play(HelpIn(rm::room_title, os_windows, "ingles"));
    OpenTheHelp(play);
    play.Frames(1);
    // The steps build on one another: page 0 to 4, still 4 after the click at y 50, then 6, then
    // round to 0. The close button spans y 8 to 78, so 50 is level with it and 300 is below.
    for (const auto& [y, page] : {std::pair{300, 4}, std::pair{50, 4}, std::pair{300, 6}, std::pair{300, 0}}) {
        play.MouseTo(400, y);
        play.MouseButton(1, true);
        // Looked at with the button still down: the press turns the page, not its release.
        EXPECT_EQ(PageDrawn(play), page) << "a click at y " << y;
        play.MouseButton(1, false);
        play.Frames(1);
    }
}

TEST(HelpScreen, ClosedWhenEscapeOrTheCloseButtonIsLetGoWithOneReportPerOpening) {
    Play play(HelpIn(rm::room_title, os_windows, "ingles"));
    // Both openings share one Play, whose reports are counted after the loop. SpriteDrawsOfAFrame
    // would drop the first report, so the page is not looked at here.
    for (int opening = 0; opening < 2; ++opening) {
        OpenTheHelp(play);
        ASSERT_EQ(play.Count(obj::oTelaAjuda), 1);
        // The whole list is compared, so a key left over from the first opening would fail the
        // second. The area runs from 880 to 950 across and 8 to 78 down, which takes in the click
        // at 900, 30.
        EXPECT_EQ(play.VirtualKeys(), (std::vector<Play::VirtualKeyRecord>{{1, 880, 8, 70, 70, vk_backspace}}));
        if (opening == 0) {
            play.Hold(vk_escape);
            play.Frames(10);
            EXPECT_EQ(play.Count(obj::oTelaAjuda), 1) << "held, not let go";
            play.Release(vk_escape);
        } else {
            play.MouseTo(900, 30); // on the close button
            play.MouseButton(1, true);
            play.Frames(3);
            EXPECT_EQ(play.Count(obj::oTelaAjuda), 1) << "pressed, not let go";
            play.MouseButton(1, false);
        }
        play.Frames(2);
        EXPECT_EQ(play.Count(obj::oTelaAjuda), 0) << "opening " << opening;
        EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[comoJogar]); }), 0);
        EXPECT_TRUE(play.VirtualKeys().empty()) << "its key deleted";
    }
    const std::vector<BuiltinCallRecord> reports = play.CallsOf("GoogleAnalytics_SendEventExt");
    ASSERT_EQ(reports.size(), 2u);
    for (const BuiltinCallRecord& r : reports)
        EXPECT_EQ(r.args, (std::vector<Value>{"ui_action", "acessou_ajuda", "extended", 1}));
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
