// Path splitting, folder trees, the temporary folder and starting other programs.
#include "Files/Support/Win32/Support_FileM.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Files/Run/Run_State.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/PumpMessages.h"
#include "support/GameFolders.h"
#include "support/ProcessEnvironment.h"
#include "support/StandInProgram.h"
#include "support/TempFolder.h"
#include "support/WithoutFileOverride.h"

namespace {
namespace fs = std::filesystem;
using tarn::test::GameFolders;
using tarn::test::TempFolder;
using tarn::test::WriteStandInProgram;

using tarn::test::AwaitFile;
using tarn::test::ScopedEnvironment;
using tarn::test::Zombies;

// The last separator of either kind divides folder from name, and the extension starts at the
// name's last dot, which it includes. A trailing separator therefore gives an empty name, and a
// path without a separator an empty folder.
TEST(FilePaths, SplitAsWindowsSplitsThem) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
        const char* drive;
    };
    const Case cases[] = {
        {"C:\\games\\a.txt", "C:\\games", "a.txt", ".txt", "C:"},
        {"b.txt", "", "b.txt", ".txt", ""},
        {"archive.tar.gz", "", "archive.tar.gz", ".gz", ""},
        {"noext", "", "noext", "", ""},
        {"/saves/slot1/", "/saves/slot1", "", "", ""},
        {"/top", "", "top", "", ""},
        {"a\\b/c.d", "a\\b", "c.d", ".d", ""},
        {"pasta/a\xC3\xA7\xC3\xA3o.txt", "pasta", "a\xC3\xA7\xC3\xA3o.txt", ".txt", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(File_GetPath(c.path), c.folder);
        EXPECT_EQ(File_GetName(c.path), c.name);
        EXPECT_EQ(File_GetExtension(c.path), c.extension);
        EXPECT_EQ(File_GetDrive(c.path), c.drive);
    }
    // Strips one separator of either kind, but leaves a text that is nothing but a separator.
    for (const auto& [in, out] : {std::pair{"a\\", "a"}, {"a/", "a"}, {"\\", "\\"}, {"ab", "ab"}}) {
        std::string text = in;
        File_StripTrailingBackslash(text);
        EXPECT_EQ(text, out);
    }
    EXPECT_TRUE(File_IsDotEntry(".."));
    EXPECT_FALSE(File_IsDotEntry("..."));
}

TEST(FileFolders, TreesAreMadeOnceAndFilesAreNotFolders) {
    TempFolder folder;
    // The closing separator is part of the path passed in; the folder is checked without it.
    const std::string deep = folder.File("x/y/z") + "/";
    EXPECT_TRUE(File_CreateDirectoryTree(deep));
    EXPECT_TRUE(File_DirectoryExists(folder.File("x/y/z").c_str()));
    EXPECT_TRUE(File_CreateDirectoryTree(deep)) << "made already";
    folder.Write("file", "f");
    // A file stands where a folder is needed, so the tree cannot be made.
    EXPECT_FALSE(File_CreateDirectoryTree(folder.File("file/sub")));
    EXPECT_FALSE(File_CreateDirectoryTree("nowhere-without-separator"));
    EXPECT_FALSE(File_CreateDirectoryTree(""));
    // Makes the folders that a file path needs, but not the file itself.
    File_CreateDirectoryFor(folder.File("for/a/b.txt").c_str());
    EXPECT_TRUE(File_DirectoryExists(folder.File("for/a").c_str()));
    EXPECT_FALSE(File_Exists(folder.File("for/a").c_str()));
    EXPECT_TRUE(File_Exists(folder.File("file").c_str()));
    EXPECT_FALSE(File_DirectoryExists(folder.File("file").c_str()));
    EXPECT_FALSE(File_Exists(folder.File("missing").c_str()));
    EXPECT_FALSE(File_Exists(nullptr));
}

// The tree holds what makes deletion hard: a read-only file, a folder without write permission and
// a link leading out. A link is removed as an entry, and a link passed as the tree itself is
// refused.
TEST(FileFolders, DeletingATreeRemovesLinksWithoutFollowingThem) {
    TempFolder folder;
    TempFolder outside;
    outside.Write("kept/precious.txt", "mine");
    folder.Write("tree/readonly.txt", "r");
    folder.Write("tree/locked/inner.txt", "i");
    chmod(folder.File("tree/readonly.txt").c_str(), 0444);
    // Without write permission on the folder its entries cannot be removed, so the delete has to
    // deal with the mode first.
    chmod(folder.File("tree/locked").c_str(), 0555);
    fs::create_symlink(outside.File("kept"), folder.File("tree/link"));
    fs::create_symlink(outside.File("kept"), folder.File("toplink"));
    // Root passes over mode bits, so the 0444 and 0555 above matter just to a process without that
    // right.
    tarn::test::RunWithoutFileOverride([&folder] {
        EXPECT_TRUE(File_DeleteDirectoryTree(folder.File("tree").c_str()));
        EXPECT_FALSE(File_DeleteDirectoryTree(folder.File("toplink").c_str())) << "a link is not a folder";
    });
    EXPECT_FALSE(fs::exists(folder.File("tree")));
    // Following either link would have deleted this file.
    EXPECT_EQ(GameFolders::Read(outside.File("kept/precious.txt")), "mine");
    EXPECT_FALSE(File_DeleteDirectoryTree(folder.File("missing").c_str()));
}

// The folder is TMPDIR with a closing slash added, or /tmp/ when it is unset. The value is read by
// File_InitTempDirectory or File_Init and then kept, so changing the variable alone has no effect.
TEST(FileFolders, TheTemporaryFolderComesFromTmpdir) {
    {
        const ScopedEnvironment tmpdir("TMPDIR", "/var/tmp/game");
        File_InitTempDirectory();
        EXPECT_EQ(File_GetTempDirectory(), "/var/tmp/game/");
    }
    {
        const ScopedEnvironment tmpdir("TMPDIR", nullptr);
        File_Init();
        EXPECT_EQ(File_GetTempDirectory(), "/tmp/");
    }
    // The environment is back to what it was, and this reads it again so later tests do not keep
    // the value from above.
    File_Init();
}

class FilePrograms : public ::testing::Test {
protected:
    FilePrograms() { Win32_RecordMainThread(); }
    // A received quit message stays recorded in the global run state and would reach the next
    // test.
    ~FilePrograms() override { Run_State() = RunState{}; }

    // A program that writes the number of its arguments, then each on a line, to "args.txt" in
    // its current folder, after sleeping the given seconds.
    std::string ArgumentsProgram(const char* sleep = "0") {
        // The sleep stands before the redirected group, so args.txt does not appear until it is
        // over.
        return WriteStandInProgram(
            bin, "show-args",
            std::string("sleep ") + sleep +
                "; { echo $#; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > args.txt");
    }

    // Holds the programs, apart from the folder they run in, so whatever turns up in the work
    // folder was written by a program.
    TempFolder bin;
    TempFolder work;
};

TEST_F(FilePrograms, WaitingPumpsMessagesUntilTheProgramEnds) {
    const std::string program = ArgumentsProgram("0.3");
    // Posted before the program starts, so it is still queued when the wait begins and shows
    // whether the wait pumps.
    PostQuitMessage(0);
    const auto start = std::chrono::steady_clock::now();
    // Splits into five arguments: quotes group words and are dropped, while ; and $( ) stay
    // ordinary characters. A shell would have run the touch and created the file pwned.
    ASSERT_TRUE(File_ExecuteProgram(program.c_str(), "\"two words\" ; a;b $(id) \"$(touch pwned)\"",
                                    work.Path().c_str(), true));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(GameFolders::Read(work.File("args.txt")), "5\ntwo words\n;\na;b\n$(id)\n$(touch pwned)\n")
        << "the program had ended; no shell read the arguments";
    EXPECT_FALSE(fs::exists(work.File("pwned")));
    EXPECT_TRUE(Run_State().quitReceived) << "the message queue was pumped while waiting";
}

// Without waiting the call returns while the program may still run, so both its output and the
// collection of its exit status are waited for.
TEST_F(FilePrograms, WithoutWaitingTheProgramIsReapedWhenItEnds) {
    ASSERT_TRUE(File_ExecuteProgram(ArgumentsProgram().c_str(), nullptr, work.Path().c_str(), false));
    EXPECT_EQ(AwaitFile(work.File("args.txt")), "0\n");
    // Polls for up to 200 x 10 ms = 2 seconds; a program that has ended but was not reaped stays a
    // zombie.
    for (int tries = 0; tries < 200 && Zombies() > 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Zombies(), 0);
    // A program that cannot be found, an empty name and null are all reported as false, whether
    // waiting or not.
    EXPECT_FALSE(File_ExecuteProgram("no-such-program-anywhere", "", nullptr, true));
    EXPECT_FALSE(File_ExecuteProgram("", "", nullptr, false));
    EXPECT_FALSE(File_ExecuteProgram(nullptr, "", nullptr, false));
}

TEST_F(FilePrograms, TheShellOpenerGetsTheFileAsItsOneArgument) {
    WriteStandInProgram(bin, "xdg-open", "{ echo $#; printf '%s\\n' \"$1\"; } > opened.txt");
    {
        const ScopedEnvironment path("PATH", bin.Path().c_str());
        ASSERT_TRUE(File_ShellExecute("my file; $(x).txt", "ignored parameters", work.Path().c_str()));
    }
    EXPECT_EQ(AwaitFile(work.File("opened.txt")), "1\nmy file; $(x).txt\n");
    // The work folder contains no xdg-open, so the start fails.
    const ScopedEnvironment path("PATH", work.Path().c_str());
    EXPECT_FALSE(File_ShellExecute("a.txt", "", nullptr)) << "no opener on the path";
}

} // namespace
