#include "support/SaveGameWorld.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_ByteStream.h"
#include "Files/Run/Run_Instances.h"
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
    kept_ = {nullptr, MemNew<CRoom>(), MemNew<CRoom>()};
    SetCurrentRoom(kept_[kCurrentRoom]);
    Run_CurrentRoomIndex() = kCurrentRoom;
    Runner_Game().lastInstanceId = 100000;
    Runner_Game().lastTileId = 10000000;
    Run_InitValues();
    SaveGameServices& services = SaveGame_Services();
    services.keptRooms = [] { return g_world->kept_; };
    services.setKeptRooms = [](std::vector<CRoom*> rooms) { g_world->kept_ = std::move(rooms); };
    services.deleteRoom = DeleteRoom;
    services.saveLayers = [](const CRoom&, std::vector<SavedLayer>& layers) {
        layers = g_world->layersToSave;
    };
    services.loadLayers = [](CRoom&, std::vector<SavedLayer>& layers, bool current) {
        if (current) g_world->layersLoaded = layers;
    };
    services.raiseLayerId = [](int32_t id) { g_world->layerIdsRaised.push_back(id); };
    services.saveTiles = [](const CRoom&, std::vector<SavedTile>& tiles) { tiles = g_world->tilesToSave; };
    services.loadTiles = [](CRoom&, std::vector<SavedTile>& tiles) {
        g_world->tilesLoaded.insert(g_world->tilesLoaded.end(), tiles.begin(), tiles.end());
    };
}

SaveGameWorld::~SaveGameWorld() {
    Game_ClearQueuedLoad();
    for (CRoom* room : kept_)
        if (room) DeleteRoom(room);
    kept_.clear();
    SetCurrentRoom(nullptr);
    Run_CurrentRoomIndex() = -1;
    SaveGame_Services() = SaveGameServices{};
    Variable_FreeGlobalObject();
    GlobalFlags_Free();
    Buffer_FreeAll();
    Run_InitValues();
    Run_State().pendingRoom = kPendingNone;
    g_world = nullptr;
}

void SaveGameWorld::DeleteRoom(CRoom* room) {
    for (InstanceList* list : {&room->active, &room->deactivated})
        while (CInstance* instance = list->Head()) {
            if (Instance_Find(instance->id) == instance) Instance_IdMap().Delete(instance->id);
            list->Remove(instance, InstanceList::kDelete);
        }
    MemDelete(room);
}

CInstance* SaveGameWorld::Spawn(CRoom& room, int objectIndex, float x, float y) {
    const int id = ++Runner_Game().lastInstanceId;
    CInstance* instance = MemNew<CInstance>(x, y, id, objectIndex, &room == &Current());
    room.active.AddByDepth(instance);
    if (&room == &Current()) Instance_IdMap().Insert(id, instance);
    return instance;
}

std::vector<uint8_t> SaveGameWorld::Save() const {
    CodeByteStream stream;
    SaveGame_Write(stream);
    return std::vector<uint8_t>(stream.Data(), stream.Data() + stream.Size());
}

} // namespace tarn::test
