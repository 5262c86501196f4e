// The instance commands and the room-level bookkeeping behind them, on a builder-made game with a
// running room.
#include "Files/Run/Run_Command.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_State.h"
#include "Win32/SavePrePend.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"
#include "support/TempFolder.h"

namespace {
using tarn::test::CapturingConsole;
using tarn::test::ErrorCapture;
using tarn::test::EventGame;
using tarn::test::ScopedConsole;
using tarn::test::TempFolder;

// Object 0 logs its create, pre-create, destroy and clean-up events; object 1 has none.
class RunCommands : public ::testing::Test {
protected:
    // Loads the game with EXPECT_TRUE because gtest's ASSERT macros return from the function and
    // cannot be used in a constructor.
    RunCommands() {
        std::vector<EventDef> events;
        for (const int type : {kEventCreate, kEventPreCreate, kEventDestroy, kEventCleanUp})
            events.push_back({type, 0, game.Logger("event")});
        EXPECT_TRUE(game.Load(
            GameDataBuilder()
                .Header({.lastInstanceId = 100050})
                .Objects({ObjectDef{.name = "oLogged", .events = events}, ObjectDef{.name = "oPlain"}})
                .Rooms({RoomDef{.name = "rOnly"}})
                .Build()));
    }
    // The kept rooms are freed here, while the game member still exists; it is destroyed after
    // this body.
    ~RunCommands() override { Run_FreeKeptRooms(); }
    // The event types the log holds, in order.
    std::vector<int> Types() {
        // A log line reads "name id object type", and only the fourth word is kept. The log is
        // emptied too, so each call returns just the events since the last one.
        std::vector<int> types;
        for (const std::string& line : game.Log()) {
            std::istringstream words(line);
            std::string name;
            int id, object, type;
            words >> name >> id >> object >> type;
            types.push_back(type);
        }
        game.Log().clear();
        return types;
    }

    EventGame game;
};

TEST_F(RunCommands, CreateDestroyAndChangeRunTheirEventsOnce) {
    CInstance* made = Command_InstanceCreate(0, 5, 6);
    ASSERT_NE(made, nullptr);
    // The id counter starts from the data file's lastInstanceId, 100050, and the first instance
    // gets the next number.
    EXPECT_EQ(made->id, 100051);
    EXPECT_EQ(made->created, 1);
    EXPECT_EQ(Types(), (std::vector<int>{kEventPreCreate, kEventCreate}));
    Command_InstanceDestroy(made);
    // Destroying only marks the instance and runs its events. The memory stays until the room's
    // sweep, which is why the pointer can still be used here and below.
    Command_InstanceDestroy(made);
    EXPECT_EQ(Types(), (std::vector<int>{kEventDestroy, kEventCleanUp})) << "a second destroy does nothing";
    EXPECT_TRUE(made->marked);

    CInstance* other = Command_InstanceCreateDepth(0, 0, 0, 7);
    EXPECT_EQ(other->depth, 7);
    // Drops the create events of this second instance, so that the next check sees the change
    // alone.
    game.Log().clear();
    Command_InstanceChange(other, 0, true);
    EXPECT_TRUE(Types().empty()) << "a change into its own object runs nothing";
    // The same instance goes on under the new object: the old object's destroy and clean-up events
    // run, and the pointer stays valid.
    Command_InstanceChange(other, 1, true);
    EXPECT_EQ(Types(), (std::vector<int>{kEventDestroy, kEventCleanUp})) << "the new object has no events";
    EXPECT_EQ(other->objectIndex, 1);
}

TEST_F(RunCommands, MissingObjectsAndSpritesAreNonFatalErrors) {
    ErrorCapture errors;
    EXPECT_EQ(Command_InstanceCreate(9, 0, 0), nullptr);
    EXPECT_EQ(errors.LastMessage(), "Creating instance for non-existing object: 9");
    CInstance* plain = Command_InstanceCreate(1, 0, 0);
    Command_InstanceChange(plain, 12, true);
    EXPECT_EQ(errors.LastMessage(), "Asking to change into non-existing object: 12");
    Command_SetSprite(plain, 3);
    EXPECT_EQ(errors.LastMessage(), "Setting instance to non-existing sprite: 3");
    // A fatal error would have left an abort code here; these errors return and let the game go
    // on.
    EXPECT_EQ(Run_State().pendingRoom, kPendingNone);
    CapturingConsole console;
    const ScopedConsole scope(ErrorConsole, console);
    EXPECT_EQ(Command_InstanceCreateLayer(1, 0, 0, 3), nullptr) << "no layer exists outside layer mode";
    EXPECT_EQ(console.Text(), "Specified layer does not exist");
}

// An instance that an event both deactivates and destroys before the activation update still
// stands in the active list; the sweep frees it from there.
TEST_F(RunCommands, TheSweepFreesADestroyedInstanceFromTheListThatHoldsIt) {
    CRoom& room = game.Room();
    CInstance* stays = Command_InstanceCreate(1, 0, 0);
    CInstance* leaving = Command_InstanceCreate(1, 0, 0);
    // The ids are kept aside because the sweep frees both instances, after which their pointers
    // must not be read.
    const int leavingId = leaving->id;
    CInstance* asleep = Command_InstanceCreate(1, 0, 0);
    const int asleepId = asleep->id;
    asleep->SetDeactivated(true);
    // Moves asleep to the deactivated list, so the sweep has one destroyed instance to find in
    // each list.
    room.ApplyActivationChanges();
    Run_ActivationChangedList().Clear();
    Command_InstanceDestroy(asleep);
    // No activation update follows, so leaving is flagged as deactivated but still counts as
    // active: stays + leaving = 2.
    leaving->SetDeactivated(true);
    Command_InstanceDestroy(leaving);
    ASSERT_EQ(room.active.Count(), 2);
    room.RemoveDestroyedInstances();
    EXPECT_EQ(room.active.Count(), 1);
    EXPECT_EQ(room.active.Head(), stays);
    EXPECT_EQ(room.deactivated.Count(), 0);
    EXPECT_EQ(Instance_Find(leavingId), nullptr);
    EXPECT_EQ(Instance_Find(asleepId), nullptr);
}

// Writes a zip archive of the entries (name, contents) with libzip.
void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    // ZIP_TRUNCATE starts from an empty archive even if the file exists. The ASSERT macros need
    // this function to return void.
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, contents] : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it only in
        // zip_close, so the entries must live until then.
        zip_source_t* source = zip_source_buffer(zip, contents.data(), contents.size(), 0);
        ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0) << name;
    }
    ASSERT_EQ(zip_close(zip), 0);
}

// Gives "" for a file that cannot be opened, so comparing with real contents also proves that the
// file exists.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(UnzipFile, RefusesEntriesThatLeaveTheFolderAndSaysWhatDoesNotFit) {
    TempFolder save;
    // Relative names given to the command resolve below this folder: "pack.zip" is the archive
    // written to save/pack.zip, and "out" becomes save/out.
    Win32_SetSavePrePend(save.Name() + "save/");
    std::filesystem::create_directories(save.Path() / "save");
    // The good entry stands between refused ones, which shows that a refusal does not stop the
    // rest from being unpacked.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"../x", "escape"}, {"inner/ok.txt", "kept"}, {"a/../../y", "escape"}, {"/abs", "escape"}};
    WriteZip(save.File("save/pack.zip"), entries);
    CapturingConsole console;
    const ScopedConsole scope(ErrorConsole, console);
    char names[3][12] = {};
    // The result counts all four entries, the refused ones and the one beyond the three name slots
    // included.
    EXPECT_EQ(Command_UnzipFile("pack.zip", "out", names[0], 3, 12), 4);
    EXPECT_EQ(Read(save.Path() / "save/out/inner/ok.txt"), "kept");
    // From save/out, "../x" would land here.
    EXPECT_FALSE(std::filesystem::exists(save.Path() / "save/x"));
    EXPECT_FALSE(std::filesystem::exists(save.Path() / "x"));
    EXPECT_FALSE(std::filesystem::exists(save.Path() / "y"));
    EXPECT_FALSE(std::filesystem::exists("/abs"));
    const std::string log = console.Text();
    EXPECT_NE(log.find("UNZIP: refused entry that leaves its folder: ../x"), std::string::npos) << log;
    EXPECT_NE(log.find("UNZIP: refused entry that leaves its folder: a/../../y"), std::string::npos) << log;
    // A refused entry still takes a slot, so the slots follow the order of the archive.
    EXPECT_STREQ(names[0], "out/../x");
    // A slot of 12 bytes holds 11 characters and the terminator, so "out/inner/ok.txt" (16) loses
    // its last five.
    EXPECT_STREQ(names[1], "out/inner/o") << "cut to the slot";
    EXPECT_NE(log.find("UNZIP: name cut to 11 bytes to fit its slot: out/inner/ok.txt"), std::string::npos);

    // A target folder outside the save folder unpacks nothing and gives 0, as does an archive that
    // cannot be opened. With no slots the name buffer may be null.
    EXPECT_EQ(Command_UnzipFile("pack.zip", "../elsewhere", nullptr, 0, 0), 0);
    EXPECT_EQ(Command_UnzipFile("missing.zip", "out", nullptr, 0, 0), 0);
    EXPECT_NE(console.Text().find("Unable to open missing.zip for decompression\n"), std::string::npos);
    // The prefix is global and would otherwise point later tests at this temporary folder.
    Win32_SetSavePrePend("");
}
} // namespace
