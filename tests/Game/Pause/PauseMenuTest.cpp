// The pause menu of oPause once it has dimmed in: moving the selection by keys and stick, the
// pointer's hover, and the entries carried out by Space and by their letters.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "Game/Pause/PauseMenuEntries.h"
#include "Game/Pause/PausePlay.h"

namespace tarn::test {
namespace {
using namespace game;

TEST(PauseMenu, KeysMoveTheSelectionByTheColumnsTable) {
    struct Case {
        int from, key, to;
    };
    const Case cases[] = {
        {0, VK_UP, 5}, {5, VK_DOWN, 0}, {2, VK_RIGHT, 5}, {5, VK_RIGHT, 4},
        {5, VK_LEFT, 0}, {3, VK_LEFT, 5}, {1, 'S', 2},
    };
    Play play(PausableLevel());
    FreeToAct(play);
    PauseToTheMenu(play);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        Pause(play)[mpos] = c.from;
        play.ForgetCalls();
        play.Tap(c.key);
        play.Frames(1);
        EXPECT_EQ(Pause(play)[mpos], c.to);
        const std::vector<BuiltinCallRecord> parks = play.CallsOf("window_mouse_set");
        ASSERT_EQ(parks.size(), 1u) << "the pointer parked";
        EXPECT_EQ(parks[0].args[0], 960);
        EXPECT_EQ(parks[0].args[1], 540);
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(PauseMenu, AOneStepStickPushMovesOnceAndThePointerSelectsWhatItRestsOn) {
    Play play(PausableLevel());
    FreeToAct(play);
    const int pad = play.ConnectPad();
    PauseToTheMenu(play);
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 32767);
    play.Frames(1);
    play.PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
    play.Frames(5);
    EXPECT_EQ(Pause(play)[mpos], 1) << "moved once";

    play.MouseTo(480, 300); // entry 3 of the main column (y 288 to 341)
    play.Frames(1);
    EXPECT_EQ(Pause(play)[mpos], 3);
    play.MouseTo(920, 100); // the side entry
    play.Frames(1);
    EXPECT_EQ(Pause(play)[mpos], 5);
    play.DisconnectPad(pad);
}

// Another menu's hit box in the room: the pause makes and takes away its own boxes only.
TEST(PauseMenu, AnotherMenusHitBoxIsLeftAlone) {
    Play play(PausableLevel());
    FreeToAct(play);
    const Inst others = play.Create(obj::oHitMenuPrincipal, 0, 0);
    play.Frames(1);
    play.Tap(VK_RETURN);
    play.Frames(kDimmingFrames + 1);
    EXPECT_EQ(play.Count(obj::oHitMenuPrincipal) + play.Count(obj::oHitRedesSociais), 6)
        << "its six (the other asleep with the level)";
    play.Tap(VK_RETURN);
    play.Frames(2);
    EXPECT_EQ(play.Count(obj::oHitMenuPrincipal), 1);
    EXPECT_TRUE(play.IsActive(others));
    EXPECT_EQ(Pause(play)[liberaMenu], 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(PauseMenu, EntriesByTheirLetters) {
    // R held selects the restart, its release restarts the level and frees the snapshot.
    {
        Play play(PausableLevel());
        FreeToAct(play);
        PauseToTheMenu(play);
        const Value snapshot = Pause(play)[sprite];
        play.Hold('R');
        play.Frames(1);
        EXPECT_EQ(Pause(play)[mpos], 1);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        play.Release('R');
        play.Frames(1);
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(global[targetRoom], rm::room_level1.index);
        EXPECT_FALSE(Eval(play, [&] { return fn::surface_exists(snapshot); }));
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
    // O: the sound switch (its effect is the switch's), with no click of the menu's own; the
    // sound button shows clicaSom at the next draw.
    {
        Play play(PausableLevel());
        FreeToAct(play);
        PauseToTheMenu(play);
        play.ForgetCalls();
        play.Tap('O');
        play.Frames(2);
        EXPECT_EQ(Pause(play)[mpos], 3);
        EXPECT_TRUE(play.SoundsPlayed().empty());
        play.As(Inst(), [] { global[clicaSom] = 1; });
        play.ForgetCalls();
        play.Frames(1);
        const std::vector<DrawRecord> sprites = play.DrawsOf("draw_sprite");
        ASSERT_EQ(sprites.size(), 7u);
        EXPECT_EQ(sprites[4].call.args[0], spr::sBotaoSound.index);
        EXPECT_EQ(sprites[4].call.args[1], 1);
    }
    // L: the language switch, which rebuilds the entries through the entries' script: in
    // Portuguese the buttons and the label follow.
    {
        Play play(PausableLevel());
        FreeToAct(play);
        PauseToTheMenu(play);
        play.Tap('L');
        play.Frames(2);
        EXPECT_EQ(Pause(play)[mpos], 4);
        play.As(Pause(play), [] {
            global[idioma] = "portugues";
            scr_menu_pause_entradas();
        });
        play.ForgetCalls();
        play.Frames(1);
        const std::vector<DrawRecord> sprites = play.DrawsOf("draw_sprite");
        ASSERT_EQ(sprites.size(), 7u);
        const int portuguese[] = {spr::sBotaoContinuar.index, spr::sBotaoRecomecar.index, spr::sBotaoMapa.index,
                                  spr::sBotaoSom.index,       spr::sBotaoIdioma.index,    spr::sBotaoComoJogar.index};
        for (int entry = 0; entry < 6; ++entry) EXPECT_EQ(sprites[1 + entry].call.args[0], portuguese[entry]);
        ASSERT_EQ(play.DrawsOf("draw_text").size(), 1u);
        EXPECT_EQ(play.DrawsOf("draw_text")[0].call.args[2], "- pausado -");
    }
    // H: the help opened once at the view's middle; the pause then neither reacts nor draws.
    {
        Play play(PausableLevel());
        FreeToAct(play);
        PauseToTheMenu(play);
        play.ForgetCalls();
        play.Tap('H');
        play.Frames(2);
        EXPECT_EQ(global[comoJogar], 1);
        ASSERT_EQ(play.Count(obj::oTelaAjuda), 1);
        EXPECT_EQ(play.First(obj::oTelaAjuda)[x], 480);
        EXPECT_EQ(play.First(obj::oTelaAjuda)[y], 270);
        EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xSelect.index});
        play.ForgetCalls();
        play.Tap(VK_RETURN);
        play.Frames(1);
        EXPECT_EQ(global[paused], 1) << "Enter ignored";
        for (const DrawRecord& draw : play.Draws()) EXPECT_NE(draw.call.object, obj::oPause.index) << draw.call.name;
    }
}

} // namespace
} // namespace tarn::test
