// scr_recomeca, a new game asked for in a level: the file reset to what carries over, kept on the
// caller as read, the run's globals reset, the ambience controllers made once, and the difficulty
// room; a reset whose write fails leaves the file and the language and still starts anew.
#include <gtest/gtest.h>

#include "Files/Base/Console.h"
#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFiles.h"
#include "Game/support/FailingWrites.h"
#include "support/CapturingConsole.h"

namespace tarn::test {
namespace {
using namespace game;

// Mid-level: 3 hearts of 3, a restart point, the game paused.
std::function<void()> MidLevel() {
    return RestartPointIn(rm::room_level0, [] {
        // Both values differ from what a new game must leave, 2 hearts and not paused, so the
        // later checks can pass only if the reset really wrote them.
        global[maxHearts] = 3;
        global[paused] = 1;
    });
}

// What every new game resets, whatever the file held.
void ExpectTheRunStartsAnew(Play& play, const Inst caller) {
    EXPECT_EQ(global[lives], 2);
    EXPECT_EQ(global[maxHearts], 2);
    EXPECT_EQ(global[paused], 0);
    EXPECT_EQ(global[checkpoint], -4);
    EXPECT_EQ(global[checkpointR], 0);
    EXPECT_EQ(global[checkpointX], 0);
    EXPECT_EQ(global[checkpointY], 0);
    // One controller of each kind, whether or not one stood in the room before: the first test
    // places an oTempo itself, so a second one made by the script would give 2 here.
    EXPECT_EQ(play.Count(obj::oTempo), 1);
    EXPECT_EQ(play.Count(obj::oClima), 1);
    // The whole list is compared, so a second select sound or any other sound fails as well.
    EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xSelect.index});
    // The overlay is looked up next, so the count has to hold first. A failed ASSERT leaves only
    // this helper; the calling test goes on with its own checks.
    ASSERT_EQ(play.Count(obj::oTransicao), 1);
    const Inst overlay = play.First(obj::oTransicao);
    EXPECT_EQ(overlay[targetRoom], rm::room_difficulty.index);
    EXPECT_EQ(global[targetRoom], rm::room_difficulty.index);
    EXPECT_EQ(caller[i], overlay.Id());
}

TEST(NewGame, OverAGameUnderWay) {
    Play play({.room = rm::room_level0, .saveFile = kOldSave, .setUp = MidLevel()});
    play.Create(obj::oTempo, 0, 0);
    // Set above the 2 expected afterwards, so that the reset of the lives shows.
    play.As(Inst(), [] { global[lives] = 3; });
    const Inst caller = RunOnACaller(play, scr_recomeca);
    // Compared section by section and key by key after parsing, not as raw text.
    EXPECT_EQ(Parse(play.SaveText()), kAfterReset);
    // Follows the saved flags read below: tempoSalvo "true" gives 1 here, climaSalvo "false" gives
    // 0 for particulas.
    EXPECT_EQ(global[cicloTemporal], 1);
    EXPECT_EQ(global[particulas], 0);
    EXPECT_EQ(global[idioma], "portugues");
    // The values as read, each in its own type: the flags stay the strings "true" and "false", the
    // counts are numbers. The play time agrees with its parts: 1 hour, 6 minutes and 40 seconds
    // are 3600 + 360 + 40 = 4000 seconds.
    const struct {
        const char* name;
        Value kept, read;
    } kept[] = {{"tempoSalvo", caller[tempoSalvo], "true"},
                {"climaSalvo", caller[climaSalvo], "false"},
                {"idiomaSelecionado", caller[idiomaSelecionado], "portugues"},
                {"selecaoIdioma", caller[selecaoIdioma], "false"},
                {"totalMoedas", caller[totalMoedas], 250},
                {"pontuacao", caller[pontuacao], 0},
                {"SegundoPersonagem", caller[SegundoPersonagem], 0},
                {"segundosJogados", caller[segundosJogados], 40},
                {"minutosJogados", caller[minutosJogados], 6},
                {"horasJogadas", caller[horasJogadas], 1},
                {"tempoTotalJogado", caller[tempoTotalJogado], 4000},
                {"qualidade", caller[qualidade], 1},
                {"efeitos", caller[efeitos], 1},
                {"tocaSons", caller[tocaSons], 0}};
    for (const auto& k : kept)
        EXPECT_EQ(k.kept, k.read) << k.name;
    ExpectTheRunStartsAnew(play, caller);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(NewGame, OfNoFile) {
    Play play({.room = rm::room_level0, .setUp = MidLevel()});
    // Differs from the default, so finding "ingles" at the end proves that the language was
    // replaced.
    play.As(Inst(), [] { global[idioma] = "portugues"; });
    const Inst caller = RunOnACaller(play, scr_recomeca);
    const Parsed file = Parse(play.SaveText());
    // The section is compared whole: a missing key, an extra one or another number format fails.
    // If the section itself is absent, at() throws and the test fails there.
    EXPECT_EQ(file.at("preferencias"), (std::map<std::string, std::string>{{"tempo", "false"},
                                                                           {"clima", "false"},
                                                                           {"idioma", "ingles"},
                                                                           {"idiomaSelecionado", "false"},
                                                                           {"filtros", "1.000000"},
                                                                           {"detalhes", "1.000000"},
                                                                           {"sons", "1.000000"},
                                                                           {"tutorial", "false"}}));
    EXPECT_EQ(file.at("Tempo").at("Total"), "0.000000");
    EXPECT_EQ(file.at("Pontuacao").at("HighScore"), "0.000000");
    EXPECT_EQ(global[idioma], "ingles");
    EXPECT_EQ(global[cicloTemporal], 0);
    EXPECT_EQ(global[particulas], 0);
    EXPECT_EQ(caller[tempoTotalJogado], 0);
    ExpectTheRunStartsAnew(play, caller);
}

// The reset's write fails: the old file and the language stay, one line on the error console says
// so, and the new game goes on from the values read.
TEST(NewGame, AFailedWriteLeavesTheFileAndTheLanguage) {
    Play play({.room = rm::room_level0, .saveFile = kOldSave, .setUp = MidLevel()});
    play.As(Inst(), [] { global[idioma] = "ingles"; }); // not the saved one the pause took
    // Declared before the capture that refers to it, and so destroyed after it.
    CapturingConsole errors;
    const ScopedConsole capture(ErrorConsole, errors);
    // Declared outside the block because the checks after it still need the caller.
    Inst caller;
    {
        // Lives to the end of the block, so it spans the script's run and none of the checks.
        const FailingWrites failing;
        caller = RunOnACaller(play, scr_recomeca);
    }
    // Compared as raw text here: the file must be unchanged to the byte.
    EXPECT_EQ(play.SaveText(), kOldSave);
    EXPECT_EQ(global[idioma], "ingles");
    // The caller holds the language read from the file while the global keeps its own; the two
    // differ on purpose, so a mix-up would show.
    EXPECT_EQ(caller[idiomaSelecionado], "portugues");
    EXPECT_EQ(global[cicloTemporal], 1) << "from the flag read";
    // Exactly one line, and checked with ASSERT because the next check indexes it.
    ASSERT_EQ(errors.Lines().size(), 1u) << errors.Text();
    EXPECT_NE(errors.Lines()[0].find("SaveGame.sav"), std::string::npos) << errors.Lines()[0];
    ExpectTheRunStartsAnew(play, caller);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(NewGame, NothingUnlessPassaTelaIsSet) {
    Play play({.room = rm::room_level0, .saveFile = kOldSave, .setUp = StartUpGlobals({.then = [] {
                                                                  global[passaTela] = 0;
                                                              }})});
    RunOnACaller(play, scr_recomeca);
    // Not one recorded built-in call: the script must stop at the flag before it reads the file,
    // plays the sound or makes an overlay.
    EXPECT_TRUE(play.Calls().empty());
    EXPECT_EQ(play.SaveText(), kOldSave);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    EXPECT_EQ(global[checkpoint], -4);
}

} // namespace
} // namespace tarn::test
