// Putting a saved game that was read whole in place of the running one: the run globals, the
// global variables, the cameras, the kept rooms with the current room's instances in every list
// and map, and the virtual keys.
#include <algorithm>

#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_RoomState.h"
#include "Files/Run/Run_SaveFormat.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_Text.h"

namespace {
void ReplaceCaption(RefString*& caption, const std::string& text) {
    ReleaseStringRef(caption);
    caption = RefString_New(text.c_str());
}

void ApplyRunGlobals(const SavedRunGlobals& g) {
    RunValues& values = Run_Values();
    values.gameId = g.gameId;
    Run_RoomState().currentIndex = g.roomIndex;
    Run_State().pendingRoom = g.pendingRoom;
    values.transitionKind = g.transitionKind;
    values.score = g.score;
    values.showScore = g.showScore;
    values.captionDisplaySet = g.captionDisplaySet;
    ReplaceCaption(values.scoreCaption, g.scoreCaption);
    values.lives = g.lives;
    values.showLives = g.showLives;
    ReplaceCaption(values.livesCaption, g.livesCaption);
    values.health = g.health;
    values.showHealth = g.showHealth;
    ReplaceCaption(values.healthCaption, g.healthCaption);
    values.cursorSprite = g.cursorSprite;
    values.stepCounter = g.stepCounter;
    values.drawEvents = g.drawEvents;
}

// The running room's instances are freed, every object's lists and the instance-id map emptied.
void ClearRunningInstances() {
    Run_ChangedObjectList().Clear();
    Run_DepthChangedList().Clear();
    Run_ActivationChangedList().Clear();
    if (CRoom* room = Run_CurrentRoom())
        for (InstanceList* list : {&room->active, &room->deactivated})
            while (CInstance* instance = list->Head())
                list->Remove(instance, InstanceList::kDelete);
    Object_ClearAllInstanceLists();
    Instance_IdMap().Clear(HashClear::Keep);
}

// The rooms of the kept-room table are deleted; in layer mode their cameras stay for the cameras
// just read.
void DeleteKeptRooms() {
    SetCurrentRoom(nullptr);
    for (MemPtr<CRoom>& room : Run_RoomState().kept) {
        if (!room) continue;
        if (Runner_Game().header.layerMode)
            for (CRoomView& view : room->views)
                view.cameraId = -1;
        room.reset();
    }
}

CRoomView RoomView(const SavedView& v) {
    CRoomView view;
    view.visible = v.visible;
    view.x = static_cast<float>(v.x);
    view.y = static_cast<float>(v.y);
    view.width = static_cast<float>(v.width);
    view.height = static_cast<float>(v.height);
    view.portX = v.portX;
    view.portY = v.portY;
    view.portWidth = v.portWidth;
    view.portHeight = v.portHeight;
    view.angle = v.angle;
    view.borderX = v.borderX;
    view.borderY = v.borderY;
    view.hspeed = v.hspeed;
    view.vspeed = v.vspeed;
    view.follow = v.follow;
    view.surfaceId = v.surfaceId;
    view.cameraId = v.cameraId;
    return view;
}

void ApplyRoomFields(SavedRoom& saved, CRoom& room) {
    room.caption = Text_Copy(saved.caption.c_str());
    room.creationCodeName = Text_Copy(saved.creationCodeName.c_str());
    room.width = saved.width;
    room.height = saved.height;
    room.speed = saved.speed;
    room.persistent = saved.persistent;
    room.colour = static_cast<int32_t>(saved.colour);
    room.showColour = saved.showColour;
    std::copy(std::begin(saved.backgrounds), std::end(saved.backgrounds), std::begin(room.backgrounds));
    room.viewsEnabled = saved.viewsEnabled;
    for (int i = 0; i < kRoomViewCount; ++i)
        room.views[i] = RoomView(saved.views[i]);
}

void ApplyLayers(SavedRoom& saved, CRoom& room, bool current) {
    const SaveGameServices& services = SaveGame_Services();
    for (const SavedLayer& layer : saved.layers)
        if (services.raiseLayerId) services.raiseLayerId(layer.id);
    if (services.loadLayers) services.loadLayers(room, saved.layers, current);
}

// The instances of the current room join their objects' lists (unless deactivated), the
// instance-id map (a repeated id keeps the first), the spatial index and their layers.
void EnterCurrentRoom(CInstance* instance) {
    if (instance->object && !instance->deactivated) instance->object->AddInstance(instance);
    if (!Instance_Find(instance->id)) Instance_IdMap().Insert(instance->id, instance);
    SpatialIndex_Add(instance);
    if (SaveGame_Services().addInstanceToLayer) SaveGame_Services().addInstanceToLayer(instance);
}

int32_t MoveInstances(SavedRoom& saved, CRoom& room, bool current) {
    int32_t highestId = 0;
    for (bool active : {true, false}) {
        for (SavedInstance& held : active ? saved.active : saved.deactivated) {
            CInstance* instance = held.release();
            instance->object = Object_Get(instance->objectIndex);
            highestId = std::max(highestId, instance->id);
            if (active)
                room.active.AddByDepth(instance);
            else
                room.deactivated.Append(instance);
            if (current) EnterCurrentRoom(instance);
        }
    }
    return highestId;
}

// The highest instance and tile ids that the rooms read hold.
struct RoomsApplied {
    int32_t highestInstanceId = 0;
    int32_t highestTileId = 0;
};

// The new kept-room table.
RoomsApplied BuildRooms(SavedGame& saved) {
    RoomsApplied applied;
    std::vector<MemPtr<CRoom>>& kept = Run_RoomState().kept;
    kept.clear();
    kept.resize(saved.rooms.size());
    const size_t current = static_cast<size_t>(saved.globals.roomIndex);
    for (size_t i = 0; i < saved.rooms.size(); ++i) {
        if (!saved.rooms[i]) continue;
        SavedRoom& savedRoom = *saved.rooms[i];
        kept[i] = MakeMem<CRoom>();
        CRoom& room = *kept[i];
        ApplyRoomFields(savedRoom, room);
        // The tiles keep their saved ids.
        for (const CRoomTile& tile : savedRoom.tiles)
            applied.highestTileId = std::max(applied.highestTileId, tile.id);
        room.tiles = std::move(savedRoom.tiles);
        ApplyLayers(savedRoom, room, i == current);
        if (i == current) SetCurrentRoom(&room);
        applied.highestInstanceId =
            std::max(applied.highestInstanceId, MoveInstances(savedRoom, room, i == current));
    }
    return applied;
}

void ApplyRooms(SavedGame& saved) {
    ClearRunningInstances();
    DeleteKeptRooms();
    const RoomsApplied applied = BuildRooms(saved);
    // Ids read from the save raise the counters, so that a new instance or tile never takes one.
    RunnerGame& game = Runner_Game();
    game.lastInstanceId = std::max(saved.lastInstanceId, applied.highestInstanceId);
    game.lastTileId = std::max(saved.lastTileId, applied.highestTileId);
    if (SaveGame_Services().fitWindow) SaveGame_Services().fitWindow();
}
} // namespace

void SaveGame_Apply(SavedGame& saved) {
    const SaveGameServices& services = SaveGame_Services();
    ApplyRunGlobals(saved.globals);
    GlobalFlags_Apply(saved.variables);
    if (services.loadCameras) services.loadCameras(saved.cameras);
    ApplyRooms(saved);
    if (services.loadVirtualKeys) services.loadVirtualKeys(saved.virtualKeys);
}
