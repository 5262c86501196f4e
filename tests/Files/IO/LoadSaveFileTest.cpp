// The in-memory file back end: modes, reading at the end, numbers, line ends and the write-back.
#include "Files/IO/LoadSaveFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/CapturingConsole.h"
#include "support/GameFolders.h"
#include "support/WithoutFileOverride.h"

namespace {
using tarn::test::CapturedConsoles;
using tarn::test::GameFolders;

std::string Contents(const LoadSaveFile& file) {
    return std::string(reinterpret_cast<const char*>(file.Bytes()), static_cast<size_t>(file.Size()));
}

class LoadSaveFileTest : public ::testing::Test {
protected:
    GameFolders folders;
    CapturedConsoles consoles;
};

TEST_F(LoadSaveFileTest, ModesDecideWhatIsReadWhereReadingStartsAndWhatIsWrittenBack) {
    folders.program.Write("five.txt", "\xEF\xBB\xBFhi");
    folders.program.Write("ten.bin", "0123456789");
    struct Case {
        const char* name;
        const char* mode;
        bool opens;
        int32_t position;
        int32_t size;
        bool writeBack;
    };
    const Case cases[] = {
        {"five.txt", "rt", true, 3, 5, false},  {"five.txt", "rb", true, 0, 5, false},
        {"five.txt", "tr", true, 3, 5, false},  {"ten.bin", "r+", true, 0, 10, true},
        {"ten.bin", "a+", true, 10, 10, true},  {"ten.bin", "w", true, 0, 0, true},
        {"ten.bin", "rw", true, 0, 10, true},   {"missing", "r", false, 0, 0, false},
        {"missing", "w", true, 0, 0, true},     {"/etc/refused", "w", false, 0, 0, false},
        {nullptr, "r", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + " " + c.mode);
        const LoadSaveFilePtr file = LoadSave_FOpen(c.name, c.mode);
        ASSERT_EQ(file != nullptr, c.opens);
        if (!file) continue;
        EXPECT_EQ(LoadSave_FTell(*file), c.position);
        EXPECT_EQ(file->Size(), c.size);
        EXPECT_EQ(file->writeBack, c.writeBack);
    }
}

TEST_F(LoadSaveFileTest, ReadingByteByByteAndAtTheEnd) {
    const LoadSaveFilePtr file = LoadSave_FOpenBytes("ab\r\n", 4);
    EXPECT_FALSE(LoadSave_FEoln(*file));
    EXPECT_EQ(LoadSave_FGetC(*file), 'a');
    EXPECT_EQ(LoadSave_FGetC(*file), 'b');
    EXPECT_TRUE(LoadSave_FEoln(*file));
    EXPECT_EQ(LoadSave_FTell(*file), 2) << "eoln does not move";
    EXPECT_EQ(LoadSave_FSeek(*file, 1, 2), 3);
    EXPECT_EQ(LoadSave_FGetC(*file), '\n');
    EXPECT_TRUE(LoadSave_FEof(*file));
    EXPECT_EQ(LoadSave_FGetC(*file), 0xFF);
    EXPECT_EQ(LoadSave_FTell(*file), 5) << "the size + 1";
    EXPECT_EQ(LoadSave_FSeek(*file, -9, 1), 0);
    EXPECT_EQ(LoadSave_FSeek(*file, 2, 7), 0) << "an unknown base changes nothing";
    char bytes[8] = {};
    EXPECT_EQ(LoadSave_FRead(bytes, 1, 8, *file), 4u);
    EXPECT_STREQ(bytes, "ab\r\n");
    EXPECT_EQ(LoadSave_FRead(bytes, 1, 8, *file), 0u);
}

TEST_F(LoadSaveFileTest, NumbersReadAsStrtodReadsThemWithoutPassingTheEnd) {
    struct Case {
        std::string bytes;
        double value;
        int count;
        int32_t position;
    };
    const Case cases[] = {
        {"  12.5x", 12.5, 4, 6}, {"x", 0, 0, 0},          {"\t\r\n-3e2,", -300, 4, 7},
        {"0x10 ", 16, 4, 4},     {"1e", 1, 1, 1},         {"7", 7, 1, 1},
        {"   ", 0, 0, 3},        {".5.5", 0.5, 2, 2},     {"inf", HUGE_VAL, 3, 3},
        {"+", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // A block of exactly the text's bytes: a read past its end shows under the address checks.
        const LoadSaveFilePtr file = LoadSave_FOpenBytes(c.bytes.data(), c.bytes.size());
        double value = -1;
        EXPECT_EQ(LoadSave_FReadReal(*file, value), c.count);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(LoadSave_FTell(*file), c.position);
    }
}

TEST_F(LoadSaveFileTest, LoneLineFeedsAreWrittenAsCarriageReturnLineFeed) {
    struct Case {
        const char* text;
        const char* lone;
        const char* every;
    };
    const Case cases[] = {
        {"a\nb\r\nc\n", "a\r\nb\r\nc\r\n", "a\r\nb\r\r\nc\r\n"},
        {"\nx", "\r\nx", "\r\nx"},
        {"", "", ""},
        {"\r\n\n", "\r\n\r\n", "\r\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LoadSaveFilePtr lone = LoadSave_FOpen("out.txt", "w");
        EXPECT_EQ(LoadSave_FWriteText(*lone, c.text), std::strlen(c.lone));
        EXPECT_EQ(Contents(*lone), c.lone);
        const LoadSaveFilePtr every = LoadSave_FOpen("out.txt", "w");
        LoadSave_FWriteTextCMode(*every, c.text);
        EXPECT_EQ(Contents(*every), c.every);
    }
}

TEST_F(LoadSaveFileTest, TheSaveFolderIsReadFirstAndWrittenOnlyAtTheClose) {
    folders.program.Write("log.txt", "0123456789");
    LoadSaveFilePtr file = LoadSave_FOpen("log.txt", "a+");
    ASSERT_TRUE(file);
    EXPECT_EQ(LoadSave_FWrite("abc", 1, 3, *file), 3u);
    EXPECT_FALSE(std::filesystem::exists(folders.save.File("log.txt"))) << "nothing on disk before the close";
    EXPECT_TRUE(LoadSave_FClose(std::move(file)));
    EXPECT_EQ(GameFolders::Read(folders.save.File("log.txt")), "0123456789abc");
    EXPECT_EQ(GameFolders::Read(folders.program.File("log.txt")), "0123456789");
    // The changed copy is what the next open reads, and what its close writes onto.
    file = LoadSave_FOpen("log.txt", "a+");
    EXPECT_EQ(file->Size(), 13);
    LoadSave_FWriteText(*file, "\n");
    EXPECT_TRUE(LoadSave_FClose(std::move(file)));
    EXPECT_EQ(GameFolders::Read(folders.save.File("log.txt")), "0123456789abc\r\n");
    // Reading never writes back.
    file = LoadSave_FOpen("log.txt", "r");
    LoadSave_FWrite("zz", 1, 2, *file);
    EXPECT_TRUE(LoadSave_FClose(std::move(file)));
    EXPECT_EQ(GameFolders::Read(folders.save.File("log.txt")), "0123456789abc\r\n");
}

TEST_F(LoadSaveFileTest, AProgramFolderPathIsWrittenBackIntoTheSaveFolder) {
    folders.program.Write("levels/map.bin", "old");
    for (const bool elsewhere : {false, true}) {
        if (elsewhere) std::filesystem::current_path("/");
        LoadSaveFilePtr file = LoadSave_FOpen(folders.program.File("levels/map.bin").c_str(), "rw");
        ASSERT_TRUE(file);
        EXPECT_EQ(Contents(*file), elsewhere ? "new" : "old");
        LoadSave_FSeek(*file, 0, 0);
        LoadSave_FWrite("new", 1, 3, *file);
        EXPECT_TRUE(LoadSave_FClose(std::move(file)));
        EXPECT_EQ(GameFolders::Read(folders.save.File("levels/map.bin")), "new");
        EXPECT_EQ(GameFolders::Read(folders.program.File("levels/map.bin")), "old");
    }
}

TEST_F(LoadSaveFileTest, AWriteBackThatFailsKeepsTheOldFileAndIsReported) {
    folders.save.Write("slot.txt", "old");
    LoadSaveFilePtr file = LoadSave_FOpen("slot.txt", "w");
    LoadSave_FWriteText(*file, "new");
    chmod(folders.save.Path().c_str(), 0555);
    tarn::test::RunWithoutFileOverride([&file] { EXPECT_FALSE(LoadSave_FClose(std::move(file))); });
    chmod(folders.save.Path().c_str(), 0755);
    EXPECT_EQ(GameFolders::Read(folders.save.File("slot.txt")), "old");
    EXPECT_TRUE(consoles.error.Contains(folders.save.File("slot.txt")));
}

} // namespace
