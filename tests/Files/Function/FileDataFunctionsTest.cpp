// The zip and parameter builtins of the file group.
#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <vector>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_File.h"
#include "Win32/CommandLine.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"
#include "support/GameFolders.h"

namespace {
using tarn::test::GameFolders;

class FileDataFunctions : public ::testing::Test {
protected:
    FileDataFunctions() {
        Function_Free();
        InitFileFunctions();
    }
    ~FileDataFunctions() override { Function_Free(); }
};

TEST_F(FileDataFunctions, ZipArchivesFromTheProgramFolderLandInTheSaveFolder) {
    GameFolders folders;
    int error = 0;
    zip_t* zip = zip_open(folders.program.File("pack.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    const std::string contents = "level one";
    zip_file_add(zip, "levels/one.txt", zip_source_buffer(zip, contents.data(), contents.size(), 0), 0);
    zip_file_add(zip, "readme.txt", zip_source_buffer(zip, "r", 1, 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
    EXPECT_EQ(tarn::test::CallBuiltinByName("zip_unzip", {"pack.zip", "unpacked"}), "2");
    EXPECT_EQ(GameFolders::Read(folders.save.File("unpacked/levels/one.txt")), "level one");
    EXPECT_EQ(GameFolders::Read(folders.save.File("unpacked/readme.txt")), "r");
    tarn::test::CapturingConsole console;
    const tarn::test::ScopedConsole scope(ErrorConsole, console);
    EXPECT_EQ(tarn::test::CallBuiltinByName("zip_unzip", {"missing.zip", "unpacked"}), "0");
    EXPECT_TRUE(console.Contains("Unable to open missing.zip for decompression\n"));
}

TEST_F(FileDataFunctions, Parameters) {
    const std::vector<std::string> saved = CommandLine().arguments;
    CommandLine().arguments = {"tarn-runner", "-game", "my game.win"};
    EXPECT_EQ(tarn::test::CallBuiltinByName("parameter_count"), "3");
    const std::pair<double, const char*> cases[] = {{0, "tarn-runner"}, {2, "my game.win"}, {-1, ""}, {3, ""}};
    for (const auto& [index, text] : cases)
        EXPECT_EQ(tarn::test::CallBuiltinByName("parameter_string", {index}), text) << index;
    CommandLine().arguments = saved;
}

TEST_F(FileDataFunctions, LoadCsvNeedsAFileName) {
    const tarn::test::FreshContainers fresh;
    tarn::test::ErrorCapture errors;
    GameFolders folders;
    folders.program.Write("t.csv", "a,b\r\n");
    EXPECT_EQ(tarn::test::CallBuiltinByName("load_csv", {"t.csv"}), "0");
    EXPECT_EQ(errors.LastMessage(), "");
    EXPECT_EQ(tarn::test::CallBuiltinByName("load_csv", {3.0}), "-1");
    EXPECT_EQ(errors.LastMessage(), "load_csv - parameter should be a filename");
    EXPECT_EQ(tarn::test::CallBuiltinByName("load_csv", {"missing.csv"}), "-1");
}

} // namespace
