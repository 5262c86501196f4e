/*
 * Builds small games in memory with a language chunk, loads them and reads the result back through
 * the Language functions. Those functions take no game argument, so a LoadedGame must be alive and
 * loaded before they are called. The cases cover a full table, tables with nothing to load, and a
 * count that the chunk cannot hold.
 */
#include "Files/Language/Language_Main.h"

#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "support/LoadedGame.h"

TEST(Languages, LoadsTheKeysAndEachLanguagesTexts) {
    LoadedGame game(GameDataBuilder()
                        .Header({})
                        .Languages({.keys = {"hello", "bye"},
                                    .languages = {{"English", "en", {"Hello", "Bye"}},
                                                  {"Portuguese", "pt", {"Olá", "Tchau"}}}})
                        .Build());
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    EXPECT_EQ(Language_Count(), 2);
    EXPECT_EQ(Language_EntryCount(), 2);
    EXPECT_EQ(Language_Current(), 0);
    EXPECT_STREQ(Language_Key(1), "bye");
    EXPECT_STREQ(Language_Name(1), "Portuguese");
    EXPECT_STREQ(Language_Region(0), "en");
    // The first index picks the language and the second the entry, in the order of the keys;
    // either one past its end gives null.
    EXPECT_STREQ(Language_Text(1, 0), "Olá");
    EXPECT_EQ(Language_Text(2, 0), nullptr);
    EXPECT_EQ(Language_Text(0, 2), nullptr);
    EXPECT_EQ(Language_Key(-1), nullptr);
}

TEST(Languages, NoLanguagesOrNoEntriesLoadNothing) {
    const struct {
        const char* what;
        LanguagesDef chunk;
    } cases[] = {
        {"languages but no entries", {.keys = {}, .languages = {{"English", "en", {}}}}},
        {"entries but no languages", {.keys = {"hello"}, .languages = {}}},
        {"negative counts", {.languageCount = -1, .entryCount = -5}},
    };
    // An empty side on its own zeroes both counts, yet loading still succeeds. The current
    // language is then -1, not 0.
    for (const auto& c : cases) {
        LoadedGame game(GameDataBuilder().Header({}).Languages(c.chunk).Build());
        ASSERT_TRUE(game.BothPasses()) << c.what;
        EXPECT_EQ(Language_Count(), 0) << c.what;
        EXPECT_EQ(Language_EntryCount(), 0) << c.what;
        EXPECT_EQ(Language_Current(), -1) << c.what;
    }
}

TEST(Languages, CountsLargerThanTheChunkAreRefused) {
    // The chunk claims 1000 languages but holds one.
    LoadedGame game(
        GameDataBuilder()
            .Header({})
            .Languages({.keys = {"a"}, .languages = {{"English", "en", {"A"}}}, .languageCount = 1000})
            .Build());
    EXPECT_FALSE(game.BothPasses());
    EXPECT_NE(game.console.error.Text().find("Bad game data in chunk \"LANG\""), std::string::npos);
}
