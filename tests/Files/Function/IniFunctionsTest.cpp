// The ini builtins and the game's own ini entries, over a program and a save folder: the road of the
// game's progress file "SaveGame.sav", the messages with no ini open, and writes that fail.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Files/Base/IniFile.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_File.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/GameFolders.h"
#include "support/WithoutFileOverride.h"

namespace {
using tarn::test::BuiltinArgument;
using tarn::test::CapturingConsole;
using tarn::test::ErrorCapture;
using tarn::test::GameFolders;
using tarn::test::ScopedConsole;

// The two texts do not split by reading and writing: the table in WithNoIniOpen expects this one
// from the write builtins and the existence checks too.
constexpr const char* kNoIniToRead = "Trying to read from undefined INI file";
// Expected only from the two delete builtins.
constexpr const char* kNoIniToChange = "Trying to change undefined INI file";

// Each test starts with a builtin table that holds just the file functions, its own program and
// save folders, and a console that collects what goes to ErrorConsole. Tests call either the C++
// functions or the builtins by name; both work on the same open ini, so a write by Ini_WriteReal
// shows in the text that "ini_close" returns.
class IniFunctions : public ::testing::Test {
protected:
    IniFunctions() {
        Function_Free();
        InitFileFunctions();
    }
    ~IniFunctions() override {
        // Writes and closes an ini that a test left open. It stands in the destructor body because
        // that runs before the members are destroyed, while the folders and the console are still
        // there.
        File_FreeOpenFiles();
        Function_Free();
    }
    static std::string Call(const char* name, std::initializer_list<BuiltinArgument> arguments = {}) {
        return tarn::test::CallBuiltinByName(name, arguments);
    }
    // Reads the last message and clears it, so the next check sees only what was said after this
    // one. An empty text means nothing was reported.
    std::string TakeError() {
        const std::string message = errors.LastMessage();
        Error_SetLastText(nullptr);
        return message;
    }
    // Looks in the save folder alone and gives no value when the file is absent, which lets a test
    // tell "not written" from "written empty".
    std::optional<std::string> Saved(const char* name) const { return GameFolders::Read(folders.save.File(name)); }

    GameFolders folders;
    ErrorCapture errors;
    CapturingConsole errorConsole;
    // Declared after errorConsole, so it is destroyed first and the redirection ends while its
    // target still exists.
    ScopedConsole errorScope{ErrorConsole, errorConsole};
};

TEST_F(IniFunctions, TheGamesProgressFile) {
    EXPECT_EQ(Ini_ReadReal("Pontuacao", "HighScore", 7), 7) << "nothing open: the default";
    EXPECT_EQ(TakeError(), kNoIniToRead);

    Ini_Open("SaveGame.sav");
    EXPECT_EQ(Ini_ReadReal("Pontuacao", "HighScore", 0), 0) << "an absent file reads as defaults";
    Ini_WriteReal("Pontuacao", "HighScore", 120);
    EXPECT_FALSE(Saved("SaveGame.sav")) << "written when closed";
    // The close returns the whole text it writes. Reals get six decimals and quotes, so 120
    // becomes "120.000000".
    EXPECT_EQ(Call("ini_close"), "[Pontuacao]\r\nHighScore=\"120.000000\"\r\n");
    EXPECT_EQ(Saved("SaveGame.sav"), "[Pontuacao]\r\nHighScore=\"120.000000\"\r\n");

    Ini_Open("SaveGame.sav");
    EXPECT_EQ(Ini_ReadReal("Pontuacao", "HighScore", 0), 120);
    Ini_WriteReal("Pontuacao", "Level", 3);
    Ini_Open("SaveGame.sav"); // the first copy's change is written before the file is read again
    EXPECT_EQ(Ini_ReadReal("Pontuacao", "Level", 0), 3);
    EXPECT_EQ(Call("ini_close"), "[Pontuacao]\r\nHighScore=\"120.000000\"\r\nLevel=\"3.000000\"\r\n");
    // Nothing since the first check has set a message, so opening an absent file is not reported
    // as an error.
    EXPECT_EQ(TakeError(), "");
    EXPECT_EQ(errorConsole.Text(), "");
}

TEST_F(IniFunctions, TheBuiltins) {
    // The file lies in the program folder only. Opening finds it there, the close writes the
    // changed copy to the save folder, and the shipped file must stay as it was.
    folders.program.Write("shipped.ini", "[s]\r\nk=text\r\nn=2.5\r\n");
    Call("ini_open", {"shipped.ini"});
    EXPECT_EQ(Call("ini_read_string", {"s", "k", 0.0}), "text");
    // A real default comes back from the string reader as text: a whole number without decimals
    // (5), another with two (1.50).
    EXPECT_EQ(Call("ini_read_string", {"s", "missing", 5.0}), "5");
    EXPECT_EQ(Call("ini_read_string", {"s", "missing", 1.5}), "1.50");
    EXPECT_EQ(Call("ini_read_string", {"s", "missing", "dflt"}), "dflt");
    EXPECT_EQ(Call("ini_read_real", {"s", "n", 0.0}), "2.5");
    EXPECT_EQ(Call("ini_read_real", {"s", "k", 9.0}), "0") << "atof of a word";
    EXPECT_EQ(Call("ini_read_real", {"s", "missing", 9.0}), "9");
    Call("ini_write_real", {"s", "one", 1.0});
    Call("ini_write_string", {"t", "word", "w"});
    Call("ini_write_string", {"t", "number", 4.0});
    EXPECT_EQ(Call("ini_key_exists", {"s", "one"}), "1");
    EXPECT_EQ(Call("ini_key_exists", {"s", "none"}), "0");
    EXPECT_EQ(Call("ini_section_exists", {"t"}), "1");
    Call("ini_key_delete", {"s", "k"});
    Call("ini_section_delete", {"t"});
    EXPECT_EQ(Call("ini_section_exists", {"t"}), "0");
    // Loaded values keep their text and only gain quotes: n=2.5 becomes "2.5", while the 1 written
    // as a real becomes "1.000000". A new key need not go last: "one" was written after "n" was
    // loaded, yet stands before it.
    EXPECT_EQ(Call("ini_close"), "[s]\r\none=\"1.000000\"\r\nn=\"2.5\"\r\n");
    EXPECT_EQ(Saved("shipped.ini"), "[s]\r\none=\"1.000000\"\r\nn=\"2.5\"\r\n");
    EXPECT_EQ(GameFolders::Read(folders.program.File("shipped.ini")), "[s]\r\nk=text\r\nn=2.5\r\n");
    EXPECT_EQ(TakeError(), "");

    Call("ini_open_from_string", {"[a]\r\nb=1\r\n"});
    EXPECT_EQ(Call("ini_read_real", {"a", "b", 0.0}), "1");
    Call("ini_write_real", {"a", "b", 2.0});
    EXPECT_EQ(Call("ini_close"), "[a]\r\nb=\"2.000000\"\r\n") << "a text-only ini is never written";
    // Makes sure the text was not taken for a file name in the save folder.
    EXPECT_FALSE(Saved("[a]\r\nb=1\r\n"));
    Call("ini_open_from_string", {nullptr});
    EXPECT_EQ(Call("ini_close"), "");
}

TEST_F(IniFunctions, WithNoIniOpen) {
    EXPECT_EQ(Call("ini_close"), "");
    EXPECT_EQ(TakeError(), "") << "closing nothing says nothing";
    // Only "ini_read_real" still hands back its default, here 5; "ini_read_string" gives undefined
    // although it was given one.
    const struct {
        const char* name;
        std::initializer_list<BuiltinArgument> arguments;
        const char* result;
        const char* message;
    } cases[] = {
        {"ini_read_string", {"s", "k", 5.0}, "undefined", kNoIniToRead},
        {"ini_read_real", {"s", "k", 5.0}, "5", kNoIniToRead},
        {"ini_write_string", {"s", "k", "v"}, "undefined", kNoIniToRead},
        {"ini_write_real", {"s", "k", 1.0}, "undefined", kNoIniToRead},
        {"ini_key_exists", {"s", "k"}, "undefined", kNoIniToRead},
        {"ini_section_exists", {"s"}, "undefined", kNoIniToRead},
        {"ini_key_delete", {"s", "k"}, "undefined", kNoIniToChange},
        {"ini_section_delete", {"s"}, "undefined", kNoIniToChange},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tarn::test::CallBuiltinByName(c.name, c.arguments), c.result) << c.name;
        // Taking the message in each round keeps a silent builtin from passing on the message of
        // the row before it.
        EXPECT_EQ(TakeError(), c.message) << c.name;
    }
    Call("ini_open", {nullptr}); // no name: nothing opens
    Call("ini_write_real", {"s", "k", 1.0});
    EXPECT_EQ(TakeError(), kNoIniToRead);
}

TEST_F(IniFunctions, TheOpenIniIsWrittenAtTheEndOfTheGame) {
    Ini_Open("SaveGame.sav");
    Ini_WriteReal("Pontuacao", "HighScore", 5);
    File_FreeOpenFiles();
    EXPECT_EQ(Saved("SaveGame.sav"), "[Pontuacao]\r\nHighScore=\"5.000000\"\r\n");
    // Had the ini only been written and left open, the close would return its text again.
    EXPECT_EQ(Call("ini_close"), "") << "and closed";
}

TEST_F(IniFunctions, AReadOnlySaveFolderKeepsTheOldFileAndTheChanges) {
    folders.save.Write("SaveGame.sav", "[Pontuacao]\r\nHighScore=\"1.000000\"\r\n");
    Ini_Open("SaveGame.sav");
    Ini_WriteReal("Pontuacao", "HighScore", 99);
    // Without write permission on the folder no file can be created or renamed in it. Root is not
    // held by mode bits, hence the call through RunWithoutFileOverride.
    chmod(folders.save.Path().c_str(), 0555);
    tarn::test::RunWithoutFileOverride([] { File_FreeOpenFiles(); });
    // Restored straight away, since the later steps write to this folder.
    chmod(folders.save.Path().c_str(), 0755);
    EXPECT_EQ(Saved("SaveGame.sav"), "[Pontuacao]\r\nHighScore=\"1.000000\"\r\n");
    EXPECT_EQ(errorConsole.Lines().size(), 1u) << errorConsole.Text();
    EXPECT_TRUE(errorConsole.Contains("SaveGame.sav"));

    IniFile ini; // the changes stay to be written once the folder takes them
    ini.LoadFromFile("SaveGame.sav");
    // This value is given as text, so it is saved as "2" and not as "2.000000".
    IniFile_Write(ini, "Pontuacao", "HighScore", "2");
    chmod(folders.save.Path().c_str(), 0555);
    tarn::test::RunWithoutFileOverride([&ini] { IniFile_Serialise(ini); });
    chmod(folders.save.Path().c_str(), 0755);
    // A failed write must leave the ini dirty, or the next IniFile_Serialise would have nothing to
    // write and the change would be lost.
    EXPECT_TRUE(ini.Dirty());
    IniFile_Serialise(ini);
    EXPECT_FALSE(ini.Dirty());
    EXPECT_EQ(Saved("SaveGame.sav"), "[Pontuacao]\r\nHighScore=\"2\"\r\n");
}

// A write cut off by the file-size limit in a child process: the old file stays byte for byte, one
// line says so, and the ini stays changed.
TEST_F(IniFunctions, AWriteThatFailsMidwayKeepsTheOldFile) {
    // These 35 bytes fit under the limit of 64 set below. With twenty more keys the new text is
    // 395 bytes, so its write has to break off partway.
    const std::string old = "[Pontuacao]\r\nHighScore=\"1.000000\"\r\n";
    folders.save.Write("SaveGame.sav", old);
    // The size limit and the ignored signal belong to the process, so they are set in a child and
    // the test program keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process. Ignored, it turns a write past the limit into an
        // ordinary error that the code can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        Ini_Open("SaveGame.sav");
        for (int i = 0; i < 20; ++i)
            Ini_WriteReal("Pontuacao", ("Key" + std::to_string(i)).c_str(), i);
        const std::string text = tarn::test::CallBuiltinByName("ini_close");
        // A failed expectation in the child would not reach the parent, so the result travels as
        // the exit code: 0 only for one error line and a full text returned in spite of the
        // failure. _exit also skips the destructors, so the child does not tear down the fixture
        // the parent still uses.
        _exit(errorConsole.Lines().size() == 1 && text.size() > 64 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // False when a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "one error line in the child";
    EXPECT_EQ(Saved("SaveGame.sav"), old);
    for (const auto& entry : std::filesystem::directory_iterator(folders.save.Path()))
        EXPECT_EQ(entry.path().filename(), "SaveGame.sav") << "no temporary left";
}

} // namespace
