// scr_menu_venceu and scr_proximo on the real game.win, run by the level-won screen: the row taken
// as a whole number, the map with the day-and-night and weather settings and the music's gain, the
// bonus stage marked as entered, and the credits after the last room.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/LevelEndSupport.h"
#include "Game/StoryAndLevelEnd/LevelWonMenu.h"
#include "Game/support/EvalAs.h"
#include "Game/support/Music.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// The screen's script on the row given, run as the screen's Step runs it.
void Choose(Play& play, Inst screen, double row) {
    screen[mpos] = row;
    play.ForgetCalls();
    EXPECT_EQ(EvalAs(play, screen, [] { return scr_menu_venceu(); }), 0);
}

TEST(LevelWonMenu, TheRowIsTakenAsAWholeNumber) {
    const struct {
        double row;
        bool restart;
    } cases[] = {{1.5, true}, {1.99, true}, {4, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Play play(LevelEndPlay());
        const Inst screen = ShowWonScreen(play);
        Choose(play, screen, c.row);
        if (!c.restart) {
            EXPECT_TRUE(play.Calls().empty());
            continue;
        }
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(Global(play, targetRoom), rm::room_level1.index);
        EXPECT_NE(play.Ini("equipado", "hearts"), "") << "the restart's save";
    }
}

// The map: the music back to full volume even when it is off, the pause over, the two settings as
// saved, their controllers made once, the debug line, and room_map1 (its sound only with the music on).
TEST(LevelWonMenu, TheMapWithTheSettingsAsSaved) {
    const struct {
        const char* name;
        std::string save;
        bool music;
        double cicloTemporal, particulas;
    } cases[] = {
        {"day and night on, music off", "[preferencias]\r\ntempo=\"true\"\r\nclima=\"false\"\r\n", false, 1,
         0},
        {"no settings, music on", "", true, 0, 0},
        {"weather on", "[preferencias]\r\nclima=\"true\"\r\n", true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play(LevelEndPlay({.saveFile = c.save, .then = [] { global[paused] = 1; }}));
        play.Create(obj::oTempo, 0, 0);
        if (!c.music) {
            ASSERT_TRUE(PauseMusicForGood(play, snd::xFase));
        }
        const Inst screen = ShowWonScreen(play);
        Choose(play, screen, 2);
        std::vector<BuiltinCallRecord> gains; // the screen's (the overlay fades the music in its own)
        for (const BuiltinCallRecord& gain : play.CallsOf("audio_sound_gain"))
            if (gain.object == obj::oVenceu.index) gains.push_back(gain);
        ASSERT_EQ(gains.size(), 1u);
        EXPECT_EQ(gains[0].args.at(1), 1);
        EXPECT_EQ(gains[0].args.at(2), 500);
        EXPECT_EQ(Global(play, paused), 0);
        EXPECT_EQ(Global(play, cicloTemporal), c.cicloTemporal);
        EXPECT_EQ(Global(play, particulas), c.particulas);
        EXPECT_EQ(play.Count(obj::oTempo), 1);
        EXPECT_EQ(play.Count(obj::oClima), 1);
        EXPECT_EQ(screen[mundoAtual], rm::room_map1.index);
        EXPECT_NE(play.Output().find("Abriu level 1!"), std::string::npos);
        EXPECT_EQ(play.SoundsPlayed(), c.music ? std::vector<int>{snd::xSelect.index} : std::vector<int>{});
        EXPECT_TRUE(ArriveIn(play, rm::room_map1));
    }
}

// The bonus row enters room_memory, whichever stage was opened, and marks that stage as entered.
TEST(LevelWonMenu, TheBonusStageIsEnteredAndMarked) {
    Play play(LevelEndPlay({.saveFile = "[desbloqueaveis]\r\nTotalMoedaEspecial=\"16.000000\"\r\n"}));
    ShowWonScreen(play);
    UntilTheMenuIsLive(play);
    play.Tap('B');
    play.Frames(2);
    EXPECT_EQ(play.Ini("Levels", "room_memory2"), "\"3.000000\"");
    EXPECT_EQ(play.Ini("Levels", "room_memory"), "\"1.000000\"");
    EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xEnteringLevel.index});
    EXPECT_TRUE(ArriveIn(play, rm::room_memory));
}

// scr_proximo after the last room of the order: the game is finished and the credits follow.
TEST(LevelWonMenu, AfterTheLastRoomTheCredits) {
    Play play(LevelEndPlay({.room = rm::room_level10}));
    play.As(Inst(), [] { global[finishGame] = 0; });
    play.ForgetCalls();
    EXPECT_EQ(EvalAs(play, Inst(), [] { return scr_proximo(); }), 0);
    EXPECT_EQ(Global(play, finishGame), 1);
    ASSERT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_EQ(Global(play, targetRoom), rm::room_credits.index);
}

} // namespace
} // namespace tarn::test
