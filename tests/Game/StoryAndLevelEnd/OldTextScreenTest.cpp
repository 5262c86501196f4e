// The old text screen of room_history_text and the placeholder box of oText: the placeholder, the
// box at the view's corner, the skip keys tried in their order, and the three ways out.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/StorySupport.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::Play;
using tarn::test::Skip;

constexpr int kSpace = 32, kEnter = 13, kFace1 = 32769, kStart = 32778;

Play OldTextScreen() {
    return Play({.room = rm::room_history_text, .setUp = tarn::test::StartUpGlobals()});
}

std::string Placeholder() {
    std::string text;
    for (int i = 1; i <= 17; ++i) text += std::string("Aqui vai o texto") + (i == 17 ? "" : i == 10 ? ",  " : ", ");
    return text + "...";
}

TEST(OldTextScreen, TypesThePlaceholderFromTheViewsCorner) {
    Play play = OldTextScreen();
    const Inst box = play.First(obj::oWriteText);
    EXPECT_EQ(box[v::text], Placeholder());
    EXPECT_EQ(box[textLength], 308);
    EXPECT_EQ(box[x], 0);
    EXPECT_EQ(box[y], 0);
    EXPECT_EQ(play.First(obj::oText_OLD)[pad], 0);
    EXPECT_EQ(play.First(obj::oText_OLD)[ligaDetectaControle], 1);
    const Inst other = play.Create(obj::oText, 0, 0);
    ASSERT_TRUE(other);
    const std::vector<Inst> boxes = play.All(obj::oWriteText);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1][v::text], Placeholder());
    EXPECT_EQ(boxes[1][x], 480);
    EXPECT_EQ(boxes[1][y], 378);
    EXPECT_EQ(boxes[1][depth], -2);
}

// The skip test asks for Space, the pad's face 1 and Start, then Enter, and stops at the first
// that was pressed.
TEST(OldTextScreen, TriesTheSkipKeysInTheirOrderAndStopsAtTheFirst) {
    const struct {
        std::optional<Skip> skip;
        std::vector<std::pair<std::string, int>> asked;
    } cases[] = {
        {std::nullopt,
         {{"keyboard_check_pressed", kSpace}, {"gamepad_button_check_pressed", kFace1},
          {"gamepad_button_check_pressed", kStart}, {"keyboard_check_pressed", kEnter}}},
        {Skip::Space, {{"keyboard_check_pressed", kSpace}}},
        {Skip::PadFace1, {{"keyboard_check_pressed", kSpace}, {"gamepad_button_check_pressed", kFace1}}},
        {Skip::PadStart,
         {{"keyboard_check_pressed", kSpace}, {"gamepad_button_check_pressed", kFace1},
          {"gamepad_button_check_pressed", kStart}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skip ? tarn::test::NameOf(*c.skip) : "nothing");
        Play play = OldTextScreen();
        const int pad = play.ConnectPad();
        play.Frames(2);
        play.ForgetCalls();
        if (c.skip) Press(play, *c.skip, pad);
        else play.Frames(1);
        std::vector<std::pair<std::string, int>> asked;
        for (const tarn::test::BuiltinCallRecord& call : play.Calls())
            if (call.name == "keyboard_check_pressed" || call.name == "gamepad_button_check_pressed")
                asked.push_back({call.name, Trunc(call.args.back())});
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(play.Count(obj::oTransicao), c.skip ? 1 : 0);
    }
}

// A skip key or a click leaves for the title once (a second press starts no other change); the
// timer leaves for the next room after 20 seconds.
TEST(OldTextScreen, LeavesForTheTitleAtASkipOrAClickAndForTheNextRoomAfterTwentySeconds) {
    for (const Skip skip : {Skip::Enter, Skip::Click, Skip::SpaceAndClick}) {
        SCOPED_TRACE(tarn::test::NameOf(skip));
        Play play = OldTextScreen();
        play.Frames(5);
        Press(play, skip);
        tarn::test::ExpectLeavingOnceTo(play, rm::room_title);
        play.Frames(2);
        Press(play, Skip::SpaceAndClick);
        EXPECT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(tarn::test::RoomAfterTheChange(play), rm::room_title.index);
    }
    Play play = OldTextScreen();
    play.Frames(1199);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
    play.Frames(1);
    tarn::test::ExpectLeavingOnceTo(play, rm::modeloPrimeiroMundo1);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}
} // namespace
