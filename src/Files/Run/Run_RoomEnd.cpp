// The end of a room and the switch between two rooms.
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_RoomState.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr size_t kCarriedCapacity = 10;
constexpr size_t kCarriedGrowth = 5;

bool Stays(const CInstance& instance) {
    return !instance.marked && !instance.deactivated;
}

// Every persistent instance leaves as a copy (with its id); the instance itself is destroyed.
void CarryOut(CRoom& room) {
    std::vector<CInstance*>& carried = Run_RoomState().carried;
    std::vector<CInstance*>().swap(carried);
    carried.reserve(kCarriedCapacity);
    room.active.ForEach([&carried](CInstance* instance) {
        if (!Stays(*instance) || !instance->persistent) return;
        CInstance* copy =
            MemNew<CInstance>(instance->x, instance->y, instance->id, instance->objectIndex, false);
        copy->CopyFrom(*instance, false);
        if (carried.size() == carried.capacity()) carried.reserve(carried.size() + kCarriedGrowth);
        carried.push_back(copy);
        instance->marked = true;
        SpatialIndex_CountDestroyed();
    });
    room.RemoveDestroyedInstances();
}

// A persistent room keeps its instances, out of their objects' lists, the id map and the spatial
// index until it is entered again (its layer elements were released before, so that the instances
// leave their layers without losing their elements, which bind them again at the next start).
void Keep(CRoom& room) {
    room.active.ForEach([](CInstance* instance) {
        if (!Stays(*instance) || instance->persistent) return;
        if (instance->object) instance->object->RemoveInstance(instance);
        Room_ForgetInstance(instance);
        SpatialIndex_Remove(instance);
    });
    room.deactivated.ForEach([](CInstance* instance) {
        Instance_IdMap().DeleteValue(instance->id, instance);
    });
}

void Free(int32_t index) {
    RoomRunState& state = Run_RoomState();
    if (index >= 0 && static_cast<size_t>(index) < state.kept.size()) state.kept[index].reset();
    SetCurrentRoom(nullptr);
}
} // namespace

void Run_RoomEnd(bool gameEnding) {
    CRoom* room = Run_CurrentRoom();
    if (!room) return;
    room->RemoveDestroyedInstances();
    RunState& run = Run_State();
    const int32_t pending = run.pendingRoom;
    run.pendingRoom = kPendingNone; // the events below run even while a change is pending
    PerformEventAll(kEventOther, kOtherRoomEnd);
    room->RemoveDestroyedInstances();
    if (gameEnding) {
        room->RunCleanUpOnPersistent();
        PerformEventAll(kEventOther, kOtherGameEnd);
        room->RemoveDestroyedInstances();
    }
    run.pendingRoom = pending;
    // Layer mode: the particle systems leave the room; virtual keys never outlive it.
    if (Runner_Game().header.layerMode) ParticleSystem_RoomEnd();
    if (Run_Services().cameraRoomEnd) Run_Services().cameraRoomEnd();
    IO_VirtualKey_DeleteAll();
    CarryOut(*room);
    Layer_ReleaseRoomElements(room);
    if (room->persistent)
        Keep(*room);
    else
        Free(Run_RoomState().currentIndex);
    Run_ActivationChangedList().Clear();
}

void Run_SwitchRoom(int32_t room) {
    EventLog_Write("SwitchRoom to %s", Room_GetName(room));
    Debug_AddTag(kDebugTagGame, "Room switch from %s to %s", Room_GetName(Run_CurrentRoomIndex()), Room_GetName(room));
    Run_RoomEnd(false);
    Run_RoomStart(room, false);
}

void Run_InstallRoomServices(RunServices& services) {
    services.roomSpeed = [] {
        CRoom* room = Run_CurrentRoom();
        return room ? &room->speed : nullptr;
    };
    services.startGame = Run_StartGame;
    services.switchRoom = Run_SwitchRoom;
    services.roomEnd = Run_RoomEnd;
    services.freeKeptRooms = Run_FreeKeptRooms;
}
