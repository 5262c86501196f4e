// The story's pages: records read into paragraphs, the header the game's code reads them from, and
// every fault of the text file named by its line; and the real file reads.
#include "Tool/Story.h"

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "support/TempFolder.h"

namespace {
// Writes the text where Story_Load looks for it below a content folder. The folder belongs to the
// caller.
std::vector<StoryPage> Read(const tarn::test::TempFolder& folder, const std::string& text) {
    folder.Write("texts/story.txt", text);
    return Story_Load(folder.Path().string());
}

std::string Failure(const std::string& text) {
    return content_test::LoadFailure("texts/story.txt", text, [](const std::string& dir) { Story_Load(dir); });
}

TEST(Story, RecordsBecomeParagraphsAndTheHeaderHoldsThemByScreenAndLanguage) {
    tarn::test::TempFolder folder;
    // The text mixes padded lines, a paragraph over two lines, quotes, a backslash and a CRLF
    // ending. Page 1 comes with its languages in the other order, so the header cannot rely on
    // file order.
    const std::vector<StoryPage> pages =
        Read(folder, "# pages\n\n@oA 0 ingles\n  One \"day\"\nhe left.  \n\n@oA 0 portugues\nUm dia\\ ele partiu.\r\n"
                     "@oA 1 portugues\nDepois.\n@oA 1 ingles\nThen.\n");
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].text, "One \"day\" he left.");
    EXPECT_EQ(pages[1].text, "Um dia\\ ele partiu.");
    // A page keeps the line of its @ record, not of its text; blank and comment lines count.
    EXPECT_EQ(pages[2].line, 9);
    const std::string header = Story_Header(pages);
    // Quotes and backslashes must be escaped, since the paragraphs become C++ string literals.
    // Pages are grouped by language and ordered by page number.
    EXPECT_NE(header.find("oA_ingles[] = {\n    \"One \\\"day\\\" he left.\",\n    \"Then.\",\n};"), std::string::npos)
        << header;
    EXPECT_NE(header.find("oA_portugues[] = {\n    \"Um dia\\\\ ele partiu.\",\n    \"Depois.\",\n};"), std::string::npos);
    EXPECT_NE(header.find("inline constexpr Pages oA{text::oA_ingles, text::oA_portugues, 2};"), std::string::npos);
    EXPECT_NE(header.find("{\"oA\", 1, \"portugues\", \"Depois.\"},"), std::string::npos);
}

TEST(Story, FaultsNameTheFileAndTheLine) {
    const std::string both = "@oA 0 ingles\nA.\n@oA 0 portugues\nB.\n";
    // The last five cases break the text rules one at a time: a tab, a lead byte without its
    // continuation, an overlong form, a surrogate and a control character encoded in two bytes.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"Stray words\n" + both, "story.txt:1: text before the first @record"},
        {"@oA 0\nA.\n", "story.txt:1: a record starts \"@<screen> <page> <language>\""},
        {"@oA 0 ingles extra\nA.\n", "story.txt:1: a record starts"},
        {"@9A 0 ingles\nA.\n", "story.txt:1: \"9A\" is not an object's name"},
        {"@oA one ingles\nA.\n", "story.txt:1: the page \"one\" is not a number"},
        {"@oA 0 espanhol\nA.\n", "story.txt:1: the language \"espanhol\" is neither"},
        {both + "@oA 1 ingles\n\n@oA 1 portugues\nC.\n", "story.txt:5: oA 1 ingles: the page is empty"},
        {both + "@oA 0 ingles\nC.\n", "story.txt:5: oA 0 ingles: given twice"},
        {"@oA 0 ingles\nA.\n", "story.txt:1: oA has no page in portugues"},
        {both + "@oA 2 ingles\nC.\n@oA 2 portugues\nD.\n", "story.txt:1: oA ingles: its pages do not run from 0"},
        {both + "@oA 1 ingles\nC.\n", "story.txt:1: oA: the two languages have other pages"},
        {"@oA 0 ingles\nA\tB.\n@oA 0 portugues\nB.\n", "story.txt:1: oA 0 ingles: not clean UTF-8 text"},
        {"@oA 0 ingles\nA\xC3.\n@oA 0 portugues\nB.\n", "not clean UTF-8"},
        {"@oA 0 ingles\nA\xC0\xA9.\n@oA 0 portugues\nB.\n", "not clean UTF-8"},
        {"@oA 0 ingles\nA\xED\xA0\x80.\n@oA 0 portugues\nB.\n", "not clean UTF-8"},
        {"@oA 0 ingles\nA\xC2\x85.\n@oA 0 portugues\nB.\n", "not clean UTF-8"},
    };
    for (const auto& c : cases) {
        const std::string failure = Failure(c.text);
        // Looks for a part of the message, as some cases give just its beginning or middle. An
        // empty failure does not contain it either, so a fault that goes unnoticed fails here too.
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.text << " gave: " << failure;
    }
    // The counterpart to the refusals: well-formed characters of two and three bytes are accepted,
    // and the languages of a page may come in either order.
    EXPECT_EQ(Failure(both + "@oA 1 portugues\nC\xC3\xA7\xE2\x82\xAC.\n@oA 1 ingles\nD.\n"), "");
}

TEST(Story, TheGamesPagesRead) {
    const std::vector<StoryPage> pages = Story_Load(content_test::SourceDir());
    // The count belongs to the real story file and has to change when pages are added or removed.
    EXPECT_EQ(pages.size(), 24u);
}
} // namespace
