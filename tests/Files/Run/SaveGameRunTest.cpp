// A builder-made game run through its rooms by the real room start and switch, saved in one room
// and loaded back after the run has moved on.
#include <gtest/gtest.h>

#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Motion.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_SaveFormat.h"
#include "Files/Run/Run_SaveGame.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Shutdown.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Global.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

namespace {
using tarn::test::ErrorCapture;
using tarn::test::EventGame;

std::vector<uint8_t> SavedBytes() {
    CodeByteStream stream;
    SaveGame_Write(stream);
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

// Room 0 holds a player and a coin with a tile; room 1 is persistent with a coin of its own.
class SaveGameRun : public ::testing::Test {
protected:
    SaveGameRun() {
        Run_InstallRoomServices(Run_Services());
        EXPECT_TRUE(game.Load(
            GameDataBuilder()
                .Header({.lastInstanceId = 100010, .lastTileId = 10000001, .roomOrder = {0, 1}})
                .Objects({ObjectDef{.name = "oPlayer"}, ObjectDef{.name = "oCoin"}})
                .Rooms({RoomDef{.name = "rA",
                                .caption = "First",
                                .instances = {{.x = 16, .object = 0, .id = 100001},
                                              {.x = 64, .object = 1, .id = 100002}},
                                .tiles = {{.x = 8, .id = 10000001}}},
                        RoomDef{.name = "rB", .persistent = 1, .instances = {{.object = 1, .id = 100003}}}})
                .Build()));
        Variable_CreateGlobalObject(4);
        GlobalFlags_Init();
        Step_Services().applyQueuedLoad = Game_ApplyQueuedLoad;
    }
    ~SaveGameRun() override {
        Game_ClearQueuedLoad();
        Run_FreeKeptRooms();
        Run_FreeCarriedInstances();
        Run_Services() = RunServices{};
        Buffer_FreeAll();
        Variable_FreeGlobalObject();
        GlobalFlags_Free();
    }

    EventGame game;
    ErrorCapture errors;
};

TEST_F(SaveGameRun, AGameSavedInOneRoomComesBackAfterTheRunMovedOn) {
    Run_StartGame();
    Run_SwitchRoom(1); // room 1 is kept from now on
    Run_SwitchRoom(0);
    CInstance* player = Instance_Find(100001);
    ASSERT_NE(player, nullptr);
    player->SetPosition(40, 50);
    AssignValue(*player->GetSlot(1), MakeReal(3));
    AssignValue(*Variable_GlobalObject()->GetSlot(2), MakeReal(8));
    Run_Values().score = 70;
    const int made = Instance_Create(5, 5, 1);
    const std::vector<uint8_t> saved = SavedBytes();
    const int buffer = Buffer_Create(64, kBufferGrow, 1);
    ASSERT_TRUE(Game_SaveToBuffer(buffer));

    Command_InstanceDestroy(player);
    Run_CurrentRoom()->RemoveDestroyedInstances();
    Run_Values().score = 0;
    Run_SwitchRoom(1);
    Instance_Create(1, 1, 0);
    Buffer_Get(buffer)->Seek(0, 0);
    ASSERT_TRUE(Game_LoadFromBuffer(buffer));
    Game_ApplyQueuedLoad(); // what the next step does first

    EXPECT_EQ(SavedBytes(), saved);
    EXPECT_EQ(Run_CurrentRoomIndex(), 0);
    EXPECT_EQ(Run_CurrentRoom(), Run_KeptRoom(0));
    EXPECT_STREQ(Run_CurrentRoom()->caption.get(), "First");
    ASSERT_EQ(Run_CurrentRoom()->TileCount(), 1);
    EXPECT_EQ(Run_CurrentRoom()->tiles[0].x, 8);
    player = Instance_Find(100001);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->x, 40);
    EXPECT_EQ(player->GetSlot(1)->real, 3);
    EXPECT_NE(Instance_Find(made), nullptr);
    EXPECT_EQ(Variable_GlobalObject()->GetSlot(2)->real, 8);
    EXPECT_EQ(Run_Values().score, 70);
    EXPECT_EQ(Runner_Game().lastInstanceId, made);
    EXPECT_EQ(Instance_Create(0, 0, 0), made + 1);

    // The persistent room comes back as it was saved: entering it finds its coin.
    Run_SwitchRoom(1);
    ASSERT_EQ(Run_CurrentRoom()->active.Count(), 1);
    EXPECT_EQ(Run_CurrentRoom()->active.Head()->id, 100003);

    // A step puts a queued load in place before anything else.
    Buffer_Get(buffer)->Seek(0, 0);
    ASSERT_TRUE(Game_LoadFromBuffer(buffer));
    EXPECT_EQ(Run_CurrentRoomIndex(), 1);
    DoStep();
    EXPECT_EQ(Run_CurrentRoomIndex(), 0);
    EXPECT_EQ(Instance_Find(100001)->x, 40);
}

} // namespace
