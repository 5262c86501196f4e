// Flattened names become folders, only inside the folder named, never across "..", absolute or empty
// parts or a link, and never over a file that exists.
#include "Win32/Unflatten.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using tarn::test::TempFolder;

// A file that can't be opened reads as empty text, so a comparison with non-empty text also proves
// that the file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Unflatten, MovesAFlatNameIntoItsFolders) {
    TempFolder folder;
    // Every @ stands for a folder separator, and the missing folders are made on the way. A name
    // without one stays where it is.
    folder.Write("a@b@c.txt", "deep");
    folder.Write("x@y.txt", "shallow");
    folder.Write("plain.txt", "stays");
    File_UnflattenDirectory(folder.Name());
    EXPECT_EQ(Read(folder.Path() / "a/b/c.txt"), "deep");
    EXPECT_EQ(Read(folder.Path() / "x/y.txt"), "shallow");
    EXPECT_FALSE(fs::exists(folder.Path() / "a@b@c.txt"));
    EXPECT_TRUE(fs::exists(folder.Path() / "plain.txt"));
}

TEST(Unflatten, LeavesHiddenReadOnlyAndFolderEntriesAlone) {
    TempFolder folder;
    folder.Write(".hidden@a.txt", "h");
    const std::string readOnly = folder.Write("ro@a.txt", "r");
    // Mode 0444 alone would not stop a rename, which needs write permission on the folder and not
    // on the file. The entry stays only because its mode is looked at.
    chmod(readOnly.c_str(), 0444);
    fs::create_directory(folder.Path() / "dir@name");
    File_UnflattenDirectory(folder.Name());
    EXPECT_TRUE(fs::exists(folder.Path() / ".hidden@a.txt"));
    EXPECT_TRUE(fs::exists(folder.Path() / "ro@a.txt"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "dir@name"));
    EXPECT_FALSE(fs::exists(folder.Path() / "ro"));
}

TEST(Unflatten, RefusesNamesThatLeaveTheFolderOrHaveEmptyParts) {
    TempFolder folder;
    // With @ read as a slash, these become paths that climb out through "..", start at the root,
    // have an empty part in the middle or at the end, or begin with ".". A refused file must keep
    // its flat name.
    for (const char* name :
         {"..@escape.txt", "a@..@..@escape.txt", "@absolute.txt", "a@@b.txt", "a@", ".@x.txt"}) {
        folder.Write(name, "refused");
        EXPECT_FALSE(File_UnflattenName(folder.Name(), name)) << name;
        EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;
    }
    EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "escape.txt"));
    EXPECT_FALSE(fs::exists("/absolute.txt"));
}

TEST(Unflatten, NeverReplacesAFileThatExists) {
    TempFolder folder;
    folder.Write("a/b.txt", "original");
    folder.Write("a@b.txt", "flat");
    // The target a/b.txt is already taken, so the call reports false and both files keep their
    // contents.
    EXPECT_FALSE(File_UnflattenName(folder.Name(), "a@b.txt"));
    EXPECT_EQ(Read(folder.Path() / "a/b.txt"), "original");
    EXPECT_EQ(Read(folder.Path() / "a@b.txt"), "flat");
}

TEST(Unflatten, DoesNotFollowALinkOutOfTheFolder) {
    TempFolder folder, outside;
    fs::create_directory_symlink(outside.Path(), folder.Path() / "link");
    folder.Write("link@moved.txt", "kept");
    EXPECT_FALSE(File_UnflattenName(folder.Name(), "link@moved.txt"));
    EXPECT_FALSE(fs::exists(outside.Path() / "moved.txt"));
    EXPECT_TRUE(fs::exists(folder.Path() / "link@moved.txt"));
}

} // namespace
