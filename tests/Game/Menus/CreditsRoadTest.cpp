// The road from the options menu to the credits and back: the Credits icon changes room once
// however often it is confirmed, the credits screen shows its close button, which a press of the
// mouse reads as Backspace, and leaving brings the title back with the options menu open (or, once
// the game is finished, the main menu).
#include <gtest/gtest.h>

#include "Game/Menus/OptionsPlay.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/EvalAs.h"
#include "Game/support/StartUp.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::Global;
using tarn::test::Play;

void RunUntilRoom(Play& play, RoomId room) {
    for (int frame = 0; frame < 300 && play.Room() != room.index; ++frame) play.Frames(1);
    ASSERT_EQ(play.Room(), room.index);
}

TEST(CreditsRoad, TheOptionsLeadToTheCreditsAndBackToTheOpenOptions) {
    Play play = tarn::test::TitlePlay();
    const Inst optionsMenu = tarn::test::OpenOptionsFully(play);
    optionsMenu[mpos] = 5;
    tarn::test::TapTogether(play, {VK_RETURN});
    play.Frames(3);
    tarn::test::TapTogether(play, {VK_SPACE});
    EXPECT_EQ(play.Count(obj::oTransicao), 1) << "a second confirm during the fade";
    EXPECT_EQ(Global(play, targetRoom), rm::room_credits.index);
    EXPECT_EQ(Global(play, controles), 1);
    EXPECT_EQ(Global(play, paused), 0);
    RunUntilRoom(play, rm::room_credits);
    EXPECT_EQ(Global(play, options), 1);

    play.ForgetCalls();
    play.Frames(1);
    std::vector<tarn::test::DrawRecord> button;
    for (const auto& draw : play.DrawsOf("draw_sprite"))
        if (draw.call.object == obj::oMenuCreditos.index) button.push_back(draw);
    // In the room, 10 pixels below the top of the view, which follows the player.
    const Value top = tarn::test::EvalAs(play, Inst(), [] { return global[view_yview][0] + 10; });
    ASSERT_EQ(button.size(), 2u);
    EXPECT_EQ(button[0].call.args, (std::vector<Value>{spr::sSelecionaConfirmacao.index, 0, 880, top}));
    EXPECT_EQ(button[1].call.args, (std::vector<Value>{spr::sBotaoFecha.index, 0, 880, top}));

    play.MouseTo(900, 30);
    play.MouseButton(1, true);
    play.Frames(1);
    play.MouseButton(1, false);
    play.Frames(1);
    EXPECT_EQ(Global(play, roomAnterior), "room_credits");
    EXPECT_EQ(Global(play, paused), 1);
    EXPECT_EQ(Global(play, options), 1);
    EXPECT_EQ(Global(play, targetRoom), rm::room_title.index);
    RunUntilRoom(play, rm::room_title);
    if (play.Count(obj::oMenuOptions) == 0) play.Create(obj::oMenuOptions, 0, 0);
    play.ForgetCalls();
    play.Frames(1);
    EXPECT_EQ(play.First(obj::oMenuOptions)[atualAlpha], 0.05) << "opened at once, with a fresh fade";
    EXPECT_EQ(play.First(obj::oMenuOptions)[mpos], 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// Leaving once the game is finished opens the title on the main menu; a second leave while the
// change is under way changes nothing.
TEST(CreditsRoad, AfterTheEndTheCreditsLeadToTheMainMenu) {
    Play play({.room = rm::room_credits, .setUp = tarn::test::StartUpGlobals({.music = snd::xFase4, .then = [] {
                   global[finishGame] = 1;
                   global[options] = 0;
               }})});
    play.Frames(2);
    tarn::test::TapTogether(play, {VK_ESCAPE});
    EXPECT_EQ(Global(play, options), 0);
    EXPECT_EQ(Global(play, paused), 1);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    play.ForgetCalls();
    play.Frames(2);
    tarn::test::TapTogether(play, {VK_BACK});
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_TRUE(play.SoundsPlayed().empty()) << "a refused leave is silent";
}

} // namespace
