// The start of the game and of a room.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Record.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Particle/Particle_Effects.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_RoomState.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Platform/ProcessExit.h"

namespace {
void RunCode(CInstance* self, CCode* code) {
    if (!code) return;
    ScopedValue result;
    CodeExecuteChecked(self, self, code, &result.Get());
}

void PerformOwn(CInstance* instance, int type) {
    PerformEventChecked(instance, instance, instance->objectIndex, type, 0);
}

// A kept room entered again: its instances go back into their objects' lists, the id map and the
// spatial index (an object deleted meanwhile leaves them without a record).
void Reenter(CRoom& room) {
    room.active.ForEach([](CInstance* instance) {
        instance->object = Object_Get(instance->objectIndex);
        if (instance->object) instance->object->AddInstance(instance);
        Instance_IdMap().Insert(instance->id, instance);
        SpatialIndex_Add(instance);
    });
    room.deactivated.ForEach([](CInstance* instance) {
        instance->object = Object_Get(instance->objectIndex);
        Instance_IdMap().Insert(instance->id, instance);
    });
}

// Each carried persistent instance takes the place of the room's instance of the same id, or enters
// as a new one; the copies are freed.
void TakeInCarried(CRoom& room) {
    std::vector<CInstance*>& carried = Run_RoomState().carried;
    for (CInstance* copy : carried) {
        CInstance* target = nullptr;
        room.active.ForEach([&target, copy](CInstance* instance) {
            if (instance->id == copy->id) target = instance;
            return target == nullptr;
        });
        const bool entering = target == nullptr;
        if (entering) target = MemNew<CInstance>(copy->x, copy->y, copy->id, copy->objectIndex, false);
        else Layer_RemoveInstance(&room, target);
        target->CopyFrom(*copy, true);
        target->ResetPhysicsBody(&room);
        target->carriedIn = true;
        target->onLayer = 0;
        target->layerId = -1;
        if (entering) {
            room.active.AddByDepth(target);
            Instance_IdMap().Insert(target->id, target);
            SpatialIndex_Add(target);
        }
        Layer_AddInstance(&room, target);
        MemDelete(copy);
    }
    std::vector<CInstance*>().swap(carried);
}

// The create steps of the instances made from the template records, in record order.
void CreateRecordInstances(CRoom& room) {
    for (const RoomCreatedInstance& made : room.createdIds) {
        CInstance* instance = Instance_Find(made.id);
        if (!instance) continue;
        if (instance->carriedIn) {
            instance->carriedIn = false;
            continue;
        }
        if (instance->marked) continue;
        PerformOwn(instance, kEventPreCreate);
        RunCode(instance, made.preCreateCode);
        PerformOwn(instance, kEventCreate);
        RunCode(instance, made.creationCode);
        instance->created = 1;
    }
    std::vector<RoomCreatedInstance>().swap(room.createdIds);
}

void ExitProcess(int code) {
    const auto exit = Runner_Game().services.exitProcess;
    if (exit)
        exit(code);
    else
        Process_FastExit(code);
}

// The room's creation code runs on a temporary instance that is in no list.
void RunRoomCreationCode(const CRoom& room) {
    if (!room.creationCodeName || !room.creationCode) return;
    // With the script-object runtime the code runs with the global object as self once it exists.
    CInstance* temporary = MemNew<CInstance>(0.0f, 0.0f, 0, 0, false);
    RunCode(temporary, room.creationCode);
    MemDelete(temporary);
}

CRoom* EnterSlot(int32_t n, bool& madeNew) {
    RoomRunState& state = Run_RoomState();
    if (state.kept.size() < static_cast<size_t>(n) + 1) state.kept.resize(static_cast<size_t>(n) + 1);
    state.currentIndex = n;
    CRoom* room = state.kept[n].get();
    SetCurrentRoom(room);
    madeNew = room == nullptr;
    if (!madeNew) {
        Reenter(*room);
        return room;
    }
    state.kept[n] = MakeMem<CRoom>();
    room = state.kept[n].get();
    SetCurrentRoom(room);
    room->CopyFrom(Room_Get(n), true);
    return room;
}
} // namespace

RoomRunState& Run_RoomState() {
    static RoomRunState state;
    return state;
}

void Run_SweepCurrentRoom() {
    if (CRoom* room = Run_CurrentRoom()) room->RemoveDestroyedInstances();
}

void Run_RoomStart(int32_t n, bool newGame) {
    Run_SetPendingRoom(kPendingNone);
    if (newGame) IO_Clear();
    Effect_ClearAll();
    if (n < 0) return;
    bool madeNew = false;
    CRoom* room = EnterSlot(n, madeNew);
    if (Run_Services().cameraRoomStart) Run_Services().cameraRoomStart();
    // Layer mode: the layers and the particle systems.
    if (Runner_Game().header.layerMode) {
        Layer_StartRoom(room);
        ParticleSystem_AttachToRoom();
    }
    TakeInCarried(*room);
    if (madeNew) CreateRecordInstances(*room);
    Run_SweepCurrentRoom();
    if (newGame) {
        PerformEventAll(kEventOther, kOtherGameStart);
        Run_SweepCurrentRoom();
    }
    if (madeNew) RunRoomCreationCode(*room);
    // "-headless" ends the run here, after the first room's creation code (had it any), with 0
    // unless a fatal error was shown on the way.
    if (Runner_Game().settings.headless) ExitProcess(Run_State().exitCode);
    PerformEventAll(kEventOther, kOtherRoomStart);
    Run_SweepCurrentRoom();
}

void Run_StartGame() {
    Object_BuildEventLists();
    RunValues& values = Run_Values();
    values.score = 0;
    values.lives = -1;
    values.cursorSprite = -1;
    values.stepCounter = 0;
    values.transitionKind = 0;
    const std::optional<uint32_t> drawColour = Option_Game().drawColour;
    if (drawColour && Runner_Game().header.layerMode) Draw_SetColourARGB(*drawColour);
    if (!Extension_Init()) return; // already shown as fatal: no room starts
    GR_Window_SetCursor(Option_Game().Has(kOptionShowCursor) ? 0 : -1);
    Run_FreeKeptRooms();
    RoomRunState& state = Run_RoomState();
    state.kept.resize(static_cast<size_t>(Room_Count()));
    Run_FreeCarriedInstances();
    if (!Run_State().heldByDebugger) {
        const int32_t first = Run_Services().firstRoom ? Run_Services().firstRoom() : Room_First();
        Run_SetPendingRoom(first);
        Run_RoomStart(first, true);
        const int32_t pending = Run_State().pendingRoom;
        if (pending >= 0) Run_SwitchRoom(pending);
    }
    MemoryManager_PrintTotal();
}

int32_t Run_CurrentRoomIndex() {
    return Run_RoomState().currentIndex;
}

int Run_KeptRoomCount() {
    return static_cast<int>(Run_RoomState().kept.size());
}

CRoom* Run_KeptRoom(int32_t room) {
    const RoomRunState& state = Run_RoomState();
    return room >= 0 && static_cast<size_t>(room) < state.kept.size() ? state.kept[room].get() : nullptr;
}

void Run_FreeKeptRooms() {
    RoomRunState& state = Run_RoomState();
    SetCurrentRoom(nullptr);
    // Each room is freed while it still stands in its slot.
    for (MemPtr<CRoom>& room : state.kept)
        room.reset();
    state.kept.clear();
}

int Run_CarriedCount() {
    return static_cast<int>(Run_RoomState().carried.size());
}

void Run_FreeCarriedInstances() {
    std::vector<CInstance*>& carried = Run_RoomState().carried;
    for (CInstance* copy : carried)
        MemDelete(copy);
    std::vector<CInstance*>().swap(carried);
}
