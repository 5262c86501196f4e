// scr_inicia from the title screen: the day-and-night and weather settings restored (a setting not
// on written back "false"), their controllers made once, and the world map once level 2 is open or
// cleared, else the difficulty room; nothing at all unless passaTela is set.
#include <gtest/gtest.h>

#include "Game/PlayerAndLevel/Progress.h"
#include "Game/PlayerAndLevel/SaveFiles.h"
#include "Game/support/Music.h"

namespace tarn::test {
namespace {
using namespace game;

// Every case is a run of its own from the title room: its save is loaded, scr_inicia runs once on
// a caller, and the globals, the file and the transition overlay are then checked.
TEST(StartPlay, TheSettingsRestoredAndPlayGoesOnWhereTheFileSays) {
    // Two rows mark the limits of what counts. Level2 at 0.5 is not yet open, so play goes to the
    // difficulty room, while 1 and 2 go to the map. clima="TRUE" is not "true": particulas stays 0
    // and the key is written back as "false".
    const struct {
        const char* name;
        std::optional<std::string> save;
        double cicloTemporal, particulas;
        // In the order of the writes, since the whole list is compared: tempo comes before clima.
        std::vector<std::string> written; // the settings written back
        int to;
    } cases[] = {
        {"no file", std::nullopt, 0, 0, {"tempo", "clima"}, rm::room_difficulty.index},
        {"Level2 open", "[Levels]\r\nLevel2=\"1.000000\"\r\n", 0, 0, {"tempo", "clima"}, rm::room_map1.index},
        {"Level2 cleared",
         "[Levels]\r\nLevel2=\"2.000000\"\r\n",
         0,
         0,
         {"tempo", "clima"},
         rm::room_map1.index},
        {"Level2 0.5", "[Levels]\r\nLevel2=\"0.5\"\r\n", 0, 0, {"tempo", "clima"}, rm::room_difficulty.index},
        {"only level 0 cleared",
         "[Levels]\r\nLevel0=\"2.000000\"\r\nLevel1=\"1.000000\"\r\n",
         0,
         0,
         {"tempo", "clima"},
         rm::room_difficulty.index},
        {"day and night on",
         "[preferencias]\r\ntempo=\"true\"\r\nclima=\"TRUE\"\r\n",
         1,
         0,
         {"clima"},
         rm::room_difficulty.index},
        {"both on",
         "[preferencias]\r\ntempo=\"true\"\r\nclima=\"true\"\r\n",
         1,
         1,
         {},
         rm::room_difficulty.index},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play({.room = rm::room_title, .saveFile = c.save, .setUp = StartUpGlobals()});
        // Set beforehand, so that the 0 expected below can come from the script alone and not from
        // the start-up globals.
        play.As(Inst(), [] { global[paused] = 1; });
        const Inst caller = RunOnACaller(play, scr_inicia);
        EXPECT_EQ(global[paused], 0);
        EXPECT_EQ(global[cicloTemporal], c.cicloTemporal);
        EXPECT_EQ(global[particulas], c.particulas);
        std::vector<std::string> written;
        // The arguments are section, key and value. A setting that is on must cause no write at
        // all, so with both on the list stays empty.
        for (const BuiltinCallRecord& call : play.CallsOf("ini_write_string")) {
            EXPECT_EQ(call.args[2], "false");
            written.push_back(call.args[1].Text());
        }
        EXPECT_EQ(written, c.written);
        for (const std::string& key : c.written)
            EXPECT_EQ(play.Ini("preferencias", key), "\"false\"");
        if (c.cicloTemporal == 1) {
            EXPECT_EQ(play.Ini("preferencias", "tempo"), "\"true\"") << "not rewritten";
        }
        EXPECT_EQ(play.Count(obj::oTempo), 1);
        EXPECT_EQ(play.Count(obj::oClima), 1);
        // The same in every case, even where the overlay leads to the difficulty room.
        EXPECT_EQ(caller[mundoAtual], rm::room_map1.index);
        EXPECT_NE(play.Output().find("Abriu level 1!\n"), std::string::npos);
        EXPECT_EQ(play.SoundsPlayed(), std::vector<int>{snd::xSelect.index});
        // Asserted, as the checks below read the overlay's own variables. The target room must
        // stand both on the overlay and in the global of the same name.
        ASSERT_EQ(play.Count(obj::oTransicao), 1);
        const Inst overlay = play.First(obj::oTransicao);
        EXPECT_EQ(overlay[targetRoom], c.to);
        EXPECT_EQ(global[targetRoom], c.to);
        EXPECT_EQ(caller[i], overlay.Id());
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

TEST(StartPlay, ControllersThatExistAreNotMadeAgainAndTheMusicOffPlaysNoSound) {
    // The title's music object starts the title's tune as the room starts: that one paused.
    Play play({.room = rm::room_title, .setUp = StartUpGlobals({.music = snd::xMusic})});
    // Has to come before the script runs: the empty sound list below depends on the title's tune
    // being paused.
    ASSERT_TRUE(PauseMusicForGood(play, snd::xMusic));
    // Just one of the two controllers is there beforehand, so one run shows both sides: oTempo
    // stays at one and the absent oClima is made.
    play.Create(obj::oTempo, 0, 0);
    RunOnACaller(play, scr_inicia);
    EXPECT_EQ(play.Count(obj::oTempo), 1);
    EXPECT_EQ(play.Count(obj::oClima), 1);
    EXPECT_TRUE(play.SoundsPlayed().empty());
    // The lack of sound does not hold up the room change.
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
}

TEST(StartPlay, NothingUnlessPassaTelaIsSet) {
    Play play({.room = rm::room_title, .setUp = StartUpGlobals()});
    play.As(Inst(), [] { global[passaTela] = 0; }); // (the title's Create sets it)
    const Inst caller = RunOnACaller(play, scr_inicia);
    // No recorded call of any kind, so the script stops before it even opens the save.
    EXPECT_TRUE(play.Calls().empty());
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    EXPECT_EQ(play.Count(obj::oTempo), 0);
    // Unset rather than 0: the script has not assigned the variable on its caller.
    EXPECT_TRUE(caller[tempoSalvo].Get().IsUnset());
    EXPECT_EQ(play.SaveText(), "");
}

} // namespace
} // namespace tarn::test
