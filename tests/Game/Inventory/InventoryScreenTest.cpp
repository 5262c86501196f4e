// The inventory screen as a player meets it: the cells with their items, the unknown mark for what
// the file holds and the game does not know, the cards, the statistics, using items by mouse and by
// keys, choosing a character and leaving for the map.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Inventory/InventoryPlay.h"
#include "Game/support/Mouse.h"
#include "Shim/Win32/Win32Types.h"
#include "support/GoldenFrame.h"

namespace tarn::test {
namespace {
using namespace game;

// A player's file: three cells in use (one with an id the game does not know), one slot past the
// cells, two hearts of three, the statistics, and the second character's unlock as given.
std::string Prepared(const char* menina = "0") {
    return "[inventario]\r\nslot0=\"1.000000\"\r\nslot1=\"5.000000\"\r\nslot12=\"99.000000\"\r\nslot13=\"4."
           "000000\"\r\n"
           "[equipado]\r\nhearts=\"2.000000\"\r\n[desbloqueaveis]\r\nMenina=\"" +
           std::string(menina) +
           "\"\r\nMaximoCoracoes=\"3\"\r\nPuloDuplo=\"1.000000\"\r\n"
           "[Pontuacao]\r\nTotalMoedas=\"12.000000\"\r\nTotalMortes=\"4.000000\"\r\nInimigosEliminados=\"7."
           "000000\"\r\n"
           "HighScore=\"2500.000000\"\r\n[Tempo]\r\nHoras=\"1.000000\"\r\nMinutos=\"5.000000\"\r\nSegundos="
           "\"9.000000\"\r\n";
}

std::vector<int> ItemFramesDrawn(const Play& play) {
    std::vector<int> frames;
    for (const DrawRecord& draw : play.DrawsOf("draw_sprite"))
        if (draw.call.args[0] == spr::sItens) frames.push_back(Trunc(draw.call.args[1]));
    std::sort(frames.begin(), frames.end());
    return frames;
}

bool TextDrawn(const Play& play, const std::string& text) {
    for (const DrawRecord& draw : play.DrawsOf("draw_text"))
        if (draw.call.args[2].IsText() && text == draw.call.args[2].Text()) return true;
    return false;
}

void Click(Play& play, WindowPoint at) {
    ClickAt(play, at.x, at.y);
    play.Frames(1);
}

TEST(InventoryScreen, ShowsTheItemsTheUnknownMarkTheEmptyCellsAndALockedSecondCard) {
    InventoryPlay play({.saveFile = Prepared()});
    play.Frames(2);
    play.ForgetCalls();
    play.Frames(1);
    EXPECT_EQ(ItemFramesDrawn(play), (std::vector<int>{0, 1, 5})); // eleven cells draw no item
    int cells = 0;
    for (const DrawRecord& draw : play.DrawsOf("draw_sprite"))
        cells += draw.call.args[0] == spr::sSlotInventario;
    EXPECT_EQ(cells, 13);
    EXPECT_EQ(play.First(obj::oSelecionaPlayer)[image_index], 0);
    EXPECT_EQ(play.First(obj::oSelecionaPlayer2)[image_index], 1);
    EXPECT_EQ(play.Count(obj::oTempo), 1);
    EXPECT_EQ(play.Count(obj::oClima), 1);
    EXPECT_EQ(global[inventory][12], 99);
    EXPECT_TRUE(TextDrawn(play, "Inventory"));
    EXPECT_TRUE(TextDrawn(play, "Monkey suit"));
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(InventoryScreen, TheStatisticsCarryTheSavedValuesInThePlayersLanguage) {
    const struct {
        const char* idioma;
        std::vector<std::string> lines;
    } kCases[] = {
        {"ingles",
         {"Coins: 12", "Enemies defeated: 7", "Deaths: 4", "High score: 2500", "Play time: 1:05:09",
          "Most hearts: 3", "Double jump: yes", "Inventory"}},
        {"portugues",
         {"Moedas: 12", "Inimigos derrotados: 7", "Mortes: 4", "Recorde: 2500", "Tempo de jogo: 1:05:09",
          "Máximo de corações: 3", "Pulo duplo: sim", "Inventário"}},
    };
    for (const auto& c : kCases) {
        InventoryPlay play({.saveFile = Prepared(), .idioma = c.idioma});
        play.Frames(1);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(TextDrawn(play, line)) << c.idioma << ": " << line;
    }
}

TEST(InventoryScreen, AClickedSuitIsPutOnAndTheSuitWornBeforeTakesItsCell) {
    const struct {
        const char* worn;
        double cellAfter;
        const char* slotAfter;
    } kCases[] = {{"power0", -1, "\"0.000000\""}, {"power3", 3, "\"3.000000\""}};
    for (const auto& c : kCases) {
        InventoryPlay play({.saveFile = Prepared(), .suit = c.worn});
        play.Frames(1);
        Click(play, CellMiddle(0));
        EXPECT_EQ(global[playerPoweredUp], "power1") << c.worn;
        EXPECT_EQ(play.Ini("equipado", "powerup"), "\"power1\"") << c.worn;
        EXPECT_EQ(global[inventory][0], c.cellAfter) << c.worn;
        EXPECT_EQ(play.Ini("inventario", "slot0"), c.slotAfter) << c.worn;
    }
}

TEST(InventoryScreen, AHeartGivesBackAHeartOnlyWhileOneIsMissing) {
    InventoryPlay play({.saveFile = Prepared()});
    play.Frames(1);
    play.Tap(VK_RIGHT);
    play.Frames(1);
    play.Tap(VK_RETURN);
    play.Frames(1);
    EXPECT_EQ(global[lives], 3);
    EXPECT_EQ(play.Ini("equipado", "hearts"), "\"3.000000\"");
    EXPECT_EQ(global[inventory][1], -1);
    EXPECT_EQ(play.Ini("inventario", "slot1"), "\"0.000000\"");

    play.As(Inst(), [] { global[inventory][1] = 6; });
    play.ForgetCalls();
    play.Tap(VK_RETURN);
    play.Frames(1);
    EXPECT_EQ(global[inventory][1], 6); // at full hearts nothing is used
    EXPECT_TRUE(play.CallsOf("ini_write_real").empty());
}

// The file is outside input: whatever a cell holds that is no known item is shown with the unknown
// mark, never used and never rewritten.
TEST(InventoryScreen, ACellHoldingNoKnownItemIsNeitherUsedNorRewritten) {
    for (const char* stored : {"99.000000", "-3", "2.5", "nan", "1e309", "7"}) {
        InventoryPlay play({.saveFile = std::string("[inventario]\r\nslot0=\"") + stored + "\"\r\n"});
        play.Frames(1);
        Click(play, CellMiddle(0));
        EXPECT_EQ(global[playerPoweredUp], "power0") << stored;
        EXPECT_EQ(play.Ini("inventario", "slot0"), std::string("\"") + stored + "\"") << stored;
        EXPECT_TRUE(play.CallsOf("ini_write_real").empty()) << stored;
        EXPECT_EQ(ItemFramesDrawn(play).front(), 0) << stored;
        EXPECT_TRUE(play.Errors().empty()) << stored << ": " << play.Errors().front();
    }
}

TEST(InventoryScreen, TheSecondCardOpensWithTheGirlAndAClickChoosesHerWithTheSuitCarriedOver) {
    InventoryPlay play({.saveFile = Prepared("1.000000"), .suit = "power2"});
    play.Frames(1);
    EXPECT_EQ(play.First(obj::oSelecionaPlayer2)[image_index], 0);
    Click(play, CardMiddle(1));
    EXPECT_EQ(global[g::player], 1);
    EXPECT_EQ(play.Ini("preferencias", "player"), "\"1.000000\"");
    EXPECT_EQ(play.Ini("equipado", "powerup"), "\"power2\"");
    EXPECT_TRUE(TextDrawn(play, "Chosen"));

    play.ForgetCalls();
    Click(play, CardMiddle(1)); // the chosen one: nothing again
    EXPECT_TRUE(play.CallsOf("ini_write_real").empty());
}

TEST(InventoryScreen, ALockedCardCannotBeChosen) {
    InventoryPlay play({.saveFile = Prepared()});
    play.Frames(1);
    Click(play, CardMiddle(1));
    EXPECT_EQ(global[g::player], 0);
    EXPECT_EQ(play.Ini("preferencias", "player"), "");
    EXPECT_TRUE(TextDrawn(play, "Locked"));
}

TEST(InventoryScreen, EscapeLeavesForTheMapOnceThroughOneOverlay) {
    InventoryPlay play({.saveFile = Prepared()});
    play.Frames(1);
    play.Tap(VK_ESCAPE);
    play.Frames(1);
    ASSERT_EQ(play.Count(obj::oTransicao), 1);
    EXPECT_EQ(play.First(obj::oTransicao)[targetRoom], rm::room_map1.index);
    play.Tap(VK_ESCAPE);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
    play.Frames(120);
    EXPECT_EQ(play.Room(), rm::room_map1.index);
}

// The prepared file's screen with the highlight on the heart: the cells, the unknown mark, the
// locked card, the statistics and the heart's name and use.
TEST(InventoryScreen, DrawsAsTheGoldenFrame) {
    InventoryPlay play({.saveFile = Prepared(), .pixels = true});
    play.Frames(1);
    play.Tap(VK_RIGHT);
    play.Frames(1);
    play.MouseTo(5, 5);
    int width = 0, height = 0;
    const std::vector<uint32_t> frame = play.Screenshot(width, height);
    ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, "inventory_screen", width, height, frame);
}

} // namespace
} // namespace tarn::test
