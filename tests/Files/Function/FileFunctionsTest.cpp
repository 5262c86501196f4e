// The file builtins called by name, as compiled code calls them, over a program and a save folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_File.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/GameFolders.h"

namespace {
namespace fs = std::filesystem;
using tarn::test::BuiltinArgument;
using tarn::test::CapturingConsole;
using tarn::test::ErrorCapture;
using tarn::test::GameFolders;
using tarn::test::ScopedConsole;

class FileFunctions : public ::testing::Test {
protected:
    FileFunctions() {
        Function_Free();
        InitFileFunctions();
    }
    ~FileFunctions() override {
        File_FreeOpenFiles();
        Function_Free();
    }

    static std::string Call(const char* name, std::initializer_list<BuiltinArgument> arguments = {}) {
        return tarn::test::CallBuiltinByName(name, arguments);
    }
    // The message of the runtime error raised since the last look, "" when none; after a fatal one
    // the next is shown again.
    std::string TakeError() {
        const std::string message = errors.LastMessage();
        Error_SetLastText(nullptr);
        Error_State().suppressed = false;
        return message;
    }
    std::string Save(const std::string& name) const { return folders.save.File(name); }
    std::string Program(const std::string& name) const { return folders.program.File(name); }

    GameFolders folders;
    ErrorCapture errors;
    CapturingConsole errorConsole;
    CapturingConsole debugConsole;
    ScopedConsole errorScope{ErrorConsole, errorConsole};
    ScopedConsole debugScope{DebugConsole, debugConsole};
};

TEST_F(FileFunctions, TheGroupRegistersEveryBuiltinWithItsCount) {
    const std::pair<const char*, int> expected[] = {
        {"file_text_open_read", 1}, {"file_text_open_write", 1}, {"file_text_open_append", 1},
        {"file_text_open_from_string", 1}, {"file_text_close", 1}, {"file_text_eof", 1},
        {"file_text_eoln", 1}, {"file_text_read_string", 1}, {"file_text_read_real", 1},
        {"file_text_readln", 1}, {"file_text_write_string", 2}, {"file_text_write_real", 2},
        {"file_text_writeln", 1}, {"file_bin_open", 2}, {"file_bin_rewrite", 1}, {"file_bin_close", 1},
        {"file_bin_seek", 2}, {"file_bin_size", 1}, {"file_bin_position", 1}, {"file_bin_read_byte", 1},
        {"file_bin_write_byte", 2}, {"file_open_read", 1}, {"file_open_write", 1}, {"file_open_append", 1},
        {"file_close", 0}, {"file_eof", 0}, {"file_read_string", 0}, {"file_readln", 0},
        {"file_read_real", 0}, {"file_write_string", 1}, {"file_write_real", 1}, {"file_writeln", 0},
        {"file_exists", 1}, {"file_delete", 1}, {"file_rename", 2}, {"file_copy", 2},
        {"directory_exists", 1}, {"directory_create", 1}, {"directory_destroy", 1},
        {"file_attributes", 2}, {"file_find_first", 2}, {"file_find_next", 0}, {"file_find_close", 0},
        {"filename_name", 1}, {"filename_path", 1}, {"filename_dir", 1}, {"filename_drive", 1},
        {"filename_ext", 1}, {"filename_change_ext", 2}, {"execute_program", 3}, {"execute_shell", 2},
        {"environment_get_variable", 1}, {"ini_open", 1}, {"ini_open_from_string", 1}, {"ini_close", 0},
        {"ini_read_string", 3}, {"ini_read_real", 3}, {"ini_write_string", 3}, {"ini_write_real", 3},
        {"ini_key_exists", 2}, {"ini_section_exists", 1}, {"ini_key_delete", 2}, {"ini_section_delete", 1},
        {"http_get", 1}, {"http_post_string", 2}, {"http_get_file", 2}, {"http_request", 4},
        {"json_encode", 1}, {"json_decode", 1}, {"load_csv", 1}, {"zip_unzip", 2}, {"parameter_count", 0},
        {"parameter_string", 1},
    };
    ASSERT_EQ(Function_Count(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < Function_Count(); ++i) {
        EXPECT_STREQ(Function_Get(i)->name, expected[i].first);
        EXPECT_EQ(Function_Get(i)->argumentCount, expected[i].second) << expected[i].first;
        EXPECT_EQ(Function_Get(i)->flag, std::string(expected[i].first) == "load_csv" ? 1 : 0) << expected[i].first;
    }
}

TEST_F(FileFunctions, ThirtyOneFilesOfEachKindAndTheLowestFreeHandleFirst) {
    for (const auto& [open, close, arguments] :
         {std::tuple{"file_text_open_write", "file_text_close", 1}, {"file_bin_open", "file_bin_close", 2}}) {
        SCOPED_TRACE(open);
        for (int n = 1; n <= 31; ++n)
            ASSERT_EQ(arguments == 1 ? Call(open, {"f" + std::to_string(n)}) : Call(open, {"f" + std::to_string(n), 1.0}),
                      std::to_string(n));
        EXPECT_EQ(arguments == 1 ? Call(open, {"g"}) : Call(open, {"g", 1.0}), "-1");
        EXPECT_EQ(TakeError(), "Cannot open another file (maximum exceeded).");
        Call(close, {5.0});
        EXPECT_EQ(arguments == 1 ? Call(open, {"g"}) : Call(open, {"g", 1.0}), "5");
        for (int n = 1; n <= 31; ++n)
            Call(close, {static_cast<double>(n)});
        EXPECT_EQ(TakeError(), "");
    }
}

TEST_F(FileFunctions, TextIsReadByLinesAndNumbers) {
    struct Case {
        std::string bytes;
        std::vector<std::pair<const char*, std::string>> steps; // builtin, result
        bool alsoFromString = true; // a text opened from a string keeps a signature
    };
    const Case cases[] = {
        {"ab\r\ncd",
         {{"file_text_read_string", "ab"}, {"file_text_read_string", ""}, {"file_text_eoln", "1"},
          {"file_text_readln", "\r\n"}, {"file_text_read_string", "cd"}, {"file_text_eof", "1"},
          {"file_text_readln", ""}}},
        {"\xEF\xBB\xBFhi\n", {{"file_text_read_string", "hi"}, {"file_text_readln", "\n"}, {"file_text_eof", "1"}}, false},
        {"a\xFF"
         "b\n",
         {{"file_text_read_string", "ab"}}},
        {std::string(20, 'a') + "\xFF" + std::string(20, 'b') + "\rnext",
         {{"file_text_read_string", std::string(20, 'a') + std::string(20, 'b')}, {"file_text_eoln", "1"},
          {"file_text_readln", "\rnext"}, {"file_text_eof", "1"}}},
        {"  12.5x", {{"file_text_read_real", "12.5"}, {"file_text_read_string", "x"}}},
        {"x", {{"file_text_read_real", "0"}, {"file_text_read_string", "x"}, {"file_text_eof", "1"}}},
        {"1 2\n3", {{"file_text_read_real", "1"}, {"file_text_read_real", "2"}, {"file_text_read_real", "3"}}},
        {"", {{"file_text_eof", "1"}, {"file_text_read_string", ""}, {"file_text_eof", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        folders.program.Write("in.txt", c.bytes);
        const std::string handle = Call("file_text_open_read", {"in.txt"});
        ASSERT_EQ(handle, "1");
        for (const auto& [builtin, expected] : c.steps)
            EXPECT_EQ(Call(builtin, {1.0}), expected) << builtin;
        Call("file_text_close", {1.0});
        if (!c.alsoFromString) continue;
        const std::string fromString = Call("file_text_open_from_string", {c.bytes});
        for (const auto& [builtin, expected] : c.steps)
            EXPECT_EQ(Call(builtin, {std::stod(fromString)}), expected) << builtin << " from a string";
        Call("file_text_close", {std::stod(fromString)});
    }
    EXPECT_EQ(TakeError(), "");
}

TEST_F(FileFunctions, TextIsWrittenWithCarriageReturnsAtTheClose) {
    ASSERT_EQ(Call("file_text_open_write", {"notes/out.txt"}), "1");
    Call("file_text_write_real", {1.0, 3.0});
    Call("file_text_write_real", {1.0, 0.1});
    Call("file_text_write_real", {1.0, 1e20});
    Call("file_text_write_string", {1.0, "a\nb\r\n"});
    Call("file_text_writeln", {1.0});
    EXPECT_FALSE(fs::exists(Save("notes/out.txt")));
    Call("file_text_close", {1.0});
    EXPECT_EQ(GameFolders::Read(Save("notes/out.txt")), "3 0.1 1e+20 a\r\nb\r\n\r\n");
    // Appending to a file shipped in the program folder copies it first; the shipped one stays.
    folders.program.Write("log.txt", "shipped\r\n");
    ASSERT_EQ(Call("file_text_open_append", {"log.txt"}), "1");
    Call("file_text_write_string", {1.0, "more"});
    Call("file_text_close", {1.0});
    EXPECT_EQ(GameFolders::Read(Save("log.txt")), "shipped\r\nmore");
    EXPECT_EQ(GameFolders::Read(Program("log.txt")), "shipped\r\n");
    ASSERT_EQ(Call("file_text_open_read", {"log.txt"}), "1");
    EXPECT_EQ(Call("file_text_readln", {1.0}), "shipped\r\n") << "the save folder's copy is read";
    EXPECT_EQ(Call("file_text_read_string", {1.0}), "more");
}

TEST_F(FileFunctions, MisusedTextHandlesRaiseTheirMessages) {
    folders.program.Write("in.txt", "x");
    ASSERT_EQ(Call("file_text_open_read", {"in.txt"}), "1");
    ASSERT_EQ(Call("file_text_open_write", {"out.txt"}), "2");
    struct Case {
        const char* builtin;
        std::initializer_list<BuiltinArgument> arguments;
        const char* message;
    };
    const Case cases[] = {
        {"file_text_close", {0.0}, "Trying to close text file that has not been opened."},
        {"file_text_close", {32.0}, "Trying to close text file that has not been opened."},
        {"file_text_close", {9.0}, ""},
        {"file_text_eof", {2.0}, "File is not opened for reading."},
        {"file_text_read_string", {0.0}, "File is not opened for reading."},
        {"file_text_readln", {9.0}, "File is not opened for reading."},
        {"file_text_write_string", {1.0, "a"}, "File not opened for writing."},
        {"file_text_write_real", {3.0, 1.0}, "File not opened for writing."},
        {"file_text_writeln", {-1.0}, "File not opened for writing."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Call(c.builtin, c.arguments), "undefined") << c.builtin;
        EXPECT_EQ(TakeError(), c.message) << c.builtin;
    }
    EXPECT_EQ(Call("file_text_open_read", {"missing.txt"}), "-1");
    EXPECT_EQ(Call("file_text_open_from_string", {3.0}), "-1");
    EXPECT_EQ(Call("file_text_open_write", {"/etc/refused.txt"}), "-1");
    EXPECT_EQ(errorConsole.Text(), "ERROR!!! :: Failed to open file: missing.txt\n"
                                   "ERROR!!! :: wrong type for filename\n"
                                   "ERROR!!! :: Failed to open file: /etc/refused.txt\n");
}

TEST_F(FileFunctions, BinaryFilesByteByByte) {
    ASSERT_EQ(Call("file_bin_open", {"data/b.bin", 1.0}), "1");
    for (const double byte : {300.0, 1.0, -1.0})
        Call("file_bin_write_byte", {1.0, byte});
    EXPECT_EQ(Call("file_bin_read_byte", {1.0}), "0");
    EXPECT_EQ(TakeError(), "Error reading byte.");
    EXPECT_EQ(Call("file_bin_size", {1.0}), "3");
    EXPECT_EQ(Call("file_bin_position", {1.0}), "3");
    Call("file_bin_close", {1.0});
    EXPECT_EQ(GameFolders::Read(Save("data/b.bin")), std::string("\x2C\x01\xFF", 3));

    ASSERT_EQ(Call("file_bin_open", {"data/b.bin", 0.0}), "1");
    EXPECT_EQ(Call("file_bin_read_byte", {1.0}), "44");
    Call("file_bin_seek", {1.0, 2.0});
    EXPECT_EQ(Call("file_bin_read_byte", {1.0}), "255");
    EXPECT_EQ(Call("file_bin_read_byte", {1.0}), "0");
    EXPECT_EQ(TakeError(), "Error reading byte.");
    Call("file_bin_write_byte", {1.0, 7.0});
    EXPECT_EQ(Call("file_bin_size", {1.0}), "3") << "mode 0 writes nothing";
    Call("file_bin_close", {1.0});

    ASSERT_EQ(Call("file_bin_open", {"data/b.bin", 2.0}), "1");
    Call("file_bin_seek", {1.0, 1.0});
    Call("file_bin_write_byte", {1.0, 65.0});
    Call("file_bin_close", {1.0});
    EXPECT_EQ(GameFolders::Read(Save("data/b.bin")), std::string("\x2C" "A\xFF", 3));
    ASSERT_EQ(Call("file_bin_open", {"data/b.bin", 2.0}), "1");
    Call("file_bin_rewrite", {1.0});
    Call("file_bin_write_byte", {1.0, 66.0});
    Call("file_bin_close", {1.0});
    EXPECT_EQ(GameFolders::Read(Save("data/b.bin")), "B");
    EXPECT_EQ(TakeError(), "");

    const std::pair<const char*, const char*> misuse[] = {{"file_bin_close", "Trying to close unopened file."},
                                                          {"file_bin_rewrite", "Trying to rewrite unopened file."},
                                                          {"file_bin_size", "File is not opened."},
                                                          {"file_bin_read_byte", "File is not opened."}};
    for (const auto& [builtin, message] : misuse) {
        Call(builtin, {4.0});
        EXPECT_EQ(TakeError(), message);
    }
    EXPECT_EQ(Call("file_bin_open", {"missing.bin", 0.0}), "-1");
    EXPECT_EQ(errorConsole.Text(), "Error opening binary file missing.bin\n");
}

TEST_F(FileFunctions, TheOlderBuiltinsUseOneMappedFileInTheCTextMode) {
    Call("file_open_write", {"old.txt"});
    Call("file_write_string", {"a\nb\r\n"});
    Call("file_write_real", {3.14159});
    Call("file_writeln");
    EXPECT_FALSE(fs::exists(Save("old.txt")));
    EXPECT_FALSE(fs::exists(Program("old.txt"))) << "mapped like the others";
    Call("file_open_read", {"old.txt"}); // the next open writes the file
    EXPECT_EQ(GameFolders::Read(Save("old.txt")), "a\r\nb\r\r\n    3.1416\r\n");
    const std::pair<const char*, const char*> steps[] = {
        {"file_read_string", "a"}, {"file_eof", "0"}, {"file_readln", "b\r\n"}, {"file_read_real", "3.1416"},
        {"file_eof", "0"},         {"file_readln", "\n"}, {"file_eof", "0"},      {"file_read_string", ""},
        {"file_eof", "1"},
    };
    for (const auto& [builtin, expected] : steps)
        EXPECT_EQ(Call(builtin), expected) << builtin;
    Call("file_close");
    Call("file_write_string", {"x"});
    EXPECT_EQ(TakeError(), "File not opened for writing.");
    Call("file_open_read", {"missing.txt"});
    Call("file_read_string");
    EXPECT_EQ(TakeError(), "File not opened for reading.");
    Call("file_eof");
    EXPECT_EQ(TakeError(), "File is not opened for reading.");
    Call("file_open_write", {nullptr});
    EXPECT_EQ(TakeError(), "Error opening file for writing.");
    Call("file_open_append", {"old.txt"});
    Call("file_write_string", {"end"});
    File_FreeOpenFiles(); // the end of the game writes it too
    EXPECT_EQ(GameFolders::Read(Save("old.txt")), "a\r\nb\r\r\n    3.1416\r\nend");
}

TEST_F(FileFunctions, FilesAndFoldersInTheSaveFolder) {
    folders.program.Write("shipped.txt", "ship");
    folders.save.Write("mine.txt", "mine");
    folders.save.Write("other.txt", "other");
    const std::pair<std::string, std::string> steps[] = {
        {Call("file_exists", {"shipped.txt"}), "1"},
        {Call("file_exists", {"mine.txt"}), "1"},
        {Call("file_exists", {"nothing.txt"}), "0"},
        {Call("file_delete", {"shipped.txt"}), "0"},
        {Call("file_rename", {"mine.txt", "other.txt"}), "0"},
        {Call("file_rename", {"shipped.txt", "moved.txt"}), "0"},
        {Call("file_rename", {"mine.txt", "renamed.txt"}), "1"},
        {Call("file_copy", {"shipped.txt", "copies/s.txt"}), "0"},
        {Call("file_copy", {"renamed.txt", "other.txt"}), "0"},
        {Call("file_copy", {"nothing.txt", "x.txt"}), "-1"},
        {Call("file_copy", {"renamed.txt", "/etc/x.txt"}), "-1"},
        {Call("file_delete", {"renamed.txt"}), "1"},
        {Call("directory_create", {"a/b/c"}), "1"},
        {Call("directory_create", {"a/b/c"}), "1"},
        {Call("directory_exists", {"a/b"}), "1"},
        {Call("directory_exists", {"copies/s.txt"}), "0"},
        {Call("directory_destroy", {"a"}), "undefined"},
        {Call("directory_exists", {"a"}), "0"},
    };
    for (const auto& [got, expected] : steps)
        EXPECT_EQ(got, expected);
    EXPECT_TRUE(fs::exists(Program("shipped.txt")));
    EXPECT_EQ(GameFolders::Read(Save("copies/s.txt")), "ship");
    EXPECT_EQ(GameFolders::Read(Save("other.txt")), "mine");
    EXPECT_EQ(errorConsole.Text(), "Unable to open source file nothing.txt\nUnable to open destination file /etc/x.txt\n");

    folders.program.Write(".hidden", "h");
    folders.save.Write("locked.txt", "l");
    chmod(Save("locked.txt").c_str(), 0444);
    fs::create_directories(folders.save.Path() / "folder");
    const std::pair<const char*, const char*> attributes[] = {
        {"shipped.txt", "32"}, {".hidden", "34"}, {"locked.txt", "33"}, {"folder", "0"}, {"nothing", "0"}};
    for (const auto& [name, bits] : attributes)
        EXPECT_EQ(Call("file_attributes", {name, 0.0}), bits) << name;
}

TEST_F(FileFunctions, TheSearchListsEachMatchingNameOnceSaveFolderFirst) {
    for (const char* name : {"a.txt", "B.TXT", ".hidden", "sub/x"})
        folders.save.Write(name, "s");
    for (const char* name : {"a.txt", "c.txt", "d.dat", "noext"})
        folders.program.Write(name, "p");
    struct Case {
        const char* mask;
        double attributes;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.txt", 0, {"a.txt", "B.TXT", "c.txt"}},
        {"*.TXT", 0, {"a.txt", "B.TXT", "c.txt"}},
        {"?.dat", 0, {"d.dat"}},
        {"*.*", 0, {".hidden", "a.txt", "B.TXT", "c.txt", "d.dat", "noext"}},
        {"*", 16, {".hidden", "a.txt", "B.TXT", "sub", "c.txt", "d.dat", "noext"}},
        {"*", 2, {".hidden"}},
        {"sub/*", 0, {"x"}},
        {"*.none", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        std::vector<std::string> names;
        for (std::string name = Call("file_find_first", {c.mask, c.attributes}); !name.empty();
             name = Call("file_find_next"))
            names.push_back(name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(Call("file_find_next"), "");
    }
    Call("file_find_first", {"*", 0.0});
    Call("file_find_close");
    EXPECT_EQ(Call("file_find_next"), "");
}

TEST_F(FileFunctions, FileNamesSplitAsTheWindowsRulesSplitThem) {
    folders.save.Write("here.txt", "h");
    struct Case {
        const char* builtin;
        std::initializer_list<BuiltinArgument> arguments;
        std::string expected;
    };
    const std::string saveFolder = folders.save.Path().string();
    const Case cases[] = {
        {"filename_path", {"C:\\games\\a.txt"}, "C:\\games\\"},
        {"filename_dir", {"C:\\games\\a.txt"}, "C:\\games"},
        {"filename_name", {"C:\\games\\a.txt"}, "a.txt"},
        {"filename_ext", {"C:\\games\\a.txt"}, ".txt"},
        {"filename_drive", {"C:\\games\\a.txt"}, "C:"},
        {"filename_path", {"/saves/x/a.txt"}, "/saves/x\\"},
        {"filename_path", {"here.txt"}, saveFolder + "\\"},
        {"filename_dir", {"here.txt"}, saveFolder},
        {"filename_path", {"nowhere.txt"}, ""},
        {"filename_name", {nullptr}, ""},
        {"filename_ext", {"archive.tar.gz"}, ".gz"},
        {"filename_drive", {"a.txt"}, ""},
        {"filename_change_ext", {"a.txt", ".ini"}, "a.ini"},
        {"filename_change_ext", {"a.txt", "ini"}, "aini"},
        {"filename_change_ext", {"a", "ini"}, "a.ini"},
        {"filename_change_ext", {"a", ""}, "a"},
        {"filename_change_ext", {"a", ".x"}, "a.x"},
        {"filename_change_ext", {nullptr, ".x"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.builtin, c.arguments), c.expected) << c.builtin;
    EXPECT_EQ(TakeError(), "");
    Call("filename_path", {nullptr});
    EXPECT_EQ(TakeError(), "null string passed to filename_path");
    Call("filename_dir", {nullptr});
    EXPECT_EQ(TakeError(), "null string passed to filename_dir");
}

TEST_F(FileFunctions, ProgramsThatCannotStartAreSaid) {
    EXPECT_EQ(Call("execute_program", {"no-such-program-anywhere", "", 1.0}), "-1");
    EXPECT_EQ(Call("execute_shell", {"", ""}), "0");
    setenv("TARN_FILE_TEST", "value", 1);
    EXPECT_EQ(Call("environment_get_variable", {"TARN_FILE_TEST"}), "value");
    EXPECT_EQ(Call("environment_get_variable", {"TARN_FILE_TEST_UNSET"}), "");
    EXPECT_EQ(errorConsole.Text(), "Cannot execute no-such-program-anywhere\n");
}

TEST_F(FileFunctions, FilesStillOpenAtTheEndAreDroppedAndNamed) {
    Call("file_text_open_write", {"text.txt"});
    Call("file_text_write_string", {1.0, "lost"});
    folders.program.Write("in.txt", "x");
    Call("file_text_open_read", {"in.txt"});
    Call("file_bin_open", {"bin.bin", 1.0});
    Call("file_bin_write_byte", {1.0, 1.0});
    File_FreeOpenFiles();
    EXPECT_FALSE(fs::exists(Save("text.txt")));
    EXPECT_FALSE(fs::exists(Save("bin.bin")));
    EXPECT_EQ(errorConsole.Text(),
              "File " + Save("text.txt") + " was still open at the end: its changes are not written\n" +
                  "File " + Save("bin.bin") + " was still open at the end: its changes are not written\n");
}

} // namespace
