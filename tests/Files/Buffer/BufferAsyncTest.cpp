// Asynchronous buffer saves and loads in a builder-made game: the builtins called from its compiled
// step code, the work done in the step's asynchronous phase, and event 72 with its map.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_Error.h"
#include "support/ErrorCapture.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Step.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/Containers.h"
#include "support/EventGame.h"
#include "support/GameFolders.h"

namespace {
namespace fs = std::filesystem;
using tarn::test::BuiltinArgument;
using tarn::test::CapturedConsoles;
using tarn::test::ErrorCapture;
using tarn::test::EventGame;
using tarn::test::GameFolders;
using tarn::test::FreshContainers;
using tarn::test::MapEntries;

// Runs a one-object game whose step event executes whatever stepCode holds and whose save/load
// event appends its map to events. A test queues requests through the builtins, lets DoStep or
// Event_ProcessAsyncQueue carry them out, then checks the events and the files on disk.
class BufferAsync : public ::testing::Test {
protected:
    BufferAsync() {
        g_self = this;
        // The handlers capture nothing, so they reach the running fixture through g_self, which is
        // why the constructor sets it first.
        const int step = game.Code("step", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            if (g_self->stepCode) g_self->stepCode(self);
        });
        // The map is turned into text inside the event, so the tests compare plain strings later
        // and hold on to no map.
        const int saveLoad = game.Code("saveLoad", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
            g_self->events.push_back(MapEntries(Async_LoadMap()));
        });
        game.Load(GameDataBuilder()
                      .Header({.name = "BufferAsync"})
                      .Objects({ObjectDef{.name = "oSaves",
                                          .events = {{kEventStep, 0, step}, {kEventOther, kOtherAsyncSaveLoad, saveLoad}}}})
                      .Build());
        // Empties the registry and fills it with the buffer builtins, which Call then looks up by
        // name.
        Function_Free();
        InitBufferFunctions();
        // Object 0 is oSaves. Its handlers run for an instance, so without this spawn neither
        // stepCode nor the event recorder would be called.
        game.World().Spawn(0);
    }
    // A test may end with requests still queued, and a queued load holds its buffer, so the
    // requests are dropped before the buffers.
    ~BufferAsync() override {
        AsyncRequestList_FreeAll();
        Buffer_FreeAll();
        Function_Free();
        g_self = nullptr;
    }

    // A builtin as compiled code calls it; its result's text.
    static std::string Call(const char* name, std::initializer_list<BuiltinArgument> arguments = {}) {
        return tarn::test::CallBuiltinByName(name, arguments);
    }
    // Works for numeric results only: std::stod throws on a text such as "undefined".
    static double Number(const char* name, std::initializer_list<BuiltinArgument> arguments = {}) {
        return std::stod(Call(name, arguments));
    }
    // The message of the error the call raised ("" for none) and whether it was fatal.
    std::pair<std::string, bool> Raised(const char* name, std::initializer_list<BuiltinArgument> arguments = {}) {
        // A fatal error raises the captured count, while a plain message only sets the last text.
        // Clearing that text first makes sure the message read afterwards comes from this call,
        // and resetting the suppressed flag lets the next call start fresh.
        const int before = errors.Count();
        Error_SetLastText(nullptr);
        Call(name, arguments);
        const std::pair<std::string, bool> raised{errors.LastMessage(), errors.Count() > before};
        Error_SetLastText(nullptr);
        Error_State().suppressed = false;
        return raised;
    }
    // The entries stand in the order MapEntries lists them, so index 2 is the status. The error
    // entry is 0 for failed requests too; success shows only in status.
    std::vector<std::string> Event(int32_t id, int status) const {
        return {"error=0", "id=" + std::to_string(id), "status=" + std::to_string(status)};
    }
    // A file that cannot be read gives "(none)", so a save that never happened fails the
    // comparison with a readable text.
    std::string Saved(const std::string& name) const { return GameFolders::Read(folders.save.File(name)).value_or("(none)"); }
    // Takes the buffer's whole size, not just the part written so far, and expects an index that
    // exists.
    static std::string Bytes(double buffer) {
        const IBuffer* b = Buffer_Get(static_cast<int>(buffer));
        return std::string(reinterpret_cast<const char*>(b->Data()), static_cast<size_t>(b->Size()));
    }

    static inline BufferAsync* g_self = nullptr;
    FreshContainers containers;
    EventGame game;
    GameFolders folders;
    CapturedConsoles consoles;
    ErrorCapture errors;
    // Called on each step with the instance that runs the event; when empty, the step does
    // nothing.
    std::function<void(CInstance*)> stepCode;
    // One list of map entries for each event received, in order of arrival.
    std::vector<std::vector<std::string>> events;
};

TEST_F(BufferAsync, AGroupSavesCopiesOfTheBytesAndALoadGrowsAFixedBuffer) {
    double id = -1;
    std::string written;
    stepCode = [&](CInstance*) {
        // At alignment 1 the three numbers take 1 + 4 + 8 = 13 bytes, so the 26-character string
        // cannot fit in the 16 bytes and the buffer has to grow.
        const double buffer = Number("buffer_create", {16.0, double{kBufferGrow}, 1.0});
        Call("buffer_write", {buffer, double{kBufferU8}, 7.0});
        Call("buffer_write", {buffer, double{kBufferS32}, -9.0});
        Call("buffer_write", {buffer, double{kBufferF64}, 2.5});
        Call("buffer_write", {buffer, double{kBufferString}, std::string("slot one, with a long name")});
        const double end = Number("buffer_tell", {buffer});
        // Growth may leave room behind the last value, so the expected bytes stop at the tell
        // position.
        written = Bytes(buffer).substr(0, static_cast<size_t>(end));
        Call("buffer_async_group_begin", {std::string("slot1")});
        // Inside a group a request gets no id of its own: the call gives -1, and the id that the
        // event reports comes from buffer_async_group_end.
        EXPECT_EQ(Call("buffer_save_async", {buffer, std::string("all.bin"), 0.0, end}), "-1");
        EXPECT_EQ(Call("buffer_save_async", {buffer, std::string("part.bin"), 1.0, 4.0}), "-1");
        id = Number("buffer_async_group_end");
        Call("buffer_fill", {buffer, 0.0, double{kBufferU8}, 0.0, -1.0}); // after the save: changes nothing saved
        stepCode = nullptr;
    };
    DoStep();
    EXPECT_GE(id, 0);
    // Two files in one group produce a single event, and it arrives within the same DoStep that
    // queued them.
    EXPECT_EQ(events, (std::vector<std::vector<std::string>>{Event(static_cast<int32_t>(id), 1)}));
    EXPECT_EQ(Saved("slot1/all.bin"), written);
    // Offset 1 skips the u8, so these four bytes are exactly the s32 that holds -9.
    EXPECT_EQ(Saved("slot1/part.bin"), written.substr(1, 4));

    // The 4-byte fixed buffer is far smaller than all.bin, which has at least 39 bytes, and the
    // size -1 asks for the whole file.
    const double fixed = Number("buffer_create", {4.0, double{kBufferFixed}, 1.0});
    Call("buffer_async_group_begin", {std::string("slot1")});
    Call("buffer_load_async", {fixed, std::string("all.bin"), 0.0, -1.0});
    const double loadId = Number("buffer_async_group_end");
    EXPECT_EQ(Raised("buffer_delete", {fixed}), std::make_pair(std::string("Cannot delete buffer, it's in use"), false))
        << "a queued load holds its buffer";
    DoStep();
    EXPECT_EQ(events.back(), Event(static_cast<int32_t>(loadId), 1));
    EXPECT_EQ(Bytes(fixed), written) << "the fixed buffer takes the file's length";
    // The load has finished and let go of the buffer, so the delete that was refused before the
    // step now goes through.
    EXPECT_EQ(Raised("buffer_delete", {fixed}).first, "");
    EXPECT_EQ(Call("buffer_exists", {fixed}), "false");
}

TEST_F(BufferAsync, SinglesGoToTheDefaultGroupAndFailuresReportStatusZero) {
    const double buffer = Number("buffer_create", {4.0, double{kBufferFixed}, 1.0});
    // Four bytes of 65, the letter A.
    Call("buffer_fill", {buffer, 0.0, double{kBufferU8}, 65.0, 4.0});
    // Offset 2 with size 100 is cut to the two bytes left in the buffer; offset -5 with size 2
    // starts at 0 and keeps its two bytes.
    const double clamped = Number("buffer_save_async", {buffer, std::string("clamped.bin"), 2.0, 100.0});
    const double before = Number("buffer_save_async", {buffer, std::string("before.bin"), -5.0, 2.0});
    const double missing = Number("buffer_load_async", {buffer, std::string("missing.bin"), 0.0, -1.0});
    // Outside a group each request returns its own id at once, and later requests get higher ones.
    EXPECT_LT(clamped, before);
    // Runs the asynchronous phase alone, without a whole step. Three single requests give three
    // events.
    Event_ProcessAsyncQueue();
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(Saved("default/clamped.bin"), "AA") << "the range is clamped as buffer_save clamps it";
    EXPECT_EQ(Saved("default/before.bin"), "AA");
    const std::vector<std::string> failed = Event(static_cast<int32_t>(missing), 0);
    // The failed load is searched for among the events, so the test does not depend on their
    // order.
    EXPECT_NE(std::find(events.begin(), events.end(), failed), events.end());
    // Buffer 9 does not exist, so the call gives -1 in place of an id.
    EXPECT_EQ(Number("buffer_load_async", {9.0, std::string("x.bin"), 0.0, -1.0}), -1);
}

TEST_F(BufferAsync, MisusedGroupsRaiseTheirFatalErrors) {
    const double buffer = Number("buffer_create", {4.0, double{kBufferGrow}, 1.0});
    const auto fatal = [](const char* message) { return std::make_pair(std::string(message), true); };
    EXPECT_EQ(Raised("buffer_async_group_end"), fatal("no matching buffer_group_begin"));
    for (const char* name : {"two words", "tab\there", "a/b", "a\\b", "line\n"})
        EXPECT_EQ(Raised("buffer_async_group_begin", {std::string(name)}),
                  fatal("Group name should not contain whitespace or slash characters."))
            << name;
    Call("buffer_async_group_begin", {std::string("g")});
    EXPECT_EQ(Raised("buffer_async_group_begin", {std::string("h")}), fatal("only one buffer group at a time"));
    EXPECT_EQ(Raised("buffer_async_group_end"), fatal("no content in group to save"));
    Call("buffer_async_group_begin", {std::string("g")});
    // The group now holds a save, so the load that follows is refused; the next group tries the
    // same mix the other way round.
    Call("buffer_save_async", {buffer, std::string("s.bin"), 0.0, 4.0});
    EXPECT_EQ(Raised("buffer_load_async", {buffer, std::string("s.bin"), 0.0, 4.0}),
              fatal("mixing async save and loads in the same group"));
    Call("buffer_async_group_end");
    Call("buffer_async_group_begin", {std::string("g")});
    Call("buffer_load_async", {buffer, std::string("s.bin"), 0.0, 4.0});
    EXPECT_EQ(Raised("buffer_save_async", {buffer, std::string("s.bin"), 0.0, 4.0}),
              fatal("mixing async save and loads in the same group"));
    Call("buffer_async_group_end");

    // One file lies in the program folder and one in the save folder. That is why the expected log
    // line counts two files, of which one comes from the bundle.
    folders.program.Write("shipped.bin", "p");
    folders.save.Write("saved.bin", "s");
    Call("buffer_async_group_begin", {std::string("mixed")});
    Call("buffer_load_async", {buffer, std::string("shipped.bin"), 0.0, -1.0});
    Call("buffer_load_async", {buffer, std::string("saved.bin"), 0.0, -1.0});
    EXPECT_EQ(Raised("buffer_async_group_end"), fatal("Do not mix buffer loads from bundle and savedata in one group."));
    EXPECT_TRUE(consoles.debug.Contains("LOAD: numFiles 2, numBundleFiles 1\n"));
    // The save took a copy of the bytes and the refused loads hold nothing, which leaves the
    // accepted load of s.bin as the one user.
    EXPECT_EQ(Buffer_Get(0)->inUseCount, 1) << "only the load of the group that started holds the buffer";
}

TEST_F(BufferAsync, DotNamesCannotLeadSavesOutOfTheirGroupFolder) {
    const double buffer = Number("buffer_create", {4.0, double{kBufferGrow}, 1.0});
    // Both names have no whitespace or slash, so they pass the check on group names. The refusal
    // shows up later, as status 0 in each group's event.
    for (const char* group : {"..", "."}) {
        Call("buffer_async_group_begin", {std::string(group)});
        Call("buffer_save_async", {buffer, std::string("escape.bin"), 0.0, 4.0});
        Call("buffer_async_group_end");
    }
    Event_ProcessAsyncQueue();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0][2], "status=0");
    EXPECT_EQ(events[1][2], "status=0");
    // These are the places where a file could land if the dots were resolved against the save
    // folder or the current folder.
    for (const fs::path& folder : {folders.save.Path(), folders.save.Path().parent_path(), folders.current.Path(),
                                   folders.current.Path().parent_path()})
        EXPECT_FALSE(fs::exists(folder / "escape.bin")) << folder;
}

// A result of "1" means the option was taken and "0" that it was refused. No group is open here,
// so options can be given before a group begins.
TEST_F(BufferAsync, OptionsAreKeptAndTemprlocOpensOnlyFoldersInsideTheSaveFolder) {
    const struct {
        std::string option;
        BuiltinArgument value;
        std::string result;
    } cases[] = {
        {"subtitle", std::string("Saving"), "1"},
        {"slottitle", std::string("Slot"), "1"},
        {"showdialog", 1.0, "1"},
        {"savepadindex", 2.0, "1"},
        {"temprloc", folders.save.File("cache"), "1"},
        {"temprloc", std::string("/etc"), "0"},
        {"temprloc", folders.save.Name(), "0"},
        {"bogus", 1.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("buffer_async_group_option", {c.option, c.value}), c.result) << c.option;
    EXPECT_TRUE(consoles.debug.Contains("unknown option bogus passed to F_BUFFER_Async_Group_Option\n"));
    EXPECT_TRUE(consoles.debug.Contains("temprloc '/etc'"));
    // The refused temprloc must not have added /etc to the list of places that may be written.
    EXPECT_FALSE(UserFileList_Contains(UserFileList_Write(), "/etc/passwd"));
}

} // namespace
