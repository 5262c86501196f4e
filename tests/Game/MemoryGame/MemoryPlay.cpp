/*
 * Starts the memory stage with its globals set and lets a test act on cards by number. The number
 * is a position in the controller's carta array, so an index from Pairs or Miss can go straight to
 * Click or Confirm. Nothing is cached: the helpers read the running game on each call, so the
 * controller must exist.
 */
#include "Game/MemoryGame/MemoryPlay.h"

#include <map>

#include "Game/Inventory/InventoryPlay.h"
#include "Game/support/StartUp.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
using namespace game;

namespace {
constexpr int kCards = 12, kCardWidth = 120, kCardHeight = 180;
constexpr int kLeftButton = 1;
} // namespace

PlayOptions MemoryStageRun(MemoryStage stage) {
    return {.room = rm::room_memory,
            .saveFile = stage.saveFile,
            .osType = stage.osType,
            .setUp = StartUpGlobals({.musicPlaying = stage.musicPlaying, .then = [stage] {
                                         global[faseBonus] = stage.stage;
                                         global[idioma] = stage.idioma;
                                         global[paused] = 1;
                                         InventoryAsTheTitleLeavesIt();
                                         // Runs last, so a test's own set-up can override the
                                         // globals and the inventory set above.
                                         if (stage.then) stage.then();
                                     }})};
}

std::vector<Inst> Cards(const Play& play) {
    std::vector<Inst> cards;
    const Inst control = play.First(obj::oMemoryGameControl);
    for (int i = 0; i < kCards; ++i) {
        const int id = Trunc(control[carta][i]);
        // An id with no live oCarta adds nothing, and the later cards would then move up one
        // position.
        for (const Inst card : play.All(obj::oCarta))
            if (card.Id() == id) cards.push_back(card);
    }
    return cards;
}

std::vector<std::string> Types(const Play& play) {
    std::vector<std::string> types;
    for (const Inst card : Cards(play)) types.emplace_back(Value(card[v::type]).Text());
    return types;
}

std::vector<std::pair<int, int>> Pairs(const Play& play) {
    std::map<std::string, std::vector<int>> byType;
    const std::vector<std::string> types = Types(play);
    for (int i = 0; i < static_cast<int>(types.size()); ++i) byType[types[i]].push_back(i);
    std::vector<std::pair<int, int>> pairs;
    // Ordered by the shape's text, not by the deal; at(1) throws if a shape lies on a single card.
    for (const auto& [type, cards] : byType) pairs.emplace_back(cards.at(0), cards.at(1));
    return pairs;
}

std::pair<int, int> Miss(const Play& play) {
    const std::vector<std::string> types = Types(play);
    // With two cards of each shape this ends at 1 or 2: if card 1 matches card 0, card 2 cannot.
    for (int j = 1; j < kCards; ++j)
        if (types[j] != types[0]) return {0, j};
    return {0, 1};
}

void Click(Play& play, int card) {
    const Inst target = Cards(play).at(card);
    // A card's position is its top-left corner, so one at (90, 90) is clicked at (150, 180).
    play.MouseTo(Trunc(target[x]) + kCardWidth / 2, Trunc(target[y]) + kCardHeight / 2);
    play.MouseButton(kLeftButton, true);
    play.Frames(1);
    play.MouseButton(kLeftButton, false);
}

void Confirm(Play& play, int card) {
    // Keep the pointer off the cards, since a card under it takes the highlight.
    play.As(play.First(obj::oMemoryGameControl), [card] { Self()[mpos] = card; });
    play.Tap(VK_RETURN);
    play.Frames(1);
}

int Highlighted(const Play& play) {
    return Trunc(play.First(obj::oMemoryGameControl)[mpos]);
}

} // namespace tarn::test
