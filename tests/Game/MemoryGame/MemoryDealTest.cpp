// The controller's deal: twelve cards and their hit areas in two rows of six, each shape on exactly
// two cards whatever the draws, one debug line per card, and the analytics event once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Game/MemoryGame/MemoryPlay.h"

namespace tarn::test {
namespace {
using namespace game;

int CardX(int i) {
    return 90 + 130 * (i % 6);
}
int CardY(int i) {
    return i < 6 ? 90 : 290;
}

TEST(MemoryDeal, TwelveCardsLieInTwoRowsWithTheirHitAreasAndTheirDebugLines) {
    Play play(MemoryStageRun());
    const Inst control = play.First(obj::oMemoryGameControl);
    ASSERT_TRUE(control);
    const std::vector<Inst> cards = Cards(play);
    ASSERT_EQ(cards.size(), 12u);
    EXPECT_EQ(play.Count(obj::oHitMemoria), 12);
    std::string lines;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(cards[i][x], CardX(i)) << i;
        EXPECT_EQ(cards[i][y], CardY(i)) << i;
        const Target hit = Of(control[botao][i]);
        EXPECT_EQ(hit[x], CardX(i)) << i;
        EXPECT_EQ(hit[y], CardY(i)) << i;
        EXPECT_EQ(control[posicaoX][i], CardX(i));
        EXPECT_EQ(control[posicaoY][i], CardY(i));
        lines += "Carta" + std::to_string(i) + ": " + std::to_string(cards[i].Id()) + "\n";
    }
    EXPECT_NE(play.Output().find(lines), std::string::npos) << play.Output();
    const std::vector<BuiltinCallRecord> analytics = play.CallsOf("GoogleAnalytics_SendEventExt");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0].args,
              (std::vector<Value>{"ui_action", "entrou_jogo_memoria", "extended", 1}));
    EXPECT_EQ(global[selectionNumber], 0);
    EXPECT_EQ(global[flipAttempts], 5);
    EXPECT_EQ(global[can_select], 1);
    EXPECT_EQ(global[match].At(1, 0), "null");
    EXPECT_EQ(global[match].At(1, 1), 999);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The deal again and again in one run, from other seeds: always two cards of each shape, and the
// deals differ.
TEST(MemoryDeal, EveryDealPutsEachShapeOnTwoCards) {
    Play play(MemoryStageRun());
    std::set<std::vector<std::string>> deals;
    for (int run = 0; run < 200; ++run) {
        play.As(Inst(), [run] {
            for ([[maybe_unused]] Inst old : With(obj::oCarta)) fn::instance_destroy();
            for ([[maybe_unused]] Inst old : With(obj::oHitMemoria)) fn::instance_destroy();
            for ([[maybe_unused]] Inst old : With(obj::oMemoryGameControl)) fn::instance_destroy();
            fn::random_set_seed(run);
        });
        play.Create(obj::oMemoryGameControl, 128, 0);
        const std::vector<std::string> types = Types(play);
        ASSERT_EQ(types.size(), 12u) << run;
        std::map<std::string, int> counts;
        for (const std::string& type : types) ++counts[type];
        EXPECT_EQ(counts, (std::map<std::string, int>{{"circulo", 2}, {"hexagono", 2}, {"pentagono", 2},
                                                      {"quadrado", 2}, {"retangulo", 2}, {"triangulo", 2}}))
            << run;
        deals.insert(types);
        play.Frames(1);
    }
    EXPECT_GT(deals.size(), 100u);
}

} // namespace
} // namespace tarn::test
