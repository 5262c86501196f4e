// The four screens after the bosses: each shows its own page in each language (none in another)
// over its looping picture, leaves for the world map at a skip key or a click, and after twenty
// seconds by itself, with the page or without it.
#include <gtest/gtest.h>

#include "Game/StoryAndLevelEnd/StorySupport.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"

namespace {
using namespace game;
using tarn::test::Play;
using tarn::test::Skip;
using tarn::test::StateOf;
using tarn::test::StoryState;

// One row of the table both tests read: a room, the object whose state is checked there, its
// picture and its texts. The pages are held by reference, so they must outlive the table.
struct BossScreen {
    RoomId room;
    ObjectId screen;
    SpriteId picture;
    const story::Pages& pages;
};
const BossScreen kScreens[] = {
    {rm::room_story_boss1, obj::oStoryBoss1, spr::sAnimacaoBoss1, story::oStoryBoss1},
    {rm::room_story_boss2, obj::oStoryBoss2, spr::sAnimacaoBoss2, story::oStoryBoss2},
    {rm::room_story_boss3, obj::oStoryBoss3, spr::sAnimacaoBoss3, story::oStoryBoss3},
    {rm::room_story_boss4, obj::oStoryBoss4, spr::sAnimacaoBoss4, story::oStoryBoss4},
};

// Starts in the title room rather than on a story screen, so that a test can choose the language
// first and take one Play through several screens.
Play StartUp() {
    return Play({.room = rm::room_title, .setUp = [] {
                     global[musica] = snd::xMusic;
                     global[smoothCam] = 1;
                 }});
}

// The language is set before the room change, so the screen finds it already in place when its
// room starts.
void EnterIn(Play& play, const BossScreen& screen, const std::string& language) {
    play.As(Inst(), [&] { global[idioma] = language; });
    play.Goto(screen.room);
}

TEST(StoryBoss, EachShowsItsPageOverItsLoopingPictureAndLeavesForTheMapAtASkip) {
    const Skip skips[] = {Skip::Space, Skip::Enter, Skip::PadFace1, Skip::PadStart, Skip::Click, Skip::SpaceAndClick};
    Play play = StartUp();
    const int pad = play.ConnectPad();
    int turn = 0;
    for (const BossScreen& screen : kScreens)
        for (const std::string language : {"ingles", "portugues", "espanhol"}) {
            // The turn runs on across the screens: 4 screens by 3 languages make 12 turns, so each
            // of the 6 skips is used twice. As 6 is a multiple of 3, a skip meets the same
            // language both times, Space always "ingles".
            const Skip skip = skips[turn++ % std::size(skips)];
            SCOPED_TRACE(std::to_string(screen.room.index) + " " + language + " " + tarn::test::NameOf(skip));
            EnterIn(play, screen, language);
            play.Frames(110);
            // -1 stands for no page, expected in "espanhol"; the picture must run all the same.
            const int page = language == "espanhol" ? -1 : 0;
            EXPECT_EQ(StateOf(play, screen.screen, screen.pages, language), (StoryState{screen.picture.index, 0.3f, page}));
            // 110 frames at 0.3 advance 33 images; less one round of 30 that leaves 3, where a
            // picture stopped at its end would not stand. The tolerance takes up the rounding of
            // the summed steps.
            EXPECT_NEAR(play.First(screen.screen)[image_index].AsReal().raw(), 110 * 0.3 - 30, 0.01) << "it loops";
            Press(play, skip, pad);
            tarn::test::ExpectLeavingOnceTo(play, rm::room_map1);
            EXPECT_EQ(tarn::test::RoomAfterTheChange(play), rm::room_map1.index);
        }
    // The streamed front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(StoryBoss, LeavesForTheMapAfterTwentySecondsWithItsPageOrWithout) {
    Play play = StartUp();
    for (const std::string language : {"ingles", "espanhol"}) {
        SCOPED_TRACE(language);
        // With a page the first screen is tried, without one the last.
        const BossScreen& screen = language == "ingles" ? kScreens[0] : kScreens[3];
        EnterIn(play, screen, language);
        // Twenty seconds are 1200 frames at 60 a second: nothing may have started after 1199, and
        // the next frame must start the change.
        play.Frames(1199);
        EXPECT_EQ(play.Count(obj::oTransicao), 0);
        EXPECT_EQ(play.Count(obj::oWriteText), language == "ingles" ? 1 : 0);
        play.Frames(1);
        tarn::test::ExpectLeavingOnceTo(play, rm::room_map1);
        EXPECT_EQ(tarn::test::RoomAfterTheChange(play), rm::room_map1.index);
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}
} // namespace
