// Whole files read in one piece and written through a synced temporary renamed over the target, and
// the temporaries that killed writes leave behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Files/IO/Win32/LoadSave.h"
#include "Files/IO/Win32/LoadSave_Temporary.h"
#include "support/CapturingConsole.h"
#include "support/GameFolders.h"
#include "support/WithoutFileOverride.h"

namespace {
namespace fs = std::filesystem;
using tarn::test::CapturedConsoles;
using tarn::test::GameFolders;

// Counts direct entries only, without descending. Names with a leading dot are included, which
// matters because the temporaries start with one and a leftover would otherwise go unnoticed.
int EntriesIn(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

// The length is passed along because the bytes are data and not a terminated string; zero bytes
// inside the block are kept.
std::string Text(const MemBlock& block, size_t length) {
    return std::string(reinterpret_cast<const char*>(block.get()), length);
}

// A fresh fixture object is built for each test, so files and console text from one test do not
// reach the next.
class WholeFile : public ::testing::Test {
protected:
    GameFolders folders;
    CapturedConsoles consoles;
};

TEST_F(WholeFile, ReadsGiveTheBytesOfRegularFilesOnly) {
    folders.program.Write("empty.txt", "");
    folders.program.Write("levels/a.txt", "abc");
    folders.save.Write("a.txt", "saved");
    // A value no file here has, so the zero expected after reading the empty file must have been
    // written by the call.
    size_t length = 99;
    const MemBlock empty = ReadWholeFile(folders.program.File("empty.txt"), length);
    // An empty file is a successful read and gives a block, while a folder, a missing file and an
    // empty name give none. Callers must therefore test the block and not the length.
    ASSERT_TRUE(empty);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(empty.get()[0], 0) << "one cleared byte";
    EXPECT_FALSE(ReadWholeFile(folders.program.File("levels"), length)) << "a folder";
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(ReadWholeFile(folders.program.File("missing"), length));
    EXPECT_FALSE(ReadWholeFile("", length));

    const MemBlock bundled = LoadFileFromBundle("levels/a.txt", length);
    ASSERT_TRUE(bundled);
    EXPECT_EQ(Text(bundled, length), "abc");
    const MemBlock saved = LoadFileFromSave("a.txt", length);
    ASSERT_TRUE(saved);
    EXPECT_EQ(Text(saved, length), "saved");
    // The save loader does not fall back to the program folder, where this name does exist.
    EXPECT_FALSE(LoadFileFromSave("levels/a.txt", length));

    EXPECT_TRUE(FileExistsBundle("levels/a.txt"));
    EXPECT_FALSE(FileExistsBundle("levels")) << "a folder is not a file";
    fs::create_directories(folders.save.Path() / "slots");
    EXPECT_FALSE(FileExistsSave("slots"));
    EXPECT_TRUE(FileExistsSave("a.txt"));
    EXPECT_EQ(MapExistingPath("a.txt"), folders.save.File("a.txt")) << "the save folder first";
    // This name exists only in the program folder, so the lookup goes on there after the save
    // folder has nothing.
    EXPECT_EQ(MapExistingPath("levels/a.txt"), folders.program.File("levels/a.txt"));
    EXPECT_EQ(MapExistingPath("missing"), "");
    EXPECT_TRUE(OpenFileUTF8(folders.program.File("levels/a.txt").c_str(), "rb"));
}

TEST_F(WholeFile, SaveFileReplacesTheOldFileThroughATemporaryOne) {
    // Nothing creates deep/er beforehand, so the save itself has to make the missing folders.
    ASSERT_TRUE(SaveFile("deep/er/slot.sav", "old", 3));
    ASSERT_TRUE(SaveFile("deep/er/slot.sav", "new!", 4));
    EXPECT_EQ(GameFolders::Read(folders.save.File("deep/er/slot.sav")), "new!");
    EXPECT_EQ(EntriesIn(folders.save.Path() / "deep/er"), 1) << "no temporary left";
    // The name maps to nothing, so the save fails before any file is touched.
    EXPECT_FALSE(SaveFile("/etc/nowhere.sav", "x", 1));
    EXPECT_EQ(consoles.error.Text(), "") << "a refused name is said on the debug console only";
    ASSERT_TRUE(DeleteSaveFile("deep/er/slot.sav"));
    EXPECT_FALSE(fs::exists(folders.save.File("deep/er/slot.sav")));
    // The first delete removed the file, and deleting a missing file counts as a failure.
    EXPECT_FALSE(DeleteSaveFile("deep/er/slot.sav"));
}

TEST_F(WholeFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
    folders.save.Write("slot.sav", "old");
    // Taking write permission from the folder, not from the file, is what stops the save: creating
    // a temporary and renaming it over the target both change the folder.
    chmod(folders.save.Path().c_str(), 0555);
    // Permission bits do not hold back a process that may override them, so the save has to run
    // without that right or it would succeed.
    tarn::test::RunWithoutFileOverride([] { EXPECT_FALSE(SaveFile("slot.sav", "new", 3)); });
    // Write permission comes back before the checks, since the folder's entries could not be
    // removed at cleanup without it.
    chmod(folders.save.Path().c_str(), 0755);
    EXPECT_EQ(GameFolders::Read(folders.save.File("slot.sav")), "old");
    EXPECT_EQ(EntriesIn(folders.save.Path()), 1);
    EXPECT_EQ(consoles.error.Text(),
              "Error! could not write file '" + folders.save.File("slot.sav") + "': the old file is kept\n");
}

// The id of a process that has ended and been reaped.
pid_t EndedProcess() {
    const pid_t child = fork();
    // _exit ends the child at once, without running exit handlers or flushing output buffers
    // copied from the parent, so test output is not printed twice.
    if (child == 0) _exit(0);
    // Until it is reaped, an ended child still occupies its process id as a zombie and would look
    // alive to a check by id.
    waitpid(child, nullptr, 0);
    return child;
}

std::string Temporary(const std::string& target, pid_t pid, int n) {
    // For target slot.sav, process 1234 and number 1 this gives ".slot.sav.1234-1.tmp". The
    // cleanup recognises this shape, so a change to the naming of temporaries has to be repeated
    // here.
    return "." + target + "." + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
}

// What writes killed part-way left: removed by the next write of the same target, and by the
// start over the save folder; a temporary of a live process, and every other name, stay.
TEST_F(WholeFile, StaleTemporariesOfEndedWritersAreRemoved) {
    const pid_t ended = EndedProcess();
    const fs::path folder = folders.save.Path();
    // Two numbers from the same ended process show that every leftover of the target is removed,
    // not just the first one found.
    const std::vector<std::string> stale = {Temporary("slot.sav", ended, 1), Temporary("slot.sav", ended, 7)};
    // Process 1 runs as long as the system does, and getpid() is the test itself, so both writers
    // are alive. The other three names each miss part of the pattern: the leading dot and process
    // id, a numeric process id, and the target name.
    const std::vector<std::string> kept = {Temporary("slot.sav", 1, 3), Temporary("slot.sav", getpid(), 900),
                                           "slot.sav.tmp", ".slot.sav.x-1.tmp", "." + std::to_string(ended) + "-1.tmp"};
    const std::string other = Temporary("other.ini", ended, 2);
    const std::string nested = "levels/" + Temporary("map.dat", ended, 4);
    for (const std::string& name : stale)
        folders.save.Write(name, std::string(1000, 'x'));
    for (const std::string& name : kept)
        folders.save.Write(name, "kept");
    folders.save.Write(other, "x");
    folders.save.Write(nested, "x");

    // Saving slot.sav clears only the leftovers of slot.sav, which is why the ones for other.ini
    // and map.dat are still there for the sweep below.
    ASSERT_TRUE(SaveFile("slot.sav", "new", 3));
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(folder / other)) << "another target's is left to its own write";

    // The sweep is not tied to a target and descends into subfolders, but it must spare the same
    // live and unrelated names as the save did.
    Temporary_RemoveStaleIn(folders.save.Name());
    EXPECT_FALSE(fs::exists(folder / other));
    EXPECT_FALSE(fs::exists(folder / nested)) << "subfolders too";
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    // The finished save has to survive the sweep with its content whole.
    EXPECT_EQ(GameFolders::Read(folders.save.File("slot.sav")), "new");
}

} // namespace
