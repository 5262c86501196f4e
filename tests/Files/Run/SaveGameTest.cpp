/*
 * Saves a small running game as bytes, changes the run, loads the bytes back and compares a second
 * save with the first, so that one byte comparison stands for the state of the whole run. A load
 * takes two steps: Game_LoadFromBuffer or Game_LoadFromFile checks and queues it, and
 * Game_ApplyQueuedLoad puts it in place; until then the run keeps its values. SaveGameTest fills
 * the world that its tests start from, while SmallSaveTest spells out the bytes of a nearly empty
 * one. Loads read from the buffer's current position, so a buffer that was just written has to be
 * rewound first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_ByteStream.h"
#include "Files/Function/Function_MotionBuiltins.h"
#include "Files/Graphics/Graphics_Camera.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_SaveGame.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Surface/Surface_Main.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"
#include "Win32/SavePrePend.h"
#include "support/ErrorCapture.h"
#include "support/SaveGameWorld.h"
#include "support/TempFolder.h"

namespace {
using tarn::test::ErrorCapture;
using tarn::test::SaveGameWorld;
using tarn::test::TempFolder;

// Gives the slot itself, so a test can assign through it as well as read it. The global object is
// looked up on each call, so a call made after a load sees the object in use then.
ScriptValue& Global(int slot) {
    return *Variable_GlobalObject()->GetSlot(slot);
}

// A game in the middle of its run: instances with variables in the current room and a kept
// persistent room, globals of every kind, the run values changed from their start.
class SaveGameTest : public ::testing::Test {
protected:
    SaveGameTest() {
        CRoom& room = world.Current();
        room.caption = Text_Copy("Level 2");
        room.width = 1024;
        room.speed = 60;
        room.colour = 0x102030;
        room.viewsEnabled = true;
        room.views[1].visible = true;
        // The fraction is deliberate: a saved view keeps whole numbers, so 100.75 comes back as
        // 100.
        room.views[1].x = 100.75f;
        room.views[1].portWidth = 320;
        room.backgrounds[2].index = 4;
        room.backgrounds[2].hspeed = 0.5f;
        player = world.Spawn(room, 0, 32, 48);
        player->SetHSpeed(3);
        player->alarms[4] = 17;
        // The negative depth puts the player at the head of the active list, ahead of the coin,
        // and the loaded list has to show the same order.
        player->depth = -10;
        AssignValue(*player->GetSlot(0), MakeReal(2.5));
        ScriptValue name = MakeString("hero");
        AssignValue(*player->GetSlot(2), name);
        // The slot still reads "hero" after this, so AssignValue gave it a hold of its own and the
        // local one has to be released here.
        FreeValue(name);
        coin = world.Spawn(room, 1, 200, 64);
        CInstance* asleep = world.Spawn(room, 1, 300, 64);
        // Deactivates the instance by hand: it leaves the room's active list and its object's list
        // before it joins the deactivated list. The room is then saved with two active instances
        // and one deactivated.
        room.active.Unlink(asleep);
        asleep->object->RemoveInstance(asleep);
        asleep->deactivated = true;
        room.deactivated.Append(asleep);
        world.Slot(2)->persistent = true;
        world.Spawn(*world.Slot(2), 1, 5, 5);
        Global(0) = MakeReal(7);
        // The one index packs both parts: 1 * 32000 + 1 = 32001.
        Array_SetValue(Global(1), MakeReal(9), 32001); // row 1, column 1
        GlobalFlags_Set(kVariableIdBase + 3, 1);
        RunValues& values = Run_Values();
        values.score = 1234;
        values.lives = 3;
        values.health = 57.5;
        values.showLives = true;
        Setter(values.scoreCaption, "Coins: ");
        values.stepCounter = 999;
        Run_State().pendingRoom = kPendingNone;
    }

    // Takes the pointer by reference so that the caption field itself is replaced. The old string
    // is released first, since the field held the reference to it.
    static void Setter(RefString*& caption, const char* text) {
        ReleaseStringRef(caption);
        caption = RefString_New(text);
    }

    // Changes the run so that a load has something to undo.
    void Disturb() {
        // Touches one value of several kinds (position, instance variable, global, run value,
        // caption, room size, flag), so a load that skips one of these leaves a difference in the
        // next save.
        player->SetPosition(0, 0);
        AssignValue(*player->GetSlot(0), MakeReal(-1));
        Global(0) = MakeReal(-7);
        Run_Values().score = 0;
        Run_Values().lives = 0;
        Setter(Run_Values().scoreCaption, "gone");
        // This is a second instance of object 0. A load has to remove it again: the object must be
        // back to one instance and the room to two active ones.
        world.Spawn(world.Current(), 0, 1, 1);
        world.Current().width = 1;
        GlobalFlags_Set(kVariableIdBase + 3, 0);
    }

    // The bytes are taken by value, so the caller's full save stays whole and can be cut again at
    // another length.
    static std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t length) {
        bytes.resize(length);
        return bytes;
    }

    // The buffer starts at 16 bytes and relies on growing to hold the save. Saving leaves the
    // position behind the last byte, so it is set back to 0 for the load that follows.
    int SaveIntoBuffer(int alignment = 1) {
        const int index = Buffer_Create(16, kBufferGrow, alignment);
        EXPECT_TRUE(Game_SaveToBuffer(index));
        Buffer_Get(index)->Seek(0, 0);
        return index;
    }

    // A buffer holding exactly these bytes.
    static int BufferOf(const std::vector<uint8_t>& bytes) {
        const int index = Buffer_Create(static_cast<int32_t>(bytes.size()), kBufferFixed, 1);
        // An empty vector may give a null data pointer, which memcpy must not be passed even for
        // zero bytes. The truncation test reaches this with length 0. The copy does not move the
        // buffer's position, so no seek is needed.
        if (!bytes.empty()) std::memcpy(Buffer_Get(index)->Data(), bytes.data(), bytes.size());
        return index;
    }

    SaveGameWorld world;
    ErrorCapture errors; // a damaged global count raises its runtime error
    // Valid until a load is applied. After that the tests find the instance again by its id,
    // because the load builds the room's contents anew.
    CInstance* player;
    CInstance* coin;
};

TEST_F(SaveGameTest, ALoadPutsTheWholeRunBackExactly) {
    const std::vector<uint8_t> before = world.Save();
    const int buffer = SaveIntoBuffer();
    // The id is noted before the load, since it is what finds the loaded instance afterwards.
    const int32_t playerId = player->id;
    Disturb();
    ASSERT_TRUE(Game_LoadFromBuffer(buffer));
    EXPECT_EQ(world.Current().width, 1); // nothing changes before the next step
    Game_ApplyQueuedLoad();

    // Comparing the saves covers every saved field at once. The checks below name single values,
    // which also catches a field that is left out of both saves.
    EXPECT_EQ(world.Save(), before);
    CRoom& room = *Run_CurrentRoom();
    // The loaded room must be the very object held in the kept-room slot, not a second copy beside
    // it.
    EXPECT_EQ(&room, world.Slot(SaveGameWorld::kCurrentRoom).get());
    EXPECT_STREQ(room.caption.get(), "Level 2");
    EXPECT_EQ(room.width, 1024);
    EXPECT_EQ(room.views[1].x, 100); // views keep whole numbers
    EXPECT_EQ(room.active.Count(), 2);
    EXPECT_EQ(room.deactivated.Count(), 1);
    CInstance* loaded = Instance_Find(playerId);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(room.active.Head(), loaded); // depth -10 sorts first
    EXPECT_EQ(loaded->x, 32);
    EXPECT_EQ(loaded->hspeed, 3);
    EXPECT_EQ(loaded->alarms[4], 17);
    EXPECT_EQ(loaded->GetSlot(0)->real, 2.5);
    EXPECT_STREQ(Value_GetStringText(*loaded->GetSlot(2)), "hero");
    EXPECT_EQ(Object_Get(0)->instances.Count(), 1);
    EXPECT_EQ(Global(0).real, 7);
    EXPECT_EQ(GlobalFlags_Get(kVariableIdBase + 3), 1);
    EXPECT_EQ(Run_Values().score, 1234);
    EXPECT_STREQ(Run_Values().scoreCaption->text, "Coins: ");
    EXPECT_EQ(Run_Values().stepCounter, 999);
    EXPECT_EQ(world.Slot(2)->active.Count(), 1);
    EXPECT_EQ(Instance_Find(world.Slot(2)->active.Head()->id), nullptr); // not in the current room
    EXPECT_EQ(Runner_Game().lastInstanceId, 100004);
}

TEST_F(SaveGameTest, AFileSaveIsWrittenThroughATemporaryFileAndLoadsBack) {
    const TempFolder folder;
    Win32_SetSavePrePend(folder.Name());
    const std::vector<uint8_t> before = world.Save();
    const std::string file = folder.File("slot1.sav");
    ASSERT_TRUE(Game_SaveToFile(file.c_str()));
    // A leftover temporary file would show up as a second entry or as another name, so the count
    // and the name are both checked.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "slot1.sav");
    }
    EXPECT_EQ(files, 1u);
    // The file holds exactly the bytes of the save, with nothing put before or after them.
    EXPECT_EQ(std::filesystem::file_size(file), before.size());
    Disturb();
    ASSERT_TRUE(Game_LoadFromFile(file.c_str()));
    EXPECT_FALSE(Game_LoadFromFile(file.c_str())); // one file load a step
    EXPECT_TRUE(
        world.consoles.error.Contains("WARNING: Load game being ignored due to load game already queued\n"));
    // The queue has a single place, shared by file and buffer loads. This buffer holds the
    // disturbed run, so the comparison after the load would fail if it had replaced the queued
    // file.
    EXPECT_FALSE(Game_LoadFromBuffer(SaveIntoBuffer()));
    Game_ApplyQueuedLoad();
    EXPECT_EQ(world.Save(), before);
    EXPECT_FALSE(Game_SaveToFile("/proc/no/such/folder/slot.sav")); // outside the save folder
    // The save folder is state of the whole process, so it is set back before the next test.
    Win32_SetSavePrePend("");
}

TEST_F(SaveGameTest, TheBuiltinsAnswerWhetherTheyWereDone) {
    const TempFolder folder;
    Win32_SetSavePrePend(folder.Name());
    // Calls a builtin with one argument and no instances, then frees the argument, which the
    // caller still owns. The answer is the real in the result: 1 for done, 0 for refused.
    auto call = [](void (*builtin)(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*),
                   ScriptValue argument) {
        ScriptValue result = MakeUndefined();
        builtin(result, nullptr, nullptr, 1, &argument);
        FreeValue(argument);
        return result.real;
    };
    EXPECT_EQ(call(F_GameSave, MakeString("slot.sav")), 1);
    const std::vector<uint8_t> bytes = world.Save();
    Disturb();
    const std::vector<uint8_t> disturbed = world.Save();
    // Half of a good save has a valid start, so the refusal has to come from reading on and not
    // from the version alone.
    folder.Write("short.sav", std::string(bytes.begin(), bytes.begin() + bytes.size() / 2));
    EXPECT_EQ(call(F_GameLoad, MakeString("short.sav")), 0);
    EXPECT_TRUE(world.consoles.error.Contains("short.sav is not a saved game of this game"));
    EXPECT_EQ(call(F_GameLoadBuffer, MakeReal(3)), 0);
    const int buffer = Buffer_Create(8, kBufferGrow, 1);
    EXPECT_EQ(call(F_GameSaveBuffer, MakeReal(buffer)), 1);
    // Both loads above were refused, so applying now has nothing to do and must leave the
    // disturbed run as it is.
    Game_ApplyQueuedLoad();
    EXPECT_EQ(world.Save(), disturbed); // nothing was queued
    EXPECT_EQ(call(F_GameLoad, MakeString("slot.sav")), 1);
    Game_ApplyQueuedLoad();
    EXPECT_EQ(world.Save(), bytes);
    Win32_SetSavePrePend("");
}

TEST_F(SaveGameTest, TheLoadEntriesRefuseWhatTheyCannotUse) {
    // No buffer 7 exists in this test. Each refused load names its own cause on the error console.
    EXPECT_FALSE(Game_LoadFromBuffer(7));
    EXPECT_TRUE(world.consoles.error.Contains("WARNING: No buffer available for 7\n"));
    EXPECT_FALSE(Game_LoadFromFile(nullptr));
    EXPECT_TRUE(world.consoles.error.Contains("WARNING: Game load failed, null filename passed\n"));
    EXPECT_FALSE(Game_LoadFromFile("no-such-save.sav"));
    EXPECT_TRUE(world.consoles.error.Contains("not found\n"));
    EXPECT_FALSE(Game_SaveToBuffer(7));
}

TEST_F(SaveGameTest, ATruncatedSaveIsRefusedWithoutTouchingTheGame) {
    const std::vector<uint8_t> bytes = world.Save();
    Disturb();
    const std::vector<uint8_t> disturbed = world.Save();
    // Tries every shorter length, from 0 to one byte less than the whole, so the cut falls once
    // inside and once at the edge of every field.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const int buffer = BufferOf(Truncated(bytes, length));
        EXPECT_FALSE(Game_LoadFromBuffer(buffer)) << length;
        Buffer_Free(buffer);
    }
    // Had one of the cut saves been queued, applying it here would change the run and the
    // comparison below would show it.
    Game_ApplyQueuedLoad();
    EXPECT_EQ(world.Save(), disturbed);
    EXPECT_TRUE(world.consoles.error.Contains("holds no saved game of this game"));
}

TEST_F(SaveGameTest, CorruptedCountsAndForeignVersionsAreRefused) {
    const std::vector<uint8_t> bytes = world.Save();
    Disturb();
    const std::vector<uint8_t> disturbed = world.Save();
    std::vector<uint8_t> damaged = bytes;
    // The version 851 is 0x353 and is stored low byte first as 53 03 00 00. Changing the first
    // byte to 0x54 gives 0x354, which is 852.
    damaged[0] = 0x54; // version 852
    EXPECT_FALSE(Game_LoadFromBuffer(BufferOf(damaged)));
    // Every word of the save in turn made huge or negative: refused or read, never beyond the bytes.
    int refused = 0;
    for (size_t at = 4; at + 4 <= bytes.size(); at += 4) {
        // Read as signed numbers these are the largest 32-bit value and -1. The loop starts at 4
        // to leave the version intact, so that reading gets past it.
        for (uint32_t word : {0x7FFFFFFFu, 0xFFFFFFFFu}) {
            damaged = bytes;
            std::memcpy(&damaged[at], &word, 4);
            const int buffer = BufferOf(damaged);
            refused += Game_LoadFromBuffer(buffer) ? 0 : 1;
            Buffer_Free(buffer);
            // Some damaged saves are accepted, as when the word is plain data such as the score.
            // Such a load has to be dropped from the queue, or the next one would be refused for
            // being second and be counted wrongly.
            Game_ClearQueuedLoad();
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(world.Save(), disturbed);
}

TEST_F(SaveGameTest, ASaveWithoutItsCurrentRoomIsRefused) {
    // Takes the room out of its slot without destroying it, so the save writes the slot as empty
    // while still naming it as the current room. The reset below hands the room back to its slot.
    CRoom* current = world.Slot(SaveGameWorld::kCurrentRoom).release();
    const std::vector<uint8_t> bytes = world.Save();
    world.Slot(SaveGameWorld::kCurrentRoom).reset(current);
    EXPECT_FALSE(Game_LoadFromBuffer(BufferOf(bytes)));
}

TEST_F(SaveGameTest, ASavedPointerComesBackNull) {
    ScriptValue pointer = MakeKind(VALUE_PTR);
    // The fixture's address serves as some pointer that is not null. An address has no meaning
    // once a save is read back, so the kind survives and the pointer itself becomes null.
    pointer.ptr = this;
    Global(0) = pointer;
    const int buffer = SaveIntoBuffer();
    ASSERT_TRUE(Game_LoadFromBuffer(buffer));
    Game_ApplyQueuedLoad();
    EXPECT_EQ(Global(0).Kind(), VALUE_PTR);
    EXPECT_EQ(Global(0).ptr, nullptr);
}

TEST_F(SaveGameTest, AnAlignedBufferHoldsEveryValueAtItsAlignment) {
    const std::vector<uint8_t> packed = world.Save();
    const int buffer = Buffer_Create(16, kBufferGrow, 8);
    Buffer_Get(buffer)->Seek(0, 3); // the save starts at 8, the next aligned place
    ASSERT_TRUE(Game_SaveToBuffer(buffer));
    const uint8_t* data = Buffer_Get(buffer)->Data();
    int32_t version, gameId;
    // With an alignment of 8 each 4-byte number takes a place of its own: the version at 8 and the
    // game id at 16, where a packed save has them at 0 and 4.
    std::memcpy(&version, data + 8, 4);
    std::memcpy(&gameId, data + 16, 4);
    EXPECT_EQ(version, 851);
    EXPECT_EQ(gameId, Runner_Game().header.gameId);
    EXPECT_GT(Buffer_Get(buffer)->Position(), static_cast<int32_t>(packed.size()));
    Disturb();
    // The load starts from the same unaligned position as the save, so it has to skip to 8 in the
    // same way.
    Buffer_Get(buffer)->Seek(0, 3);
    ASSERT_TRUE(Game_LoadFromBuffer(buffer));
    Game_ApplyQueuedLoad();
    EXPECT_EQ(world.Save(), packed);
}

TEST_F(SaveGameTest, AFixedBufferWithoutRoomRefusesTheSave) {
    // Sixteen bytes hold only the first four 32-bit numbers of the save. The save is refused as a
    // whole, and the position stays at 0 instead of stopping part of the way.
    const int buffer = Buffer_Create(16, kBufferFixed, 1);
    EXPECT_FALSE(Game_SaveToBuffer(buffer));
    EXPECT_EQ(Buffer_Get(buffer)->Position(), 0);
}

TEST_F(SaveGameTest, LayersAndTilesGoToTheirOwnersAndRaiseTheIdCounters) {
    SavedLayer layer;
    layer.id = 77;
    layer.name = "Walls";
    layer.sprites.resize(1);
    layer.sprites[0].x = 12;
    SavedTilemap tilemap;
    tilemap.width = 2;
    tilemap.height = 1;
    tilemap.cells = {5, 6};
    layer.tilemaps.push_back(tilemap);
    world.layersToSave = {layer};
    CRoomTile tile;
    tile.id = 10000050;
    tile.depth = 5;
    world.Current().tiles = {tile, tile};
    // The two tiles now have the ids 10000007 and 10000050, and the counter must take the higher
    // one.
    world.Current().tiles[0].id = 10000007;
    const int buffer = SaveIntoBuffer();
    ASSERT_TRUE(Game_LoadFromBuffer(buffer));
    Game_ApplyQueuedLoad();
    ASSERT_EQ(world.layersLoaded.size(), 1u);
    EXPECT_EQ(world.layersLoaded[0].name, "Walls");
    EXPECT_EQ(world.layersLoaded[0].sprites[0].x, 12);
    EXPECT_EQ(world.layersLoaded[0].tilemaps[0].cells, (std::vector<uint32_t>{5, 6}));
    EXPECT_EQ(world.layerIdsRaised, (std::vector<int32_t>{77, 77})); // both kept rooms
    ASSERT_EQ(world.Current().TileCount(), 2);
    EXPECT_EQ(world.Current().tiles[0].id, 10000007);
    EXPECT_EQ(world.Current().tiles[1].depth, 5);
    EXPECT_EQ(Runner_Game().lastTileId, 10000050); // raised to the highest id read
    // The record still carries 10000050, but adding it gives it the next free id, 10000051. The
    // returned 2 is its index behind the two loaded tiles.
    EXPECT_EQ(world.Current().AddTileRecord(tile), 2);
    EXPECT_EQ(world.Current().tiles[2].id, 10000051);
}

TEST_F(SaveGameTest, TheCamerasComeBackAndNewOnesTakeIdsPastTheHighestRead) {
    // Installing the cameras replaces hooks shared by the whole process, so the present ones are
    // copied here and put back at the end.
    const SaveGameServices savedServices = SaveGame_Services();
    const CameraHooks savedHooks = GR_Camera_Hooks();
    const auto savedOutline = Step_Services().cameraOutline;
    const SurfaceHooks savedSurfaceHooks = Surface_Hooks();
    Camera_InstallServices();
    CCameraManager& cameras = Camera_Manager();
    Camera_ResetForGame();
    // The reset leaves camera 0, so these two get ids 1 and 2. Destroying 1 leaves a gap, which
    // tells an id taken past the highest one from an id taken from the count.
    cameras.CreateCamera();
    cameras.CreateCamera()->viewX = 33;
    cameras.DestroyCamera(1);
    const int buffer = SaveIntoBuffer();
    cameras.Clear();
    cameras.CreateCamera()->viewX = -1; // the next id is 1 before the load
    ASSERT_TRUE(Game_LoadFromBuffer(buffer));
    Game_ApplyQueuedLoad();
    ASSERT_EQ(cameras.Count(), 2);
    EXPECT_EQ(cameras.At(0)->id, 0);
    EXPECT_EQ(cameras.GetCamera(2)->viewX, 33);
    // The highest id read is 2, so the next is 3; the count of two cameras would have given 2,
    // which is taken.
    EXPECT_EQ(cameras.CreateCamera()->id, 3);
    cameras.Clear();
    SaveGame_Services() = savedServices;
    GR_Camera_Hooks() = savedHooks;
    Step_Services().cameraOutline = savedOutline;
    Surface_Hooks() = savedSurfaceHooks;
}

TEST_F(SaveGameTest, AGlobalCountOfAnotherGameIsRefused) {
    const std::vector<uint8_t> bytes = world.Save();
    // Sets up the tables for one global more than the save holds, so its count no longer fits the
    // running game.
    Variable_InitNameTables(SaveGameWorld::kGlobalVariables + 1, SaveGameWorld::kInstanceVariables);
    EXPECT_FALSE(Game_LoadFromBuffer(BufferOf(bytes)));
    EXPECT_EQ(errors.LastMessage(), "Save game format has changed");
}

// The bytes of a small game, field by field.
class SmallSaveTest : public ::testing::Test {
protected:
    // Writes the low byte first: 851 becomes 53 03 00 00. The cast to unsigned keeps the shift
    // well defined for negative numbers.
    static void S32(std::vector<uint8_t>& out, int32_t n) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(n) >> (8 * i)));
    }
    static void F32(std::vector<uint8_t>& out, float f) {
        int32_t bits;
        std::memcpy(&bits, &f, 4);
        S32(out, bits);
    }
    // The low half goes first, so the eight bytes together are also in order from low to high.
    static void F64(std::vector<uint8_t>& out, double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        S32(out, static_cast<int32_t>(bits));
        S32(out, static_cast<int32_t>(bits >> 32));
    }
    // The ending zero is written too, so an empty text still takes one byte.
    static void Text(std::vector<uint8_t>& out, const char* text) {
        out.insert(out.end(), text, text + std::strlen(text) + 1);
    }
};

TEST_F(SmallSaveTest, TheBytesFollowTheFormat) {
    SaveGameWorld world;
    world.Slot(2).reset();
    CRoom& room = world.Current();
    room.width = 320;
    room.height = 240;
    room.speed = 30;
    // Without flags the save has a count of 0 after the global values.
    GlobalFlags_Free(); // no global flags
    Global(0) = MakeReal(1);
    Global(1) = MakeString("a");
    Run_Values().score = 5;

    std::vector<uint8_t> expected;
    // Run globals.
    for (int32_t n : {851, 0, 1, -1, 0, 5, 1, 0})
        S32(expected, n); // version, game id, room, pending, transition, score, show, set
    Text(expected, "");   // score caption
    S32(expected, -1);    // lives
    S32(expected, 0);     // show lives
    Text(expected, "");   // lives caption
    F64(expected, 100);   // health
    S32(expected, 0);     // show health
    Text(expected, "Health: ");
    for (int32_t n : {-1, 0, 1})
        S32(expected, n); // cursor sprite, step counter, draw events
    // Globals: two values, no flags.
    S32(expected, 2);
    // Each value is its kind followed by its content: kind 0 with eight bytes for a real, kind 1
    // with a text for a string.
    S32(expected, 0);
    F64(expected, 1);
    S32(expected, 1);
    Text(expected, "a");
    S32(expected, 0);
    // Cameras: none.
    S32(expected, 0);
    // Rooms: three slots, the counters, slot 0 and 2 empty.
    for (int32_t n : {3, 100000, 10000000, 0, 1})
        S32(expected, n);
    // A text that is absent is written as character 4 and a zero, which keeps it apart from an
    // empty text, a lone zero.
    Text(expected, "\x04"); // no caption
    for (int32_t n : {320, 240, 30, 0, 0xC0C0C0, 1})
        S32(expected, n);   // width, height, speed, persistent, colour, show colour
    Text(expected, "\x04"); // no creation code
    // All eight backgrounds are written, used or not, and so are the eight views below, so neither
    // list has a count before it.
    for (int b = 0; b < 8; ++b) {
        for (int32_t n : {0, 0, -1})
            S32(expected, n); // visible, foreground, index
        F32(expected, 0);
        F32(expected, 0);
        S32(expected, 1); // tiled
        S32(expected, 1);
        for (float f : {0.0f, 0.0f, 1.0f, 1.0f})
            F32(expected, f); // speeds, scales
        S32(expected, 0xFFFFFF);
        F32(expected, 1);
    }
    S32(expected, 0); // views enabled
    for (int v = 0; v < 8; ++v) {
        for (int32_t n : {0, 0, 0, 640, 480, 0, 0, 640, 480})
            S32(expected, n);
        F32(expected, 0);
        for (int32_t n : {32, 32, -1, -1, -1, -1, -1})
            S32(expected, n);
    }
    for (int32_t n : {0, 0, 0, 0})
        S32(expected, n); // tiles, layers, active and deactivated instances
    S32(expected, 0);     // slot 2 empty
    S32(expected, 851);   // virtual keys
    S32(expected, 0);

    EXPECT_EQ(world.Save(), expected);
}

} // namespace
