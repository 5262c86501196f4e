// The highlight: keys, the d-pad and the stick move it over the cards in deal order with
// wrap-around and between the rows; a key move sends the pointer to the port's corner, and a card
// under the pointer takes the highlight after the keys; the exit and confirm keys are dead while a
// try shows.
#include <gtest/gtest.h>

#include "Game/MemoryGame/MemoryPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

void Highlight(Play& play, int card) {
    play.As(play.First(obj::oMemoryGameControl), [card] { Self()[mpos] = card; });
}

TEST(MemoryHighlight, KeysMoveItInDealOrderWithWrapAndBetweenTheRows) {
    const struct {
        int from;
        std::vector<int> keys;
        int to;
    } kCases[] = {
        {0, {VK_LEFT}, 11},      {5, {VK_RIGHT}, 6},      {11, {VK_RIGHT}, 0}, {3, {VK_UP}, 9},
        {3, {VK_DOWN}, 9},       {9, {VK_UP}, 3},         {9, {VK_DOWN}, 3},   {4, {'A'}, 3},
        {4, {'D'}, 5},           {2, {'W'}, 8},           {8, {'S'}, 2},       {4, {VK_LEFT, VK_RIGHT}, 4},
        {4, {VK_UP, VK_DOWN}, 4}, {4, {VK_LEFT, VK_DOWN}, 9},
    };
    Play play(MemoryStageRun());
    play.MouseTo(5, 5); // over no card
    for (const auto& c : kCases) {
        Highlight(play, c.from);
        for (const int key : c.keys) play.Tap(key);
        play.Frames(1);
        EXPECT_EQ(Highlighted(play), c.to) << "from " << c.from << " with " << c.keys.size() << " keys";
    }
    // Each move sent the pointer to the port's bottom-right corner.
    const std::vector<BuiltinCallRecord> moves = play.CallsOf("window_mouse_set");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().args, (std::vector<Value>{960, 540}));
}

TEST(MemoryHighlight, AHeldStickMovesOnceAndThePadsButtonsMoveToo) {
    Play play(MemoryStageRun());
    play.MouseTo(5, 5);
    const int pad = play.ConnectPad();
    play.Frames(2);
    Highlight(play, 0);
    play.PadAxis(pad, 0, 32767); // the left stick to the right, held
    play.Frames(10);
    EXPECT_EQ(Highlighted(play), 1);
    play.PadAxis(pad, 0, 0);
    play.Frames(1);
    play.PadAxis(pad, 0, 32767);
    play.Frames(3);
    EXPECT_EQ(Highlighted(play), 2);
    play.PadAxis(pad, 0, 0);
    play.PadButton(pad, 12, true); // the d-pad down
    play.Frames(1);
    play.PadButton(pad, 12, false);
    play.Frames(1);
    EXPECT_EQ(Highlighted(play), 8);
}

TEST(MemoryHighlight, TheCardUnderThePointerWinsOverAKeyMove) {
    Play play(MemoryStageRun());
    const Inst seven = Cards(play).at(7);
    play.MouseTo(Trunc(seven[x]) + 60, Trunc(seven[y]) + 90);
    play.Frames(1);
    EXPECT_EQ(Highlighted(play), 7);
    play.Tap(VK_RIGHT);
    play.Frames(1);
    EXPECT_EQ(Highlighted(play), 7);
    EXPECT_EQ(play.CallsOf("window_mouse_set").size(), 1u);
}

TEST(MemoryHighlight, ConfirmTurnsTheHighlightedCardAndIsDeadWhileATryShows) {
    Play play(MemoryStageRun());
    play.MouseTo(5, 5);
    const auto [first, second] = Miss(play);
    Confirm(play, first);
    Confirm(play, second);
    EXPECT_EQ(Cards(play)[first][flipped], 1);
    EXPECT_EQ(Cards(play)[second][flipped], 1);
    EXPECT_EQ(global[can_select], 0);
    const int third = second == 1 ? 2 : 1;
    Confirm(play, third);
    EXPECT_EQ(Cards(play)[third][flipped], 0);
    play.Tap(VK_ESCAPE);
    play.Frames(1);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    EXPECT_EQ(play.CallsOf("window_mouse_set").size(), 0u);
}

} // namespace
} // namespace tarn::test
