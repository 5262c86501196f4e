// Every page of the story (content/texts/story.txt, compiled into the game): it opens with its
// given words, runs near its given length, and its band, opened as the story screens open it in a
// 960 x 540 view, ends inside the view.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "Game/StoryAndLevelEnd/StoryScreen.h"
#include "Game/support/Play.h"

namespace {
using namespace game;
using tarn::test::Play;

// Checks the story texts compiled into the game against a table with a row for each screen, page
// and language. The texts are first gathered into a map under that same key, so the table's rows
// can find them in any order. One running game then serves all rows: each text is opened in a box,
// measured and closed again before the next. The lengths are approximate and the openings may be
// empty, so small rewordings pass while a lost, swapped or overlong page fails.
struct Given {
    const char* screen;
    int page;
    const char* language;
    int length;
    const char* opening; // "" where no words are given
};

// The given lengths in characters and opening words of every page.
constexpr Given kGiven[] = {
    {"oStory", 0, "ingles", 95, "There was a little"},
    {"oStory", 1, "ingles", 116, "One day he decided"},
    {"oStory", 2, "ingles", 101, "Arriving here he saw"},
    {"oStory", 3, "ingles", 226, "Then he thought"},
    {"oStory", 4, "ingles", 150, ""},
    {"oStory", 0, "portugues", 99, "Existia um carinha"},
    {"oStory", 1, "portugues", 99, "Um dia ele decidiu"},
    {"oStory", 2, "portugues", 103, "Chegando aqui ele viu"},
    {"oStory", 3, "portugues", 230, "Então ele pensou"},
    {"oStory", 4, "portugues", 151, ""},
    {"oStoryBoss1", 0, "ingles", 263, ""},
    {"oStoryBoss1", 0, "portugues", 255, ""},
    {"oStoryBoss2", 0, "ingles", 263, ""},
    {"oStoryBoss2", 0, "portugues", 290, ""},
    {"oStoryBoss3", 0, "ingles", 245, "How nice that"},
    {"oStoryBoss3", 0, "portugues", 275, "Que bom que"},
    {"oStoryBoss4", 0, "ingles", 255, ""},
    {"oStoryBoss4", 0, "portugues", 261, ""},
    {"oStoryFinal", 0, "ingles", 216, "And finally,"},
    {"oStoryFinal", 1, "ingles", 99, "They only wished that"},
    {"oStoryFinal", 0, "portugues", 230, "E finalmente,"},
    {"oStoryFinal", 1, "portugues", 122, "Eles só desejavam que"},
    {"oStoryFinalSpecial", 0, "ingles", 275, "But why did"},
    {"oStoryFinalSpecial", 0, "portugues", 284, "Mas por que"},
};

TEST(StoryPages, EachOpensWithItsWordsRunsNearItsLengthAndFitsTheView) {
    std::map<std::tuple<std::string, int, std::string>, const char*> written;
    // Records that share screen, page and language fall into one entry, the last one winning, so
    // the size compared below counts distinct pages.
    for (const story::Record& record : story::kAll) written[{record.screen, record.page, record.language}] = record.text;
    ASSERT_EQ(written.size(), std::size(kGiven)) << "a page of the file is given no length, or one is missing";
    Play play({.room = rm::room_story_boss1, .setUp = [] { global[idioma] = "espanhol"; }});
    for (const Given& given : kGiven) {
        const auto key = std::make_tuple(std::string(given.screen), given.page, std::string(given.language));
        SCOPED_TRACE(std::string(given.screen) + " " + std::to_string(given.page) + " " + given.language);
        // Stops here for a missing page, since at() below would throw.
        ASSERT_TRUE(written.count(key));
        const char* text = written.at(key);
        // Compares only as many bytes as the opening has, so an empty opening compares none and
        // passes for any text.
        EXPECT_EQ(std::strncmp(text, given.opening, std::strlen(given.opening)), 0) << text;
        double length = 0, bottom = 0;
        play.As(Inst(), [&] {
            length = fn::string_length(text).AsReal().raw();
            story::OpenPage(text);
            // Read while the box is still open: its top plus its height gives the lower edge.
            bottom = (Of(obj::oWriteText)[y] + Of(obj::oWriteText)[boxHeight]).AsReal().raw();
            story::CloseText();
        });
        // Within 15 percent either way: a given length of 100 admits 85 to 115 characters.
        EXPECT_LE(length, given.length * 1.15) << text;
        EXPECT_GE(length, given.length * 0.85) << text;
        EXPECT_LE(bottom, 540) << length << " characters: " << text;
    }
}
} // namespace
