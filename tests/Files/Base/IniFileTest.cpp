// The ini parser's own rules, and the runner's "options.ini" section "Windows".
#include "Files/Base/IniFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Option/Option_Runner.h"
#include "Files/Support/Support_Timing.h"
#include "support/GameFolders.h"
#include "support/TempFolder.h"

namespace {

// One lookup in one parsed text. An empty section name asks for keys that stand before any header.
struct ParseCase {
    const char* text;
    const char* section;
    const char* key;
    const char* expected; // null: the key is absent
};

TEST(IniFile, ParsesByItsOwnRules) {
    // Unquoted values lose surrounding blanks and a ";" comment, while a quoted value ends at its
    // closing quote, or at the line end if there is none. Section names keep their blanks, and a
    // repeated key answers with its last value. The three leading bytes in one case are the UTF-8
    // byte order mark, which is skipped.
    const ParseCase cases[] = {
        {"[a]\r\nk = v ; note\r\n", "a", "k", "v"},
        {"[a]\r\nk =  \"two words\"  junk\r\n", "a", "k", "two words"},
        {"[a]\nk='single' x\n", "a", "k", "single"},
        {"[a]\r\nk=\r\nother=1\r\n", "a", "k", nullptr}, // an empty value drops the key
        {"[a]\r\nk= ; comment\r\n", "a", "k", nullptr},
        {"[a]\n# comment line\nx=1\n", "a", "x", "1"},
        {"[s]\r\nk=1\r\nk=2\r\n", "s", "k", "2"},
        {"x=1\r\n", "", "x", nullptr}, // keys before the first section are ignored
        {"junk x=1\r\n[a]\r\nx=2\r\n", "a", "x", "2"},
        {"[a]\r\njunk\r\nk=1\r\n", "a", "junk\r\nk", "1"}, // a line without '=' starts the next key
        {"\xEF\xBB\xBF[a]\r\nk=1\r\n", "a", "k", "1"},
        {"[a]\r\nk=\"open quote\r\n", "a", "k", "open quote"},
        {"[a]\r\nk = tail\t \r\n", "a", "k", "tail"},
        {"[ spaced ]\r\nk=1\r\n", " spaced ", "k", "1"},
        {"[a]\r\nk=1\r\n[b\r\nk=2\r\n", "a", "k", "1"}, // '[' without ']' ends the parse
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // A new object for each case, so no key from an earlier text can answer.
        IniFile ini;
        ini.LoadFromString(c.text);
        const IniKey* key = ini.FindKey(c.section, c.key);
        if (!c.expected) {
            EXPECT_EQ(key, nullptr);
        } else {
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->value, c.expected);
        }
    }
}

// Repeated sections are stored apart and not merged. The lookup settles on the last [s], which has
// only "c", so "a" in the first [s] is out of reach.
TEST(IniFile, ASectionNamedTwiceAnswersFromItsLastOccurrence) {
    IniFile ini;
    ini.LoadFromString("[s]\r\na=1\r\n[t]\r\nb=2\r\n[s]\r\nc=3\r\n");
    ASSERT_EQ(ini.Sections().size(), 3u);
    EXPECT_EQ(ini.FindKey("s", "a"), nullptr);
    EXPECT_STREQ(ini.ReadString("s", "c", "none"), "3");
    EXPECT_STREQ(ini.ReadString("s", "a", "none"), "none");
    EXPECT_EQ(ini.ReadInt("t", "b", -1), 2);
    EXPECT_EQ(ini.ReadInt("t", "missing", -1), -1);
    EXPECT_EQ(ini.FindSection("S"), nullptr) << "names are case-sensitive";
}

TEST(IniFile, AFileThatCannotBeReadLeavesAnEmptyIniWithItsName) {
    IniFile ini;
    ini.LoadFromFile("/no/such/options.ini");
    // The name is kept although nothing was read, so a later write knows which file to create.
    EXPECT_EQ(ini.FileName(), "/no/such/options.ini");
    EXPECT_TRUE(ini.Sections().empty());
}

TEST(IniFile, WritesSerialiseNewestFirstAndAReadAndWriteReversesTheOrder) {
    IniFile ini;
    EXPECT_TRUE(IniFile_Write(ini, "s", "k", "5"));
    EXPECT_TRUE(ini.Dirty());
    EXPECT_EQ(IniFile_Serialise(ini), "[s]\r\nk=\"5\"\r\n");
    // "[s]" and its line end take 5 characters, and k="5" with its line end takes 7.
    EXPECT_EQ(ini.GetTextLength(), 12u);
    // A null section or key is refused, but a null value is accepted and stored as empty text.
    EXPECT_FALSE(IniFile_Write(ini, nullptr, "k", "1"));
    EXPECT_FALSE(IniFile_Write(ini, "s", nullptr, "1"));
    EXPECT_TRUE(IniFile_Write(ini, "s", "empty", nullptr));
    EXPECT_STREQ(ini.ReadString("s", "empty", "none"), "");

    const std::string file = "[a]\r\nx=\"1\"\r\ny=\"2\"\r\n[b]\r\nz=\"3\"\r\n";
    IniFile once;
    once.LoadFromString(file);
    // Reading puts each new entry in front of the older ones, and writing runs from the front, so
    // one round trip turns sections and keys around. Values come out quoted even if they were read
    // without quotes.
    const std::string reversed = IniFile_Serialise(once);
    EXPECT_EQ(reversed, "[b]\r\nz=\"3\"\r\n[a]\r\ny=\"2\"\r\nx=\"1\"\r\n");
    EXPECT_EQ(once.GetTextLength(), reversed.size());
    IniFile twice;
    twice.LoadFromString(reversed);
    EXPECT_EQ(IniFile_Serialise(twice), file) << "a second read and write restores the order";

    // A new section goes to the front, while a changed key keeps its place: "x" still follows "y".
    IniFile_Write(once, "c", "new", "n");
    IniFile_Write(once, "a", "x", "changed");
    EXPECT_EQ(IniFile_Serialise(once),
              "[c]\r\nnew=\"n\"\r\n[b]\r\nz=\"3\"\r\n[a]\r\ny=\"2\"\r\nx=\"changed\"\r\n");
}

TEST(IniFile, DeletingKeysAndSections) {
    IniFile ini;
    ini.LoadFromString("[s]\r\nk=1\r\nk=2\r\nj=3\r\n[t]\r\nm=4\r\n");
    // Parsing adds keys too, but only later changes mark the object as dirty.
    EXPECT_FALSE(ini.Dirty());
    // Removes a single entry, not every "k". Of k=1 and k=2 the later one goes, and the earlier
    // value shows again.
    EXPECT_TRUE(ini.DeleteKey("s", "k"));
    EXPECT_TRUE(ini.Dirty());
    EXPECT_STREQ(ini.ReadString("s", "k", "none"), "1") << "the newest goes first";
    EXPECT_FALSE(ini.DeleteKey("s", "missing"));
    EXPECT_FALSE(ini.DeleteKey("missing", "k"));
    EXPECT_TRUE(ini.DeleteSection("t"));
    // The section is already gone, so the second call reports that it removed nothing.
    EXPECT_FALSE(ini.DeleteSection("t"));
    EXPECT_EQ(IniFile_Serialise(ini), "[s]\r\nj=\"3\"\r\nk=\"1\"\r\n");
}

// A value holding a double quote cannot be read back from double quotes: it goes in single ones
// when it holds none of those.
TEST(IniFile, AValueWithADoubleQuoteReadsBackWhole) {
    const struct {
        // The text stored, the line it must be written as, and what a fresh parse of that line
        // gives back.
        const char* value;
        const char* line;
        const char* back;
    } cases[] = {
        {"say \"hi\"", "k='say \"hi\"'\r\n", "say \"hi\""},
        {"it's", "k=\"it's\"\r\n", "it's"},
        {"both \" and '", "k=\"both \" and '\"\r\n", "both "}, // cut, as the format must
        {"", "k=\"\"\r\n", ""},
    };
    for (const auto& c : cases) {
        IniFile ini;
        IniFile_Write(ini, "s", "k", c.value);
        const std::string text = IniFile_Serialise(ini);
        EXPECT_EQ(text, std::string("[s]\r\n") + c.line);
        IniFile back;
        back.LoadFromString(text);
        // The default tells a lost key from an empty value. Written as k="" an empty value
        // survives, whereas a bare k= would be dropped.
        EXPECT_STREQ(back.ReadString("s", "k", "(dropped)"), c.back) << c.value;
    }
}

TEST(IniFile, TheFlushCommandWritesTheFileAtOnce) {
    // Sets up the save and program folders for this test and has to exist before the file is
    // loaded.
    tarn::test::GameFolders folders;
    IniFile ini;
    // No such file exists yet. The load only gives the object its name, which the flush needs.
    ini.LoadFromFile("flush.ini");
    IniFile_Write(ini, "s", "k", "1");
    EXPECT_FALSE(tarn::test::GameFolders::Read(folders.save.File("flush.ini")));
    // Another key in the command section triggers no write, and it is not stored either: the
    // section is absent at the end.
    EXPECT_TRUE(IniFile_Write(ini, "SYSTEM_COMMAND", "OTHER", "NOW"));
    EXPECT_FALSE(tarn::test::GameFolders::Read(folders.save.File("flush.ini")));
    EXPECT_TRUE(IniFile_Write(ini, "SYSTEM_COMMAND", "INI_FILE_FLUSH", "NOW"));
    // The command itself must not show up in the file.
    EXPECT_EQ(tarn::test::GameFolders::Read(folders.save.File("flush.ini")), "[s]\r\nk=\"1\"\r\n");
    EXPECT_EQ(ini.FindSection("SYSTEM_COMMAND"), nullptr);
    EXPECT_FALSE(ini.Dirty());
}

TEST(IniFile, LoadingReadsTheSaveFolderFirstThenTheProgramFolder) {
    tarn::test::GameFolders folders;
    folders.program.Write("both.ini", "[s]\r\nk=program\r\n");
    folders.save.Write("both.ini", "[s]\r\nk=save\r\n");
    folders.program.Write("shipped.ini", "[s]\r\nk=program\r\n");
    IniFile ini;
    ini.LoadFromFile("both.ini");
    EXPECT_STREQ(ini.ReadString("s", "k", ""), "save");
    // Loading into the same object replaces its contents, and the name becomes that of the new
    // file.
    ini.LoadFromFile("shipped.ini");
    EXPECT_STREQ(ini.ReadString("s", "k", ""), "program");
    EXPECT_EQ(ini.FileName(), "shipped.ini");
    IniFile_Write(ini, "s", "k", "changed");
    // The returned text isn't needed here: serialising also writes the file, and that is what the
    // next checks look at.
    IniFile_Serialise(ini);
    EXPECT_EQ(tarn::test::GameFolders::Read(folders.save.File("shipped.ini")), "[s]\r\nk=\"changed\"\r\n");
    // Writes go to the save folder, so the shipped file stays untouched and the saved copy is
    // found first from then on.
    EXPECT_EQ(tarn::test::GameFolders::Read(folders.program.File("shipped.ini")), "[s]\r\nk=program\r\n");
}

class RunnerOptionsIni : public ::testing::Test {
protected:
    // ReadRunnerOptions changes global settings, so each test has to leave the defaults behind for
    // the next one.
    ~RunnerOptionsIni() override {
        GR_Settings() = GraphicsSettings{};
        Option_Runner() = RunnerOptions{};
        Timing_SetSleepMargin(kDefaultSleepMargin);
    }
    // Supplies the section header, so that a test lists only the keys it is about.
    static void Read(const char* windows) {
        IniFile ini;
        ini.LoadFromString(std::string("[Windows]\r\n") + windows);
        ReadRunnerOptions(&ini);
    }
};

TEST_F(RunnerOptionsIni, ReadsTheFourKeys) {
    Read("CreateTexturesOnDemand=1\r\nVertexBufferMethod=2\r\nAlternateSyncMethod=3\r\nSleepMargin=4\r\n");
    EXPECT_TRUE(Option_Runner().createTexturesOnDemand);
    EXPECT_EQ(GR_Settings().vertexBufferMethod, 2);
    // The sync method is a switch: any value other than 0 is stored as 1, so 3 gives 1.
    EXPECT_EQ(GR_Settings().alternateSyncMethod, 1);
    EXPECT_EQ(Timing_GetSleepMargin(), 4);
    Read("CreateTexturesOnDemand=0\r\nAlternateSyncMethod=0\r\n");
    EXPECT_FALSE(Option_Runner().createTexturesOnDemand);
    EXPECT_EQ(GR_Settings().alternateSyncMethod, 0);
}

TEST_F(RunnerOptionsIni, ANegativeSleepMarginGivesZero) {
    Read("SleepMargin=-5\r\n");
    EXPECT_EQ(Timing_GetSleepMargin(), 0);
}

TEST_F(RunnerOptionsIni, AnUnknownVertexBufferMethodChangesNothing) {
    Read("VertexBufferMethod=1\r\n");
    // Neither 3 nor 7 is accepted, and the earlier 1 must survive. Falling back to the default of
    // -1 would be wrong too.
    Read("VertexBufferMethod=3\r\n");
    Read("VertexBufferMethod=7\r\n");
    EXPECT_EQ(GR_Settings().vertexBufferMethod, 1);
}

TEST_F(RunnerOptionsIni, KeysTheCommandLineDecidedAreSkipped) {
    // Each of these three flags blocks one key: the sleep margin, the vertex buffer method and the
    // sync method.
    Option_Runner().sleepMarginGiven = true;
    Timing_SetSleepMargin(4);
    GR_Settings().noVB = true;
    GR_Settings().manualVSync = true;
    Read("SleepMargin=20\r\nVertexBufferMethod=1\r\nAlternateSyncMethod=0\r\n");
    EXPECT_EQ(Timing_GetSleepMargin(), 4);
    // -1 is the untouched default, so the key was skipped and not merely overruled.
    EXPECT_EQ(GR_Settings().vertexBufferMethod, -1);
    EXPECT_EQ(GR_Settings().alternateSyncMethod, -1);
}

TEST_F(RunnerOptionsIni, NothingWithoutAnIniOrWithoutTheKeys) {
    // A null ini is allowed and means that there are no options to read.
    ReadRunnerOptions(nullptr);
    Read("Other=1\r\n");
    EXPECT_EQ(GR_Settings().vertexBufferMethod, -1);
    EXPECT_EQ(Timing_GetSleepMargin(), kDefaultSleepMargin);
}

TEST_F(RunnerOptionsIni, TheDefaultSectionSetsDebugAndTrace) {
    IniFile ini;
    ini.LoadFromString(
        "[DEFAULT]\r\nDebug=1\r\nTrace=1\r\nOrientPortrait=True\r\n[Windows]\r\nSleepMargin=2\r\n");
    // Covers the "Windows" section as well, which is how the sleep margin of 2 arrives. Debug=1
    // sets both the debug switch and the flags value 2.
    ReadRunnerIniDefaults(&ini);
    EXPECT_TRUE(Option_Runner().debug);
    EXPECT_EQ(Option_Runner().debugFlags, 2);
    EXPECT_TRUE(Option_Runner().trace);
    EXPECT_EQ(Timing_GetSleepMargin(), 2);
}

TEST_F(RunnerOptionsIni, TheLoaderLoadsTheFileAndKeepsIt) {
    tarn::test::TempFolder folder;
    const std::string path = folder.File("options.ini");
    // The temporary stream is destroyed at the end of this statement, so the file is complete and
    // closed before the loader opens it.
    std::ofstream(path) << "[Windows]\nSleepMargin=3\n[DEFAULT]\nTrace=1\n";
    Option_LoadIni(path.c_str());
    ASSERT_NE(Option_Ini(), nullptr);
    EXPECT_EQ(Option_Ini()->FileName(), path);
    EXPECT_EQ(Timing_GetSleepMargin(), 3);
    EXPECT_TRUE(Option_Runner().trace);
    // The loaded ini stays available through Option_Ini until this call, so a pointer taken from
    // it must not be used afterwards.
    Option_FreeIni();
    EXPECT_EQ(Option_Ini(), nullptr);
}

} // namespace
