/*
 * Sets up the global state that saving and loading a game work on, and takes it down again. The
 * constructor makes objects, global variables, rooms and id counters, then replaces three layer
 * services with lambdas that capture nothing and reach the fixture through g_world. Only one
 * fixture may therefore live at a time. Tests add instances with Spawn and get the bytes from
 * Save.
 */
#include "support/SaveGameWorld.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_ByteStream.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_RoomState.h"
#include "Files/Run/Run_SaveGame.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Global.h"

namespace tarn::test {
namespace {
SaveGameWorld* g_world = nullptr;
} // namespace

SaveGameWorld::SaveGameWorld() {
    g_world = this;
    world_.AddObject(0, "oPlayer");
    world_.AddObject(1, "oCoin");
    Variable_CreateGlobalObject(kGlobalVariables);
    GlobalFlags_Init();
    RoomRunState& rooms = Run_RoomState();
    // Slot 0 stays empty, so that a room without kept state is covered as well; slots 1 and 2 own
    // the two rooms.
    rooms.kept.resize(3);
    rooms.kept[1] = MakeMem<CRoom>();
    rooms.kept[2] = MakeMem<CRoom>();
    // A borrowed pointer: the slot keeps ownership, so replacing its room leaves the current room
    // dangling until it is set again.
    SetCurrentRoom(rooms.kept[kCurrentRoom].get());
    rooms.currentIndex = kCurrentRoom;
    Runner_Game().lastInstanceId = 100000;
    Runner_Game().lastTileId = 10000000;
    Run_InitValues();
    SaveGameServices& services = SaveGame_Services();
    services.saveLayers = [](const CRoom&, std::vector<SavedLayer>& layers) {
        layers = g_world->layersToSave;
    };
    services.loadLayers = [](CRoom&, std::vector<SavedLayer>& layers, bool current) {
        // Layers of other rooms are passed over, since they would overwrite those recorded for the
        // current one.
        if (current) g_world->layersLoaded = layers;
    };
    services.raiseLayerId = [](int32_t id) { g_world->layerIdsRaised.push_back(id); };
}

SaveGameWorld::~SaveGameWorld() {
    Game_ClearQueuedLoad();
    Run_FreeKeptRooms();
    Run_RoomState().currentIndex = -1;
    SaveGame_Services() = SaveGameServices{};
    Variable_FreeGlobalObject();
    GlobalFlags_Free();
    Buffer_FreeAll();
    Run_InitValues();
    Run_State().pendingRoom = kPendingNone;
    // Comes after the services are reset, as their lambdas read this pointer.
    g_world = nullptr;
}

CRoom& SaveGameWorld::Current() {
    return *Run_CurrentRoom();
}

MemPtr<CRoom>& SaveGameWorld::Slot(int i) {
    return Run_RoomState().kept[static_cast<size_t>(i)];
}

CInstance* SaveGameWorld::Spawn(CRoom& room, int objectIndex, float x, float y) {
    // Counts up first, so the first instance of a fresh fixture gets 100001.
    const int id = ++Runner_Game().lastInstanceId;
    CInstance* instance = MemNew<CInstance>(x, y, id, objectIndex, &room == &Current());
    room.active.AddByDepth(instance);
    // An instance of another room cannot be found by id through this map.
    if (&room == &Current()) Instance_IdMap().Insert(id, instance);
    return instance;
}

std::vector<uint8_t> SaveGameWorld::Save() const {
    CodeByteStream stream;
    SaveGame_Write(stream);
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

} // namespace tarn::test
