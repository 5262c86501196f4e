// The title screen's controller on the real game.win: the standing its Create loads from the file
// (and the repair of damaged hearts), the highscore table kept in step, the logo's bob and the
// parallax layers, and the back input opening one exit dialog.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>

#include "Game/Menus/OptionsPlay.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/EvalAs.h"
#include "Shim/Win32/Win32Types.h"
#include "support/BuiltinCall.h"

namespace tarn::test {
namespace {
using namespace game;

struct KeyValue {
    const char* section;
    const char* key;
    const char* text; // as the file holds it, quotes and all
};

TEST(Title, CreateLoadsTheStandingFromTheFile) {
    const struct Case {
        const char* name;
        std::optional<std::string> save;
        int tableBest; // the highscore table's best before the run (0: an empty table)
        double lives, maxHearts, score;
        std::vector<KeyValue> file; // keys of the file afterwards
        double tableAfter;          // the table's best afterwards
    } cases[] = {
        {"no file", std::nullopt, 0, 2, 2, 0, {}, 0},
        {"hearts cut to the limit and saved",
         "[equipado]\nhearts=\"4\"\n[desbloqueaveis]\nMaximoCoracoes=\"3\"\n",
         0,
         3,
         3,
         0,
         {{"equipado", "hearts", "\"3.000000\""}},
         0},
        {"the limit is at most 5",
         "[equipado]\nhearts=\"7\"\n[desbloqueaveis]\nMaximoCoracoes=\"8\"\n",
         0,
         5,
         5,
         0,
         {{"equipado", "hearts", "\"5.000000\""}},
         0},
        {"hearts 0 start with 2",
         "[equipado]\nhearts=\"0\"\n",
         0,
         2,
         2,
         0,
         {{"equipado", "hearts", "\"0\""}},
         0},
        {"negative hearts start with 2", "[equipado]\nhearts=\"-3\"\n", 0, 2, 2, 0, {}, 0},
        {"hearts below a half start with 2", "[equipado]\nhearts=\"0.3\"\n", 0, 2, 2, 0, {}, 0},
        {"the table's best saved when none was",
         "[Pontuacao]\nHighScore=\"0\"\n",
         1200,
         2,
         2,
         1200,
         {{"Pontuacao", "HighScore", "\"1200.000000\""}},
         1200},
        {"a saved best above the table's goes into it",
         "[Pontuacao]\nHighScore=\"500\"\n",
         300,
         2,
         2,
         500,
         {{"Pontuacao", "HighScore", "\"500\""}},
         500},
        {"an equal best adds nothing", "[Pontuacao]\nHighScore=\"300\"\n", 300, 2, 2, 300, {}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play play = TitlePlay({.saveFile = c.save, .then = [&c] {
                                   if (c.tableBest) CallNamed("highscore_add", {"Best", c.tableBest});
                               }});
        EXPECT_EQ(Global(play, lives), c.lives);
        EXPECT_EQ(Global(play, maxHearts), c.maxHearts);
        EXPECT_EQ(Global(play, score), c.score);
        for (const KeyValue& kv : c.file)
            EXPECT_EQ(play.Ini(kv.section, kv.key), kv.text) << kv.key;
        if (!c.save) { EXPECT_EQ(play.SaveText(), "") << "nothing written"; }
        EXPECT_EQ(CallReal("highscore_value", {1}), c.tableAfter);
        const bool added = c.tableAfter != c.tableBest;
        ASSERT_EQ(play.CallsOf("highscore_add").size(), added ? 1u : 0u);
        if (added) { EXPECT_EQ(play.CallsOf("highscore_add")[0].args.at(0), "Player 1"); }
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

TEST(Title, CreateLoadsTheDifficultyCharacterAndThirteenInventoryCells) {
    const struct {
        std::optional<std::string> save;
        const char* difficulty;
        double player;
        std::vector<std::pair<int, double>> cells; // the cells that are not empty
    } cases[] = {
        {std::nullopt, "normal", 0, {}},
        {"[preferencias]\ndificuldade=\"hard\"\nplayer=\"2\"\n[inventario]\nslot0=\"3\"\nslot4=\"7\"\nslot12="
         "\"1\"\n"
         "slot13=\"5\"\nslot20=\"9\"\n",
         "hard",
         2,
         {{0, 3}, {4, 7}, {12, 1}}},
    };
    for (const auto& c : cases) {
        Play play = TitlePlay({.saveFile = c.save});
        EXPECT_EQ(Global(play, modoDificuldade), c.difficulty);
        EXPECT_EQ(Global(play, player), c.player);
        EXPECT_EQ(EvalAs(play, Inst(), [] { return fn::array_length_1d(global[inventory]); }), 13);
        for (int k = 0; k < 13; ++k) {
            double expected = -1;
            for (const auto& [cell, item] : c.cells)
                if (cell == k) expected = item;
            EXPECT_EQ(EvalAs(play, Inst(), [k] { return global[inventory][k].Get(); }), expected) << k;
        }
    }
}

// The logo sinks 0.05 a step until the first Alarm 1 (120 steps after the Create), then rises; the
// three front layers drift left and stay anchored to the view's bottom. (Positions are the
// runner's single-precision ones.)
TEST(Title, TheLogoBobsAndTheLayersDrift) {
    Play play = TitlePlay();
    const Inst title = play.First(obj::oTitle);
    EXPECT_EQ(title[x], 480);
    EXPECT_EQ(title[y], 15);
    play.Frames(10);
    EXPECT_NEAR(title[y].AsReal().raw(), 15.5, 1e-4);
    const double drift[] = {-2, -8, -20}, top[] = {40, -40, 240};
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_NEAR(EvalAs(play, Inst(), [slot] { return global[background_x][slot].Get(); }).AsReal().raw(),
                    drift[slot - 1], 1e-4)
            << slot;
        EXPECT_EQ(EvalAs(play, Inst(), [slot] { return global[background_y][slot].Get(); }), top[slot - 1])
            << slot;
    }
    double lowest = 0;
    int turnedAt = 0;
    for (int frame = 11; frame <= 140 && !turnedAt; ++frame) {
        const double before = title[y].AsReal().raw();
        play.Frames(1);
        if (title[y].AsReal().raw() < before) turnedAt = frame, lowest = before;
    }
    EXPECT_EQ(turnedAt, 120);
    EXPECT_NEAR(lowest, 15 + 119 * 0.05, 1e-3) << "at most 6 pixels";
    play.Frames(10);
    EXPECT_NEAR(title[y].AsReal().raw(), lowest - 11 * 0.05, 1e-3);
}

// Each back input opens one dialog at the view's centre, with the click; a second press, or one
// while the options menu or the restart dialog is open, does nothing.
TEST(Title, TheBackInputOpensOneExitDialog) {
    const struct {
        const char* name;
        int key;       // a key, or
        int padButton; // a pad button
    } inputs[] = {{"Escape", VK_ESCAPE, -1},
                  {"Backspace", VK_BACK, -1},
                  {"the second face button", 0, SDL_CONTROLLER_BUTTON_B},
                  {"select", 0, SDL_CONTROLLER_BUTTON_BACK}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        Play play = TitlePlay();
        const int pad = play.ConnectPad();
        play.Frames(2);
        const auto press = [&] {
            if (input.padButton >= 0)
                play.PadButton(pad, input.padButton, true);
            else
                play.Tap(input.key);
            play.Frames(1);
            if (input.padButton >= 0) play.PadButton(pad, input.padButton, false);
            play.Frames(1);
        };
        play.ForgetCalls();
        press();
        ASSERT_EQ(play.Count(obj::oMenuConfirmaSaida), 1);
        EXPECT_EQ(play.First(obj::oMenuConfirmaSaida)[x], 480);
        EXPECT_EQ(play.First(obj::oMenuConfirmaSaida)[y], 270);
        EXPECT_EQ(Global(play, confirmaSaida), 1);
        EXPECT_EQ(play.SoundsPlayed(), (std::vector<int>{snd::xSelect.index}));
        play.ForgetCalls();
        press();
        EXPECT_EQ(play.Count(obj::oMenuConfirmaSaida), 1);
        EXPECT_TRUE(play.SoundsPlayed().empty());
        play.DisconnectPad(pad);
    }
    for (const auto gate : {options, confirmaRecomeco}) {
        Play play = TitlePlay();
        play.Frames(1);
        play.As(Inst(), [gate] { global[gate] = 1; });
        play.Tap(VK_ESCAPE);
        play.Frames(2);
        EXPECT_EQ(play.Count(obj::oMenuConfirmaSaida), 0);
        EXPECT_EQ(Global(play, confirmaSaida), 0);
    }
}

} // namespace
} // namespace tarn::test
