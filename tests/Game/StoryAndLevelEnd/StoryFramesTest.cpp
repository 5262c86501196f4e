// The story screens as drawn, against golden frames at 960 x 540: the opening story with page 1
// half typed over the first picture, and the special ending with its thank-you line; and, on the
// way, the band of a whole four-line page holding the last line of its text.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/StorySupport.h"
#include "Game/support/StartUp.h"
#include "support/GoldenFrame.h"

namespace {
using namespace game;
using tarn::test::Play;

// The lowest row from `top` down with a pixel of the white text (every channel above 240).
int LowestWhiteRow(const std::vector<uint32_t>& frame, int width, int height, int top) {
    int lowest = -1;
    for (int row = top; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const uint32_t p = frame[static_cast<size_t>(row) * width + column];
            if ((p & 0xFF) > 240 && (p >> 8 & 0xFF) > 240 && (p >> 16 & 0xFF) > 240) {
                lowest = row;
                break;
            }
        }
    return lowest;
}

void ExpectFrameMatches(Play& play, const std::string& golden) {
    int width = 0, height = 0;
    const std::vector<uint32_t> frame = play.Screenshot(width, height);
    tarn::test::ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, golden, width, height, frame);
}

// The still stretch before the shown frame is cut short by setting its alarm to the next step
// (the courses are tested without pixels).
void EndTheWaitNow(Play& play, ObjectId screen) {
    play.As(play.First(screen), [] { Self()[b::alarm][1] = 1; });
}

// One Play for both (a Play with pixels takes seconds to start).
TEST(StoryFrames, AWholePageFillsItsBandAndTheTwoGoldenFrames) {
    Play play({.room = rm::room_story_final_special, .pixels = true, .setUp = tarn::test::StartUpGlobals()});
    const Inst box = play.First(obj::oWriteText);
    const int length = Trunc(box[textLength]);
    const int bottom = Trunc(box[y] + box[boxHeight]);
    ASSERT_EQ(Trunc(box[boxHeight]) / 36, 3) << "a page of four lines";
    play.Frames(length);
    int width = 0, height = 0;
    const std::vector<uint32_t> whole = play.Screenshot(width, height);
    ASSERT_EQ(width, 960);
    ASSERT_EQ(height, 540);
    const int lowest = LowestWhiteRow(whole, width, height, 378);
    EXPECT_LE(lowest, bottom) << "the text stays inside its band";
    EXPECT_GT(lowest, bottom - 36) << "and its last line lies in the band's last line";
    play.Frames(300 - length); // the picture has played and stands on its last frame
    EndTheWaitNow(play, obj::oStoryFinalSpecial);
    play.Frames(1 + 73); // the sunset and the thank-you line, typed whole
    ExpectFrameMatches(play, "story_ending_all_clear_thanks");
    play.Goto(rm::room_story);
    EndTheWaitNow(play, obj::oStory);
    play.Frames(1 + 57); // page 1 opened, 58 of its 116 characters typed
    ExpectFrameMatches(play, "story_page1_half_typed");
}
} // namespace
