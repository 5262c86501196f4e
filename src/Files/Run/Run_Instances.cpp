/*
 * Holds the current room and the three pending instance lists in one state object, built on first
 * use, and answers queries on them. The lists hold plain pointers, so an instance about to be
 * freed must first go through Run_ForgetPendingInstance.
 */
#include "Files/Run/Run_Instances.h"

namespace {
struct RunInstanceState {
    CRoom* currentRoom = nullptr;
    PtrArray<CInstance> changedObject{32};
    PtrArray<CInstance> depthChanged{32};
    PtrArray<CInstance> activationChanged{32};
};

RunInstanceState& State() {
    static RunInstanceState state;
    return state;
}
} // namespace

CRoom* Run_CurrentRoom() {
    return State().currentRoom;
}

void SetCurrentRoom(CRoom* room) {
    State().currentRoom = room;
}

PtrArray<CInstance>& Run_ChangedObjectList() {
    return State().changedObject;
}

PtrArray<CInstance>& Run_DepthChangedList() {
    return State().depthChanged;
}

PtrArray<CInstance>& Run_ActivationChangedList() {
    return State().activationChanged;
}

bool Run_PendingListsEmpty() {
    const RunInstanceState& state = State();
    return state.changedObject.Count() == 0 && state.depthChanged.Count() == 0 &&
           state.activationChanged.Count() == 0;
}

// An instance without a bound object can match by its own index only.
bool Run_InstanceMatchesObject(const CInstance& instance, int objectIndex, PhaseMatch match) {
    if (instance.objectIndex == objectIndex) return true;
    return match == PhaseMatch::ObjectOrAncestor && instance.object &&
           instance.object->HasAncestor(objectIndex);
}

void Run_ForgetPendingInstance(const CInstance* instance) {
    RunInstanceState& state = State();
    // Entries are nulled in place, so counts and positions stay as they were: readers must expect
    // null items, and Run_PendingListsEmpty still counts them.
    for (PtrArray<CInstance>* list : {&state.changedObject, &state.depthChanged, &state.activationChanged})
        for (CInstance*& item : *list)
            if (item == instance) item = nullptr;
}

int Run_ActiveInstanceId(int n) {
    const CRoom* room = Run_CurrentRoom();
    // The bound on n keeps the walk below from running past the tail; n = 2 follows roomNext twice
    // from the head.
    if (!room || n < 0 || n >= room->active.Count()) return kTargetNoone;
    const CInstance* instance = room->active.Head();
    for (int i = 0; i < n; ++i)
        instance = instance->roomNext;
    return instance->id;
}
