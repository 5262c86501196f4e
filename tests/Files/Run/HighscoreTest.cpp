// The highscore table: the add rule, "hiscore.dat" byte for byte, damaged files, the builtins, and
// what the shutdown writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Run/Run_Score.h"
#include "Files/Run/Run_Values.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/GameFolders.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::GameFolders;

// Gives each test a fresh table, the default strings and newly registered builtins, since all
// three are global and outlive a test.
class Highscore : public ::testing::Test {
protected:
    Highscore() {
        // One test replaces "<nobody>" with "-"; without this reset the tables expected elsewhere
        // would depend on the order of the tests.
        Highscore_Strings() = HighscoreStrings{};
        Highscore_Init();
        // A save writes only when this flag is set, so it has to start false for a test to see
        // just its own changes.
        Highscore_Table().changed = false;
        Function_Free();
        InitInteractionFunctions();
    }
    ~Highscore() override { Function_Free(); }

    // Lists the table as "name:score" pairs joined by commas, rank 1 first. A null name shows as
    // "(none)", which keeps it apart from an empty one.
    static std::string Ranks() {
        std::string text;
        for (int rank = 1; rank <= kHighscoreEntries; ++rank) {
            const char* name = Highscore_GetName(rank);
            text += (rank > 1 ? "," : "") + std::string(name ? name : "(none)") + ":" +
                    std::to_string(Highscore_GetValue(rank));
        }
        return text;
    }
    // A file that does not exist reads as "", the same as an empty one.
    std::string SavedFile() const {
        return GameFolders::Read((folders.save.Path() / kHighscoreFile).string()).value_or("");
    }
    void WriteFile(const std::string& bytes) { folders.save.Write(kHighscoreFile, bytes); }

    GameFolders folders;
};

TEST_F(Highscore, HigherScoresTakeTheirRankAndTiesGoBelow) {
    const std::string nobody = ",<nobody>:0";
    // The equal score b goes below a. By the same rule c, with 0, ranks below the eight
    // "<nobody>:0" entries left and so gets no place.
    Highscore_Add("a", 100);
    Highscore_Add("b", 100);
    Highscore_Add("c", 0);
    std::string rest;
    for (int i = 0; i < 8; ++i)
        rest += nobody;
    EXPECT_EQ(Ranks(), "a:100,b:100" + rest);
    // Each score beats all before it and enters at rank 1, so p9 to p1 fill ranks 1 to 9 and only
    // one of the two 100s still fits.
    for (int score = 1; score <= 9; ++score)
        Highscore_Add(("p" + std::to_string(score)).c_str(), score * 1000);
    EXPECT_EQ(Highscore_GetName(1), std::string("p9"));
    EXPECT_EQ(Highscore_GetName(10), std::string("a")) << "b fell off";
    EXPECT_TRUE(Highscore_Table().changed);
    // Ranks run from 1 to 10. Outside them the value is 0 and the name null, which the builtin
    // turns into an empty string.
    EXPECT_EQ(Highscore_GetValue(0), 0);
    EXPECT_EQ(Highscore_GetName(11), nullptr);
    EXPECT_EQ(CallBuiltinByName("highscore_name", {11.0}), "");
    EXPECT_EQ(CallBuiltinByName("highscore_value", {1.0}), "9000");
}

TEST_F(Highscore, TheFileHoldsPaddedNamesAndScores) {
    Highscore_Set(1, "x", 7);
    Highscore_Set(2, "four", 6);
    Highscore_Set(3, "fiver", -5);
    Highscore_Table().entries[3].name.reset(); // no name: written with score 0
    Highscore_Table().entries[3].score = 99;
    const std::vector<uint8_t> bytes = Highscore_Serialise();
    // Magic, total size with the header, then per entry a length, the name padded with 0xF0 to a
    // multiple of 4, and the score, all little-endian. "fiver" takes 5 + 3 bytes and -5 is FB FF
    // FF FF; "four" needs no padding. The nameless entry is just a zero length and a zero score.
    const std::vector<uint8_t> head = {'H',  'I',  'S',  'C',  static_cast<uint8_t>(bytes.size()),
                                       0,    0,    0,    1,    0,
                                       0,    0,    'x',  0xF0, 0xF0,
                                       0xF0, 7,    0,    0,    0,
                                       4,    0,    0,    0,    'f',
                                       'o',  'u',  'r',  6,    0,
                                       0,    0,    5,    0,    0,
                                       0,    'f',  'i',  'v',  'e',
                                       'r',  0xF0, 0xF0, 0xF0, 0xFB,
                                       0xFF, 0xFF, 0xFF, 0,    0,
                                       0,    0,    0,    0,    0,
                                       0};
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
    Highscore_Init();
    // 8 bytes of header + 10 * (4 length + 8 name + 4 score) = 168.
    EXPECT_EQ(Highscore_Serialise().size(), 168u) << "ten <nobody> names of 8 bytes";

    // The zero length comes back as a null name, and the 99 set above is gone because 0 was
    // written for it.
    ASSERT_TRUE(Highscore_ReadBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(Ranks().substr(0, 38), "x:7,four:6,fiver:-5,(none):0,<nobody>:");
}

TEST_F(Highscore, DamagedFilesLeaveTheTableOrEndTheReadAtTheDamage) {
    Highscore_Set(1, "keep", 5);
    std::vector<uint8_t> good = Highscore_Serialise();
    Highscore_Init();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool read;
    };
    std::vector<uint8_t> wrongMagic = good;
    wrongMagic[0] = 'X';
    // One byte less than the size in the header, so the whole file is refused.
    std::vector<uint8_t> shortFile(good.begin(), good.end() - 1);
    std::vector<uint8_t> longName = good;
    // The first entry takes bytes 8 to 19 (length 4, "keep", score), which puts the second length
    // at 20.
    longName[8 + 4 + 4 + 4] = 0x01; // the second entry's length 257
    longName[8 + 4 + 4 + 4 + 1] = 0x01;
    std::vector<uint8_t> runsPast = good;
    // Size and byte count agree at 24, so the header passes; the bytes end right after the second
    // entry's length.
    runsPast[4] = 24; // a stored size that the first entry already reaches past
    runsPast.resize(24);
    const Case cases[] = {
        {"wrong magic", wrongMagic, false},
        {"shorter than its size", shortFile, false},
        {"a name over 256 bytes", longName, true},
        {"an entry past the bytes", runsPast, true},
    };
    for (const Case& c : cases) {
        // "old" at rank 2 shows how far a read got: a refused file changes nothing, and a damaged
        // second entry must not overwrite it.
        Highscore_Init();
        Highscore_Set(2, "old", 3);
        EXPECT_EQ(Highscore_ReadBytes(c.bytes.data(), c.bytes.size()), c.read) << c.what;
        EXPECT_EQ(std::string(Highscore_GetName(2)), "old") << c.what;
    }
    // Checks the last case only, as the table is set up again for each one.
    EXPECT_EQ(std::string(Highscore_GetName(1)), "keep") << "entries before the damage are read";
}

TEST_F(Highscore, ChangesAndClearsAreSavedAndLoadedBack) {
    Highscore_Save();
    EXPECT_EQ(SavedFile(), "") << "nothing changed";
    Highscore_Add("ann", 50);
    Highscore_Save();
    EXPECT_EQ(SavedFile().size(), 164u) << "ann (3 + 1) in place of a <nobody> (8)";
    EXPECT_FALSE(Highscore_Table().changed);

    // Empties the table in memory, so that "ann" can only come from the file.
    Highscore_Init();
    Highscore_Load();
    EXPECT_EQ(std::string(Highscore_GetName(1)), "ann");
    EXPECT_EQ(Highscore_GetValue(1), 50);

    CallBuiltinByName("highscore_set_strings", {"Top", "-", "esc"});
    // The second string given above is the name that a clear puts in the empty ranks.
    CallBuiltinByName("highscore_clear");
    Highscore_Save();
    Highscore_Init();
    Highscore_Load();
    EXPECT_EQ(std::string(Highscore_GetName(1)), "-") << "a clear alone is saved too";
    EXPECT_EQ(Highscore_GetValue(1), 0);

    // highscore_add_current takes its score from here; it is global, so the test puts it back to 0
    // at the end.
    Run_Values().score = 77;
    CallBuiltinByName("highscore_add_current");
    EXPECT_EQ(std::string(Highscore_GetName(1)), "DEFAULT");
    EXPECT_EQ(Highscore_GetValue(1), 77);
    Run_Values().score = 0;
}

TEST_F(Highscore, AFailedWriteKeepsTheFlagAndSaysSo) {
    tarn::test::CapturedConsoles consoles;
    // Writing a file below "hiscore.dat" makes a folder of that name, so opening it as a file
    // fails.
    folders.save.Write(std::string(kHighscoreFile) + "/blocker", "a folder where the file would go");
    Highscore_Add("ann", 50);
    Highscore_Save();
    // With the flag still set, a later save tries again instead of taking the table as written.
    EXPECT_TRUE(Highscore_Table().changed);
    EXPECT_TRUE(consoles.error.Contains("hiscore.dat")) << consoles.error.Text();
}

} // namespace
