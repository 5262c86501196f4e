#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Files/IO/Win32/LoadSave.h"
#include "support/CapturingConsole.h"
#include "support/GameFolders.h"

namespace {
namespace fs = std::filesystem;
using tarn::test::CapturedConsoles;
using tarn::test::GameFolders;

class MapPathTest : public ::testing::Test, protected GameFolders {
protected:
    MapPathTest() { fs::create_directories(current.Path() / "levels"); }

    CapturedConsoles consoles;
};

TEST_F(MapPathTest, NamesUnderTheCurrentDirectoryAreReRootedIntoTheirFolders) {
    EXPECT_EQ(MapSavePath("save.ini"), save.File("save.ini"));
    EXPECT_EQ(MapSavePath("levels/../slot.sav"), save.File("slot.sav"));
    EXPECT_EQ(MapBundlePath("levels/a.txt"), program.File("levels/a.txt"));
    EXPECT_EQ(MapSavePath(save.File("kept.sav").c_str()), save.File("kept.sav"));
}

TEST_F(MapPathTest, EscapesAndOtherFoldersAreRefused) {
    EXPECT_EQ(MapSavePath("../outside.sav"), "");
    EXPECT_EQ(MapSavePath("/etc/passwd"), "");
    EXPECT_TRUE(consoles.debug.Contains("Error! not allowing save with filename '/etc/passwd'\n"));
    EXPECT_EQ(MapBundlePath("../../etc/passwd"), "");
    EXPECT_EQ(MapSavePath(nullptr), "");
    // A folder whose name only begins like the save folder's is another folder.
    EXPECT_EQ(MapSavePath((save.Path().string() + "x/evil.sav").c_str()), "");
}

TEST_F(MapPathTest, SaveFileWritesThroughATemporaryFileAndReplacesTheOldOne) {
    ASSERT_TRUE(SaveFile("deep/slot.sav", "old", 3));
    ASSERT_TRUE(SaveFile("deep/slot.sav", "new!", 4));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(save.File("deep/slot.sav"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new!");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(save.Path() / "deep")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(SaveFile("/etc/nowhere.sav", "x", 1));
    EXPECT_TRUE(FileExistsSave("deep/slot.sav"));
    EXPECT_FALSE(FileExistsBundle("deep/slot.sav"));
}

} // namespace
