// scr_game_over and oGameOver on the real game.win: the save file reset to the fifteen keys that
// carry over (also with a copy in the program folder, and a failed write that loses nothing), the
// run's globals, one screen however often it runs, and the screen's one row to the title.
#include <gtest/gtest.h>

#include "Files/Base/Console.h"
#include "Game/PlayerAndLevel/SaveFiles.h"
#include "Game/StoryAndLevelEnd/GameOver.h"
#include "Game/StoryAndLevelEnd/LevelEndSupport.h"
#include "Game/support/EvalAs.h"
#include "Game/support/FailingWrites.h"
#include "Game/support/Music.h"
#include "Game/support/ProgramFolder.h"
#include "Shim/Win32/Win32Types.h"
#include "support/CapturingConsole.h"

namespace tarn::test {
namespace {
using namespace game;

// Well into the game: levels, items, a level's coins, the difficulty and the touch keys; no "tempo"
// and no "filtros".
const std::string kWellIntoTheGame =
    "[preferencias]\r\nidioma=\"portugues\"\r\nidiomaSelecionado=\"true\"\r\nclima=\"true\"\r\n"
    "dificuldade=\"hard\"\r\nVirtualKeys=\"0.000000\"\r\n"
    "[Pontuacao]\r\nTotalMoedas=\"812.000000\"\r\nHighScore=\"4400.000000\"\r\nTotalMortes=\"9.000000\"\r\n"
    "[Levels]\r\nLevel0=\"2.000000\"\r\nLevel1=\"2.000000\"\r\nroom_memory=\"1.000000\"\r\n"
    "[inventario]\r\nslot0=\"4.000000\"\r\n[room_level1]\r\nPrimeiraMoedaEspecial=\"1.000000\"\r\n"
    "[desbloqueaveis]\r\nMenina=\"1.000000\"\r\nTotalMoedaEspecial=\"12.000000\"\r\n"
    "[Tempo]\r\nTotal=\"5000.000000\"\r\nroom_level1=\"80.000000\"\r\n";

Parsed AfterTheGameOver(const char* filtros) {
    return {{"preferencias",
             {{"tempo", "false"},
              {"clima", "true"},
              {"idioma", "portugues"},
              {"idiomaSelecionado", "true"},
              {"filtros", filtros},
              {"detalhes", "1.000000"},
              {"sons", "1.000000"},
              {"tutorial", "false"}}},
            {"Pontuacao", {{"TotalMoedas", "812.000000"}, {"HighScore", "4400.000000"}}},
            {"desbloqueaveis", {{"Menina", "1.000000"}}},
            {"Tempo",
             {{"Segundos", "0.000000"},
              {"Minutos", "0.000000"},
              {"Horas", "0.000000"},
              {"Total", "5000.000000"}}}};
}

// Mid-level: 3 hearts of 3, a restart point, the game paused.
std::function<void()> MidLevel() {
    return [] {
        global[maxHearts] = 3;
        global[lives] = 3;
        global[paused] = 1;
        global[checkpoint] = 100123;
        global[checkpointR] = rm::room_level1;
        global[checkpointX] = 1200;
        global[checkpointY] = 448;
    };
}

void ExpectTheRunIsReset(Play& play) {
    EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[lives]); }), 2);
    EXPECT_EQ(Global(play, maxHearts), 2);
    EXPECT_EQ(Global(play, paused), 0);
    EXPECT_EQ(Global(play, checkpoint), -4);
    EXPECT_EQ(Global(play, checkpointR), 0);
    EXPECT_EQ(Global(play, checkpointX), 0);
    EXPECT_EQ(Global(play, checkpointY), 0);
    EXPECT_EQ(Global(play, cicloTemporal), 0);
    EXPECT_EQ(Global(play, particulas), 1);
    EXPECT_EQ(play.Count(obj::oTempo), 1);
    EXPECT_EQ(play.Count(obj::oClima), 1);
}

TEST(GameOver, TheFileKeepsOnlyWhatCarriesOverAndTheRunStartsAnew) {
    const struct {
        int osType;
        const char* filtros;
    } cases[] = {{0, "1.000000"}, {4, "0.000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.osType);
        Play play(LevelEndPlay({.saveFile = kWellIntoTheGame, .osType = c.osType}));
        const Inst screen = ShowGameOver(play, MidLevel());
        EXPECT_EQ(Parse(play.SaveText()), AfterTheGameOver(c.filtros));
        EXPECT_EQ(Global(play, idioma), "portugues");
        ExpectTheRunIsReset(play);
        ASSERT_EQ(play.Count(obj::oGameOver), 1);
        EXPECT_EQ(screen[x], 0);
        EXPECT_EQ(screen[y], 0);
        // Again, over a file changed since: rewritten, and still one screen.
        play.As(Inst(), [] {
            fn::ini_open("SaveGame.sav");
            fn::ini_write_real("Levels", "Level2", 1);
            fn::ini_close();
            global[lives] = 1;
        });
        play.As(play.First(obj::oPlayer), [] { scr_game_over(); });
        EXPECT_EQ(Parse(play.SaveText()), AfterTheGameOver(c.filtros));
        EXPECT_EQ(play.Count(obj::oGameOver), 1);
        EXPECT_EQ(play.First(obj::oGameOver).Id(), screen.Id());
        ExpectTheRunIsReset(play);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// A copy of the file in the program folder, where reads fall back: the save folder's file is reset.
TEST(GameOver, ACopyInTheProgramFolderChangesNothing) {
    ProgramFolder program;
    program.Write("SaveGame.sav", kWellIntoTheGame);
    PlayOptions options = LevelEndPlay({.saveFile = kWellIntoTheGame});
    options.gameFile = program.GameFile();
    Play play(options);
    ShowGameOver(play, MidLevel());
    EXPECT_EQ(Parse(play.SaveText()), AfterTheGameOver("1.000000"));
    EXPECT_EQ(program.Read("SaveGame.sav"), kWellIntoTheGame);
    EXPECT_EQ(play.Count(obj::oGameOver), 1);
}

// The write fails: the old file stays whole, the error console says so, the language stays, and the
// rest of the game over goes on.
TEST(GameOver, AFailedWriteLosesNothing) {
    Play play(LevelEndPlay({.saveFile = kWellIntoTheGame}));
    play.As(Inst(), [] { global[idioma] = "ingles"; }); // not the saved one the pause took
    CapturingConsole errors;
    const ScopedConsole capture(ErrorConsole, errors);
    {
        const FailingWrites failing;
        ShowGameOver(play, MidLevel());
    }
    EXPECT_EQ(play.SaveText(), kWellIntoTheGame);
    ASSERT_EQ(errors.Lines().size(), 1u) << errors.Text();
    EXPECT_NE(errors.Lines()[0].find("SaveGame.sav"), std::string::npos) << errors.Lines()[0];
    EXPECT_EQ(Global(play, idioma), "ingles");
    ExpectTheRunIsReset(play);
    EXPECT_EQ(play.Count(obj::oGameOver), 1);
}

// The one row by language (none drawn in another), and its virtual key X over it.
TEST(GameOver, TheRowByLanguage) {
    const struct {
        const char* idioma;
        SpriteId row;
        bool drawn;
    } cases[] = {{"ingles", spr::sBotaoMainMenu, true},
                 {"portugues", spr::sBotaoMenuPrincipal, true},
                 {"klingon", spr::sBotaoMainMenu, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idioma);
        const std::string language = c.idioma;
        const std::string save = "[preferencias]\r\nidioma=\"" + language + "\"\r\n";
        Play play(LevelEndPlay({.saveFile = save}));
        const Inst screen = ShowGameOver(play);
        EXPECT_EQ(screen[menu][0], c.row.index);
        const auto added = play.CallsOf("virtual_key_add");
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(added[0].args, (std::vector<Value>{370, 108, 220, 53, 'X'}));
        EXPECT_EQ(screen[key_main_menu], added[0].result);
        play.Frames(1);
        std::vector<std::string> drawn = {std::to_string(spr::sSelecionaMenuPrincipal.index) + "@370,108"};
        if (c.drawn) drawn.push_back(std::to_string(c.row.index) + "@370,108");
        EXPECT_EQ(SpritesDrawn(play), drawn);
    }
}

// X let go once the menu is live: the title through the overlay, with the select sound only while
// the music plays; a move keeps the one row and parks the pointer; input during the fade counts not.
TEST(GameOver, XLetGoLeavesForTheTitle) {
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music);
        Play play(LevelEndPlay());
        if (!music) {
            ASSERT_TRUE(PauseMusicForGood(play, snd::xFase));
        }
        const Inst screen = ShowGameOver(play);
        play.Tap('X');
        play.Frames(kFramesUntilLive);
        EXPECT_EQ(play.Count(obj::oTransicao), 0) << "during the fade";
        play.ForgetCalls();
        play.Tap(VK_DOWN);
        play.Frames(1);
        EXPECT_EQ(screen[mpos], 0);
        EXPECT_EQ(play.CallsOf("window_mouse_set").size(), 1u);
        play.Tap('X');
        play.Frames(1);
        EXPECT_EQ(play.Count(obj::oTransicao), 0) << "pressed only";
        play.Frames(1);
        ASSERT_EQ(play.Count(obj::oTransicao), 1) << "let go";
        EXPECT_EQ(play.SoundsPlayed(), music ? std::vector<int>{snd::xSelect.index} : std::vector<int>{});
        EXPECT_TRUE(ArriveIn(play, rm::room_title));
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

} // namespace
} // namespace tarn::test
