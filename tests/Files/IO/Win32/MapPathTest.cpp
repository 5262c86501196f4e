// The two mappings of game names: with the current directory in the program folder, in the save
// folder's parent, in the program folder's parent and elsewhere; and the user lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Files/IO/Win32/LoadSave.h"
#include "Files/Runner/Runner_Game.h"
#include "Win32/SavePrePend.h"
#include "support/CapturingConsole.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;
using tarn::test::CapturedConsoles;
using tarn::test::TempFolder;

// The values index the folder array in EnterCurrent, so a new or moved enumerator needs the same
// change there. SaveParent is root/share, which holds the save folder tarn, and ProgramParent is
// the root itself.
enum class Current { Program, SaveParent, ProgramParent, Elsewhere };

// root/game is the program folder, root/share/tarn the save folder, root/elsewhere another one.
class MapPath : public ::testing::Test {
protected:
    // The current directory belongs to the whole process, so it is remembered before a test moves
    // it. The three folders must exist before EnterCurrent can switch to them. Program("") and
    // Save("") end in a slash, so the runner and the save prefix both get folder texts with a
    // trailing separator.
    MapPath() : saved_(fs::current_path()) {
        for (const char* folder : {"game/levels", "share/tarn", "elsewhere"})
            fs::create_directories(root.Path() / folder);
        Runner_Game().folder = Program("");
        Runner_Game().workingDirectory = Program("");
        Win32_SetSavePrePend(Save(""));
    }
    // This body runs before the members are destroyed, so the process has left the temporary tree
    // by the time root goes away. The runner folders and the save prefix outlive the fixture and
    // are emptied, or a later test in the same process would map names into this test's folders.
    ~MapPath() override {
        fs::current_path(saved_);
        Runner_Game().folder.clear();
        Runner_Game().workingDirectory.clear();
        Win32_SetSavePrePend("");
    }

    void EnterCurrent(Current current) {
        const char* folder[] = {"game", "share", "", "elsewhere"};
        // The empty entry for ProgramParent appends nothing but a separator, so the path still
        // names the root.
        fs::current_path(root.Path() / folder[static_cast<int>(current)]);
    }
    std::string In(const char* folder, const std::string& name) const {
        // The name is joined as plain text and not as a path, so "./" or ".." inside it survives
        // to reach the mapping, and an empty name gives the folder with its trailing slash.
        return (root.Path() / folder).string() + "/" + name;
    }
    std::string Program(const std::string& name) const { return In("game", name); }
    std::string Save(const std::string& name) const { return In("share/tarn", name); }
    std::string Elsewhere(const std::string& name) const { return In("elsewhere", name); }
    // A test text: "P:" program folder, "S:" save folder, "E:" the other folder, "" as it is.
    std::string Expand(const std::string& text) const {
        // rfind with position 0 can match only at the start, which makes it a prefix test. From
        // the program folder row "P:d.txt" the mapping receives the absolute root/game/d.txt.
        // Drive names such as "C:\games\x.txt" match none of the three prefixes and pass through
        // unchanged.
        if (text.rfind("P:", 0) == 0) return Program(text.substr(2));
        if (text.rfind("S:", 0) == 0) return Save(text.substr(2));
        if (text.rfind("E:", 0) == 0) return Elsewhere(text.substr(2));
        return text;
    }

    TempFolder root;
    CapturedConsoles consoles;

private:
    fs::path saved_;
};

TEST_F(MapPath, NamesMapByTheFoldersThatHoldThem) {
    // An empty save or bundle field means that the mapping refuses the name; Expand leaves the
    // empty text as it is, so it is compared directly with the refusal.
    struct Case {
        Current current;
        const char* name;
        const char* save;
        const char* bundle;
    };
    // Dots are resolved before the name is judged: from the program folder "a/../b.txt" becomes
    // b.txt and maps, while "levels/../../x.txt" climbs to root/x.txt, outside both folders, and
    // is refused. Rows that share a name but differ in current directory show that relative names
    // depend on it only for where they start.
    const Case cases[] = {
        {Current::Program, "levels/a.txt", "S:levels/a.txt", "P:levels/a.txt"},
        {Current::Program, "levels\\a.txt", "S:levels/a.txt", "P:levels/a.txt"},
        {Current::Program, "a/../b.txt", "S:b.txt", "P:b.txt"},
        {Current::Program, "./levels/./c.txt", "S:levels/c.txt", "P:levels/c.txt"},
        {Current::Program, "../x.txt", "", ""},
        {Current::Program, "levels/../../x.txt", "", ""},
        {Current::Program, "C:\\games\\x.txt", "", ""},
        {Current::Program, "c:x.txt", "", ""},
        {Current::Program, "\\\\server\\share\\x.txt", "", ""},
        {Current::Program, "/etc/passwd", "", ""},
        {Current::Program, "S:k.sav", "S:k.sav", ""},
        {Current::Program, "P:d.txt", "S:d.txt", "P:d.txt"},
        // The save folder lies inside the current directory: its absolute paths stay put, relative
        // names are re-rooted from the current directory as everywhere.
        {Current::SaveParent, "x.txt", "S:x.txt", "P:x.txt"},
        {Current::SaveParent, "tarn/x.txt", "S:tarn/x.txt", "P:tarn/x.txt"},
        {Current::SaveParent, "S:x.txt", "S:x.txt", "P:tarn/x.txt"},
        {Current::Program, "../share/tarn/y.txt", "S:y.txt", ""},
        {Current::SaveParent, "P:d.txt", "S:d.txt", "P:d.txt"},
        // The program folder lies inside the current directory: its paths are re-rooted from it.
        {Current::ProgramParent, "d.txt", "S:d.txt", "P:d.txt"},
        {Current::ProgramParent, "P:levels/d.txt", "S:levels/d.txt", "P:levels/d.txt"},
        {Current::ProgramParent, "game/d.txt", "S:d.txt", "P:d.txt"},
        {Current::Elsewhere, "x", "S:x", "P:x"},
        {Current::Elsewhere, "P:levels/a.txt", "S:levels/a.txt", "P:levels/a.txt"},
        {Current::Elsewhere, "../x", "", ""},
        {Current::Elsewhere, "", "", ""},
        {Current::Elsewhere, "S:", "", ""},
    };
    for (const Case& c : cases) {
        // The directory has to be entered before either mapping runs, since relative names are
        // resolved against it; the trace below also reads it.
        EnterCurrent(c.current);
        const std::string name = Expand(c.name);
        SCOPED_TRACE(std::string(c.name) + " from " + fs::current_path().string());
        const std::string save = MapSavePath(name.c_str());
        const std::string bundle = MapBundlePath(name.c_str());
        EXPECT_EQ(save, Expand(c.save));
        EXPECT_EQ(bundle, Expand(c.bundle));
        // The file builtins hand mapped paths to the file layer, which maps them again.
        if (!save.empty()) {
            EXPECT_EQ(MapSavePath(save.c_str()), save);
        }
        if (!bundle.empty()) {
            EXPECT_EQ(MapBundlePath(bundle.c_str()), bundle);
        }
        // Names given inside the save folder are left out because their two answers need not
        // agree. From the save folder's parent, S:x.txt saves to S:x.txt but reads from
        // P:tarn/x.txt, and mapping that path for saving gives S:tarn/x.txt.
        if (!bundle.empty() && name.rfind(Save(""), 0) != 0) {
            EXPECT_EQ(MapSavePath(bundle.c_str()), save);
        }
    }
    // A null name is accepted by both mappings and answered like a refused one.
    EXPECT_EQ(MapSavePath(nullptr), "");
    EXPECT_EQ(MapBundlePath(nullptr), "");
}

TEST_F(MapPath, ARefusedWriteIsSaidOnTheDebugConsole) {
    EnterCurrent(Current::Program);
    EXPECT_EQ(MapSavePath("../outside.sav"), "");
    // The message carries the resolved absolute name: "../outside.sav" from root/game is reported
    // as root/outside.sav. The drive name further down is reported just as it was given.
    EXPECT_EQ(consoles.debug.Text(),
              "Error! not allowing save with filename '" + (root.Path() / "outside.sav").string() + "'\n");
    consoles.debug.Clear();
    EXPECT_EQ(MapSavePath("D:\\x"), "");
    EXPECT_EQ(consoles.debug.Text(), "Error! not allowing save with filename 'D:\\x'\n");
    consoles.debug.Clear();
    EXPECT_EQ(MapBundlePath("../outside.sav"), "");
    EXPECT_EQ(consoles.debug.Text(), "") << "reads are refused silently";
}

TEST_F(MapPath, TheUserListsAllowPickedPathsAndFoldersByWholeComponents) {
    EnterCurrent(Current::Program);
    // The last argument marks an entry as a folder that covers what lies beneath it. One folder is
    // added without a trailing slash and one with it, and the table expects the same matching from
    // both.
    UserFileList_Add(UserFileList_Write(), Elsewhere("picked.sav").c_str(), false);
    UserFileList_Add(UserFileList_Write(), Elsewhere("data").c_str(), true);
    UserFileList_Add(UserFileList_Write(), Save("chosen.sav").c_str(), false);
    UserFileList_Add(UserFileList_Read(), Elsewhere("open.txt").c_str(), false);
    UserFileList_Add(UserFileList_Read(), Elsewhere("shared/").c_str(), true);
    // The values index the said array in the loop, so the order here and there must stay the same.
    enum Said { kNothing, kRefused, kRedirected };
    struct Case {
        const char* name;
        const char* save;
        const char* bundle;
        Said said;
    };
    // Matching respects case, so Picked.sav and OPEN.TXT are refused. A folder entry covers itself
    // and whole components below it: data allows data and data/slot/x but not data2/x. The lists
    // are separate, so open.txt may be read but a save to it is refused.
    const Case cases[] = {
        {"E:picked.sav", "E:picked.sav", "", kNothing},
        {"E:Picked.sav", "", "", kRefused},
        {"E:data/slot/x", "E:data/slot/x", "", kNothing},
        {"E:data", "E:data", "", kNothing},
        {"E:data2/x", "", "", kRefused},
        {"E:open.txt", "", "E:open.txt", kRefused},
        {"E:OPEN.TXT", "", "", kRefused},
        {"E:shared/a/b", "", "E:shared/a/b", kRefused},
        {"E:sharedx", "", "", kRefused},
        {"S:chosen.sav", "S:chosen.sav", "", kRedirected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        consoles.debug.Clear();
        const std::string name = Expand(c.name);
        EXPECT_EQ(MapSavePath(name.c_str()), Expand(c.save));
        EXPECT_EQ(MapBundlePath(name.c_str()), Expand(c.bundle));
        const std::string said[] = {"", "Error! not allowing save with filename '" + name + "'\n",
                                    "Warning! Save location - redirected to: '" + name + "'\n"};
        // The text is checked after both mappings have run, so this also proves that the bundle
        // mapping adds no message of its own.
        EXPECT_EQ(consoles.debug.Text(), said[c.said]);
    }
    // Only folder entries count as prefixes: picked.sav is on the list as a single file, so even
    // its exact name answers false.
    EXPECT_TRUE(UserFileList_ContainsPrefix(UserFileList_Write(), Elsewhere("data/x").c_str()));
    EXPECT_FALSE(UserFileList_ContainsPrefix(UserFileList_Write(), Elsewhere("picked.sav").c_str()));
}

} // namespace
