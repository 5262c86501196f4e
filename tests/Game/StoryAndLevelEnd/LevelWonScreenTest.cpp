// oVenceu on the real game.win: the bonus stages it opens and the achievements it asks for, its rows
// by language, the veil and the moment the menu takes input, the moves, choices and shortcut keys,
// the pointer, another menu's hit boxes, and its virtual keys gone with its room.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/LevelEndSupport.h"
#include "Game/support/AchievementFake.h"
#include "Game/support/EvalAs.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

std::string Coins(int coins, const std::string& levels = "") {
    return "[desbloqueaveis]\r\nTotalMoedaEspecial=\"" + std::to_string(coins) + ".000000\"\r\n[Levels]\r\n" +
           levels;
}

int Rows(Play& play, Inst screen) {
    return Trunc(EvalAs(play, screen, [] { return fn::array_length_1d(Self()[menu]); }));
}

const char* const kEnglishMessage =
    "Congratulations! You've unlocked a bonus stage.#You can access it from Map later too.";

TEST(LevelWonScreen, OpensEveryBonusStageReachedAndStillLocked) {
    const struct {
        const char* name;
        std::string save;
        int rows;
        std::vector<std::pair<const char*, const char*>> keys; // "Levels" keys as they stand after
        double faseBonus;                                      // 0: unset
        const char* opened;
    } cases[] = {
        {"6 coins", Coins(6), 3, {{"room_memory", ""}}, 0, nullptr},
        {"7 coins", Coins(7), 4, {{"room_memory", "\"1.000000\""}, {"room_memory2", ""}}, 1, "room_memory"},
        {"16 coins, both locked",
         Coins(16),
         4,
         {{"room_memory", "\"1.000000\""}, {"room_memory2", "\"1.000000\""}, {"room_memory3", ""}},
         2,
         "room_memory2"},
        {"7 coins, the first open",
         Coins(7, "room_memory=\"1.000000\"\r\n"),
         3,
         {{"room_memory", "\"1.000000\""}},
         0,
         nullptr},
        {"16 coins, the first entered",
         Coins(16, "room_memory=\"3.000000\"\r\n"),
         4,
         {{"room_memory", "\"3.000000\""}, {"room_memory2", "\"1.000000\""}},
         2,
         "room_memory2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play(LevelEndPlay({.saveFile = c.save}));
        AchievementFake steam({.locked = {"BonusStage1"}});
        const Inst screen = ShowWonScreen(play);
        play.Frames(1);
        EXPECT_EQ(Rows(play, screen), c.rows);
        for (const auto& [key, value] : c.keys)
            EXPECT_EQ(play.Ini("Levels", key), value) << key;
        if (c.faseBonus == 0) {
            EXPECT_EQ(Global(play, faseBonus).Kind(), VALUE_UNSET);
        } else {
            EXPECT_EQ(Global(play, faseBonus), c.faseBonus);
        }
        if (c.opened) {
            EXPECT_EQ(screen[faseBonusLiberada], c.opened);
        }
        std::vector<std::string> texts;
        for (const DrawRecord& text : ScreenDraws(play, "draw_text"))
            texts.push_back(text.call.args.at(2).Text());
        const std::vector<std::string> message = {kEnglishMessage, kEnglishMessage};
        EXPECT_EQ(texts, c.rows == 4 ? message : std::vector<std::string>{});
        const std::vector<std::string> asked = {"get BonusStage1", "set BonusStage1"};
        EXPECT_EQ(steam.Log(), c.save == Coins(6) ? std::vector<std::string>{} : asked)
            << "asked whenever the coins are reached";
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The first stage's achievement through each service; none below its coins.
TEST(LevelWonScreen, TheFirstStagesAchievementByPlatform) {
    const struct {
        const char* name;
        int coins;
        int osType;
        AchievementService service;
        std::vector<std::string> log;
    } cases[] = {
        {"Steam off", 7, 0, {.running = false}, {"get BonusStage1", "set BonusStage1"}},
        {"already unlocked", 7, 0, {.unlocked = {"BonusStage1"}}, {"get BonusStage1"}},
        {"mobile, logged in", 7, 4, {.mobile = true}, {"post BonusStage1 100"}},
        {"mobile, not logged in", 7, 4, {}, {}},
        {"below the coins", 6, 0, {}, {}},
        {"the fifth and the tenth",
         126,
         0,
         {.locked = {"BonusStage1", "BonusStage5", "BonusStage10"}},
         {"get BonusStage1", "set BonusStage1", "get BonusStage5", "set BonusStage5", "get BonusStage10",
          "set BonusStage10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play(LevelEndPlay({.saveFile = Coins(c.coins), .osType = c.osType}));
        AchievementFake service(c.service);
        ShowWonScreen(play);
        EXPECT_EQ(service.Log(), c.log);
        if (!c.service.running) {
            const auto gets = play.CallsOf("steam_get_achievement");
            ASSERT_EQ(gets.size(), 1u);
            EXPECT_EQ(gets[0].result, -1);
            EXPECT_EQ(play.CallsOf("steam_set_achievement").at(0).result, -1);
        }
    }
}

// The rows and their virtual keys in each language; in another one the rows of English stand for the
// input and no picture of text is drawn.
TEST(LevelWonScreen, RowsAndVirtualKeysByLanguage) {
    const struct {
        const char* idioma;
        std::vector<SpriteId> rows;
        bool drawn;
    } cases[] = {
        {"ingles", {spr::sBotaoNext, spr::sBotaoRestart, spr::sBotaoMap, spr::sBotaoBonusStage}, true},
        {"portugues",
         {spr::sBotaoProximo, spr::sBotaoRecomecar, spr::sBotaoMapa, spr::sBotaoEstagioBonus},
         true},
        {"klingon", {spr::sBotaoNext, spr::sBotaoRestart, spr::sBotaoMap, spr::sBotaoBonusStage}, false},
    };
    const int keys[] = {'N', 'R', 'M', 'B'};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idioma);
        const std::string language = c.idioma;
        Play play(
            LevelEndPlay({.saveFile = Coins(7), .then = [language] { global[idioma] = language.c_str(); }}));
        play.As(Inst(), [&language] { global[idioma] = language.c_str(); }); // after the pause took the saved one
        const Inst screen = ShowWonScreen(play);
        const auto added = play.CallsOf("virtual_key_add");
        ASSERT_EQ(added.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(screen[menu][i], c.rows[i].index) << i;
            EXPECT_EQ(added[i].args, (std::vector<Value>{370, 108 + 60 * i, 220, 53, keys[i]})) << i;
            EXPECT_EQ(screen[virtualMenu][i], added[i].result) << i;
        }
        EXPECT_EQ(screen[key_bonus], added[3].result);
        play.Frames(1);
        std::vector<std::string> drawn = {std::to_string(spr::sSelecionaMenuPrincipal.index) + "@370,108"};
        for (int i = 0; c.drawn && i < 4; ++i)
            drawn.push_back(std::to_string(c.rows[i].index) + "@370," + std::to_string(108 + 60 * i));
        EXPECT_EQ(SpritesDrawn(play), drawn);
        EXPECT_EQ(ScreenDraws(play, "draw_text").size(), c.drawn ? 2u : 0u);
    }
}

// 0.05 more each Draw GUI event up to 0.8, exactly 0.8 and the menu free on the 17th; the veil over
// the whole room in black; a withdrawn screen draws nothing and starts again from clear.
TEST(LevelWonScreen, TheVeilFadesInAndFreesTheMenuOnTheSeventeenthEvent) {
    Play play(LevelEndPlay());
    const Inst screen = ShowWonScreen(play);
    std::vector<double> want;
    for (int event = 1; event <= 16; ++event)
        want.push_back(0.05 * event);
    want.push_back(0.8);
    std::vector<double> free;
    EXPECT_TRUE(Near(EachFrame(play, 17,
                               [&] {
                                   free.push_back(Number(screen[liberaMenu]));
                                   return Number(screen[atualAlpha]);
                               }),
                     want, 1e-9));
    std::vector<double> freeOnlyAtTheEnd(16, 0.0);
    freeOnlyAtTheEnd.push_back(1);
    EXPECT_EQ(free, freeOnlyAtTheEnd);
    EXPECT_EQ(Number(screen[atualAlpha]), 0.8) << "exactly";
    const auto veil = play.DrawsOf("draw_rectangle_colour");
    ASSERT_EQ(veil.size(), 17u);
    EXPECT_NEAR(veil.back().alpha, 0.8, kDrawAlphaStep);
    const Value roomWidth = EvalAs(play, Inst(), [] { return Value(global[room_width]); });
    const Value roomHeight = EvalAs(play, Inst(), [] { return Value(global[room_height]); });
    EXPECT_EQ(veil.back().call.args, (std::vector<Value>{0, 0, roomWidth, roomHeight, 0, 0, 0, 0, 0}));
    play.Frames(1); // the first live step makes the hit boxes
    EXPECT_EQ(play.Count(obj::oHitMenuPrincipal), 3);
    play.As(Inst(), [] { global[ganhou] = 0; });
    play.ForgetCalls();
    play.Frames(2);
    EXPECT_TRUE(play.DrawsOf("draw_rectangle_colour").empty());
    EXPECT_TRUE(ScreenDraws(play, "draw_sprite").empty());
    EXPECT_EQ(screen[atualAlpha], 0);
    EXPECT_EQ(screen[liberaMenu], 0) << "closed once its hit boxes have gone";
    EXPECT_EQ(play.Count(obj::oHitMenuPrincipal), 0);
}

// Enter during the fade is ignored; the first step after the 17th event takes it, and the next
// room in the room order follows through the overlay.
TEST(LevelWonScreen, EnterOnceTheMenuIsLiveGoesToTheNextRoom) {
    const struct {
        RoomId from, to;
    } cases[] = {{rm::room_level1, rm::room_level2},
                 {rm::room_level9, rm::room_level10},
                 {rm::room_level0, rm::room_history_text}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.index);
        Play play(LevelEndPlay({.room = c.from}));
        ShowWonScreen(play);
        play.Frames(4);
        play.Tap(VK_RETURN);
        play.Frames(1);
        EXPECT_EQ(play.Count(obj::oTransicao), 0) << "frame 5";
        play.Frames(12);
        play.Tap(VK_RETURN);
        play.Frames(1);
        ASSERT_EQ(play.Count(obj::oTransicao), 1) << "frame 18";
        EXPECT_TRUE(ArriveIn(play, c.to));
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// The menu's input in its first live step, from a row: where the cursor ends, how often the pointer
// was parked, and which rows were chosen (row 2, the map, says so on the output console each time
// it is chosen; row 0 starts the change to room_level2).
TEST(LevelWonScreen, MovesChoicesAndShortcuts) {
    constexpr int kNone = -1;
    const struct {
        const char* name;
        int from;
        std::function<void(Play&)> act;
        int cursor;
        int parks;
        int mapChoices;
        int overlayTo; // room index, or kNone
    } cases[] = {
        {"up on row 0", 0, [](Play& p) { p.Tap(VK_UP); }, 2, 1, 0, kNone},
        {"W from the last row", 2, [](Play& p) { p.Tap('W'); }, 1, 1, 0, kNone},
        {"down on the last row", 2, [](Play& p) { p.Tap('S'); }, 0, 1, 0, kNone},
        {"up and down together", 1,
         [](Play& p) {
             p.Tap(VK_UP);
             p.Tap(VK_DOWN);
         },
         1, 0, 0, kNone},
        {"down with Enter", 1,
         [](Play& p) {
             p.Tap(VK_DOWN);
             p.Tap(VK_RETURN);
         },
         2, 1, 1, rm::room_map1.index},
        {"Enter with Space", 2,
         [](Play& p) {
             p.Tap(VK_RETURN);
             p.Tap(VK_SPACE);
         },
         2, 0, 1, rm::room_map1.index},
        {"N held", 2, [](Play& p) { p.Hold('N'); }, 0, 0, 0, kNone},
        {"N let go", 2,
         [](Play& p) {
             p.Tap('N');
             p.Frames(1);
         },
         0, 0, 0, rm::room_level2.index},
        {"a left press on row 0", 2,
         [](Play& p) {
             p.MouseTo(kRowMiddleX, RowMiddleY(0));
             p.MouseButton(1, true);
         },
         0, 0, 0, kNone},
        {"a left click on row 0", 2,
         [](Play& p) {
             p.MouseTo(kRowMiddleX, RowMiddleY(0));
             p.MouseButton(1, true);
             p.Frames(1);
             p.MouseButton(1, false);
         },
         0, 0, 0, rm::room_level2.index},
        {"the pointer resting on row 2", 0, [](Play& p) { p.MouseTo(kRowMiddleX, RowMiddleY(2)); }, 2, 0, 0,
         kNone},
        {"the pointer beside the rows", 0, [](Play& p) { p.MouseTo(300, RowMiddleY(2)); }, 0, 0, 0, kNone},
        {"B with three rows", 1,
         [](Play& p) {
             p.Tap('B');
             p.Frames(1);
         },
         1, 0, 0, kNone},
        {"M and R let go together", 0,
         [](Play& p) {
             p.Tap('M');
             p.Tap('R');
             p.Frames(1);
         },
         2, 0, 1, rm::room_level1.index},
        {"Enter again three steps after a choice", 2,
         [](Play& p) {
             p.Tap(VK_RETURN);
             p.Frames(3);
             p.Tap(VK_RETURN);
         },
         2, 0, 1, rm::room_map1.index},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play play(LevelEndPlay());
        const Inst screen = ShowWonScreen(play);
        UntilTheMenuIsLive(play);
        screen[mpos] = c.from;
        play.ForgetCalls();
        c.act(play);
        play.Frames(1);
        EXPECT_EQ(screen[mpos], c.cursor);
        const auto parks = play.CallsOf("window_mouse_set");
        EXPECT_EQ(parks.size(), static_cast<size_t>(c.parks));
        if (!parks.empty()) {
            EXPECT_EQ(parks[0].args, (std::vector<Value>{960, 540}));
        }
        int mapChoices = 0;
        for (const BuiltinCallRecord& line : play.CallsOf("show_debug_message"))
            mapChoices += line.args.at(0) == "Abriu level 1!";
        EXPECT_EQ(mapChoices, c.mapChoices);
        EXPECT_EQ(play.Count(obj::oTransicao), c.overlayTo == kNone ? 0 : 1);
        if (c.overlayTo != kNone) {
            EXPECT_EQ(Global(play, targetRoom), c.overlayTo);
        }
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// A push of the stick moves one row however long it is held, and a push of one step moves one row.
TEST(LevelWonScreen, TheStickMovesOneRowAPush) {
    Play play(LevelEndPlay());
    const int pad = play.ConnectPad();
    const Inst screen = ShowWonScreen(play);
    UntilTheMenuIsLive(play);
    constexpr int kLeftY = 1; // SDL_CONTROLLER_AXIS_LEFTY
    play.PadAxis(pad, kLeftY, 32767);
    play.Frames(5);
    EXPECT_EQ(screen[mpos], 1) << "held";
    play.PadAxis(pad, kLeftY, 0);
    play.Frames(1);
    play.PadAxis(pad, kLeftY, -32768);
    play.Frames(1);
    play.PadAxis(pad, kLeftY, 0);
    play.Frames(2);
    EXPECT_EQ(screen[mpos], 0) << "one step up";
}

// Another menu's box made before the screen's own: the screen keeps to its own boxes.
TEST(LevelWonScreen, AnotherMenusHitBoxBeforeItsOwn) {
    Play play(LevelEndPlay());
    play.Create(obj::oHitMenuPrincipal, 0, 0);
    const Inst screen = ShowWonScreen(play);
    UntilTheMenuIsLive(play);
    play.Tap(VK_DOWN);
    play.Frames(2);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    EXPECT_EQ(screen[mpos], 1);
    EXPECT_EQ(play.Count(obj::oHitMenuPrincipal), 1 + 3);
    for (int i = 0; i < 3; ++i) {
        Inst own;
        for (const Inst box : play.All(obj::oHitMenuPrincipal))
            if (screen[botao][i] == box.Id()) own = box;
        ASSERT_TRUE(own.Id() != noone) << i;
        EXPECT_EQ(own[x], 370);
        EXPECT_EQ(own[y], 180 + 60 * i);
    }
}

// The screen's virtual keys go with its room: on the map a left press where row 0 lay holds no key.
TEST(LevelWonScreen, ItsVirtualKeysGoWithItsRoom) {
    Play play(LevelEndPlay());
    ShowWonScreen(play);
    UntilTheMenuIsLive(play);
    play.Tap('M');
    play.Frames(2);
    ASSERT_TRUE(ArriveIn(play, rm::room_map1));
    play.Frames(1);
    play.MouseTo(kRowMiddleX, RowMiddleY(0) - 4);
    play.MouseButton(1, true);
    play.Frames(1);
    for (const int key : {'N', 'R', 'M'})
        EXPECT_EQ(EvalAs(play, Inst(), [key] { return fn::keyboard_check(key); }), 0) << key;
    play.MouseButton(1, false);
}

} // namespace
} // namespace tarn::test
