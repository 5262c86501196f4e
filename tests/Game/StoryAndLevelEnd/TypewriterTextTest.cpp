// The typewriter box on the real game.win: what scr_text sets, the characters typed by drawn frame
// (the whole part of the running sum of the speed), the band and the text with their draw state,
// a second box in front of the first, an empty text, and accented letters counted as characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/StoryAndLevelEnd/TypewriterText.h"
#include "Game/support/Play.h"

namespace {
using namespace game;
using tarn::test::DrawRecord;
using tarn::test::Play;

constexpr uint32_t kBlack = 0, kWhite = 16777215;
constexpr float kBandAlpha = 153.0f / 255; // 0.6 kept as a byte

// A story room whose own screen opens no box (another language): the boxes are the test's own.
Play QuietStoryRoom() {
    return Play({.room = rm::room_story_boss1, .setUp = [] { global[idioma] = "espanhol"; }});
}

// Opens a box as the story screens do, at the middle of the view and 70 % down.
void Open(Play& play, const std::string& page, double speed) {
    play.As(Inst(), [&] { scr_text(page, speed, 480, 378); });
}

// The text each drawn frame shows, frame by frame.
std::vector<std::string> Typed(Play& play, int frames) {
    std::vector<std::string> shown;
    for (int f = 0; f < frames; ++f) {
        play.ForgetCalls();
        play.Frames(1);
        const std::vector<DrawRecord> texts = play.DrawsOf("draw_text_ext");
        shown.push_back(texts.size() == 1 && texts[0].call.args[2].Text() ? texts[0].call.args[2].Text() : "?");
    }
    return shown;
}

TEST(TypewriterText, ScrTextSetsTheBoxUpAndLeavesFSmallTheDrawFont) {
    Play play = QuietStoryRoom();
    const std::string page(230, 'a');
    Value result;
    play.As(Inst(), [&] { result = scr_text(page, 1, 480, 378); });
    EXPECT_EQ(result, 0);
    const Inst box = play.First(obj::oWriteText);
    EXPECT_EQ(box[x], 480);
    EXPECT_EQ(box[y], 378);
    EXPECT_EQ(box[padding], 0);
    EXPECT_EQ(box[maxLength], 960);
    EXPECT_EQ(box[boxWidth], 960);
    EXPECT_EQ(box[textLength], 230);
    EXPECT_EQ(box[fontSize], 24) << "the size stored with fSmall";
    EXPECT_EQ(box[v::time], 0);
    EXPECT_EQ(box[print], "");
    EXPECT_EQ(box[depth], -1);
    play.As(Inst(), [&] {
        EXPECT_EQ(box[boxHeight], fn::string_height_ext(page, 36, 960));
        fn::draw_text(0, 0, "next");
    });
    EXPECT_EQ(play.DrawsOf("draw_text").back().font, fnt::fSmall.index) << "fSmall stays the draw font";
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The count is the whole part of the running sum: with 0.3 the sum after 10 frames is just under 3.
TEST(TypewriterText, TypesTheWholePartOfTheSpeedsRunningSumEachDrawnFrame) {
    const struct {
        int length;
        double speed;
        std::vector<std::pair<int, int>> countAtFrame; // (frame, characters shown)
    } cases[] = {
        {230, 1, {{1, 1}, {229, 229}, {230, 230}, {231, 230}}},
        {22, 0.3, {{3, 0}, {4, 1}, {10, 2}, {11, 3}, {20, 5}, {21, 6}, {73, 21}, {74, 22}, {80, 22}}},
        {5, 2, {{1, 2}, {2, 4}, {3, 5}, {4, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Play play = QuietStoryRoom();
        std::string page;
        for (int i = 0; i < c.length; ++i) page += static_cast<char>('a' + i % 26);
        Open(play, page, c.speed);
        const std::vector<std::string> shown = Typed(play, c.countAtFrame.back().first);
        for (const auto& [frame, count] : c.countAtFrame)
            EXPECT_EQ(shown[frame - 1], page.substr(0, count)) << "frame " << frame;
        const Inst box = play.First(obj::oWriteText);
        EXPECT_GE(box[v::time], c.length) << "typing stops once the whole text is shown";
        EXPECT_LT(box[v::time], c.length + c.speed);
    }
}

// Each drawn frame: the band from the room's left edge, black at 0.6, then the text white at 1,
// centred on the box's x from its top, 36 apart and wrapped at the view's width.
TEST(TypewriterText, DrawsTheBandFromTheLeftEdgeThenTheTextCentredOnIt) {
    Play play = QuietStoryRoom();
    Open(play, "There was a little fellow who lived all alone in another world, far away beyond the stars.", 1);
    const Value height = play.First(obj::oWriteText)[boxHeight];
    play.ForgetCalls();
    play.Frames(1);
    const std::vector<DrawRecord> bands = play.DrawsOf("draw_rectangle");
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_EQ(bands[0].call.args, (std::vector<Value>{0, 378, 1440, height + 378, false}))
        << "the band reaches x + boxWidth";
    EXPECT_EQ(bands[0].colour, kBlack);
    EXPECT_FLOAT_EQ(bands[0].alpha, kBandAlpha);
    const std::vector<DrawRecord> texts = play.DrawsOf("draw_text_ext");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].call.args, (std::vector<Value>{480, 378, "T", 36, 960}));
    EXPECT_EQ(texts[0].colour, kWhite);
    EXPECT_EQ(texts[0].alpha, 1);
    EXPECT_EQ(texts[0].font, fnt::fSmall.index);
    EXPECT_EQ(texts[0].halign, 1);
    EXPECT_EQ(texts[0].valign, 0);
    play.As(Inst(), [] { fn::draw_text(0, 0, "next"); });
    EXPECT_EQ(play.DrawsOf("draw_text").back().alpha, 1) << "the alpha is 1 again after the box";
}

TEST(TypewriterText, ASecondBoxDrawsInFrontOfTheFirstAndAnEmptyOneDrawsItsBandAlone) {
    Play play = QuietStoryRoom();
    Open(play, "First box", 1);
    Open(play, "", 1);
    const std::vector<Inst> boxes = play.All(obj::oWriteText);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0][depth], -1);
    EXPECT_EQ(boxes[1][depth], -2);
    EXPECT_EQ(boxes[1][textLength], 0);
    EXPECT_EQ(boxes[1][boxHeight], 0);
    play.ForgetCalls();
    play.Frames(3);
    const std::vector<DrawRecord> bands = play.DrawsOf("draw_rectangle");
    const std::vector<DrawRecord> texts = play.DrawsOf("draw_text_ext");
    ASSERT_EQ(bands.size(), 6u);
    ASSERT_EQ(texts.size(), 6u);
    // Deeper first: the first box's band and text, then the empty one's.
    EXPECT_EQ(bands[4].call.args[3], boxes[0][boxHeight] + 378);
    EXPECT_EQ(bands[5].call.args[3], 378) << "the empty box's band has no height";
    EXPECT_EQ(texts[4].call.args[2], "Fir");
    EXPECT_EQ(texts[5].call.args[2], "") << "nothing is typed";
    EXPECT_EQ(boxes[1][v::time], 0);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// A page of accented letters is typed a character at a time, never half a letter.
TEST(TypewriterText, AccentedLettersAreTypedAsOneCharacterEach) {
    Play play = QuietStoryRoom();
    const std::string page = "Então ele pensou: é só!";
    Open(play, page, 1);
    const std::vector<std::string> shown = Typed(play, 23);
    EXPECT_EQ(play.First(obj::oWriteText)[textLength], 23);
    EXPECT_EQ(shown[2], "Ent");
    EXPECT_EQ(shown[3], "Entã");
    EXPECT_EQ(shown[4], "Então");
    EXPECT_EQ(shown[18], "Então ele pensou: é");
    EXPECT_EQ(shown[22], page);
}
} // namespace
