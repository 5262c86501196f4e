/*
 * Walks the instances a target names as a state machine that hands out one instance per call.
 * Begin chooses the first state, and Seek works from the current state onwards until it has an
 * instance or reaches Done. An object target passes through the object list, the two pending lists
 * and, on request, the deactivated list. The iterator keeps only cursors into live lists, and each
 * cursor moves past an instance before that instance is returned.
 */
#include "Files/Object/Object_Iterator.h"

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"

namespace {
CInstance* RoomHead(bool deactivated) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return nullptr;
    return deactivated ? room->deactivated.Head() : room->active.Head();
}
} // namespace

CInstance* CInstanceIterator::Begin(int target, CInstance* self, CInstance* other, bool includeDeactivated) {
    target_ = target;
    includeDeactivated_ = includeDeactivated;
    // Pending instances match here by their own object index alone; a caller that wants
    // descendants from those lists too uses BeginObject with ObjectOrAncestor.
    if (target >= 0 && target <= kLastObjectIndex)
        return BeginObject(target, PhaseMatch::OwnObject, includeDeactivated);
    if (target == kTargetAll) {
        Enter(State::Room);
        return current_ = Seek();
    }
    CInstance* single = nullptr;
    if (target == kTargetSelf) single = self;
    if (target == kTargetOther) single = other;
    if (target >= kInstanceIdBase) single = Instance_Find(target);
    // A null self or other, or a target that fits no case, such as -4, gives an empty walk.
    state_ = single ? State::Single : State::Done;
    return current_ = single;
}

CInstance* CInstanceIterator::BeginObject(int objectIndex, PhaseMatch match, bool includeDeactivated) {
    target_ = objectIndex;
    match_ = match;
    includeDeactivated_ = includeDeactivated;
    const CObject* object = Object_Get(objectIndex);
    if (object && object->instancesRecursive.First()) {
        state_ = State::ObjectList;
        node_ = object->instancesRecursive.First();
    } else {
        // With no listed instances the walk starts at the pending lists, and a node_ left from an
        // earlier walk is not read.
        Enter(State::ChangedObjects);
    }
    return current_ = Seek();
}

CInstance* CInstanceIterator::Next() {
    if (state_ == State::Single) state_ = State::Done;
    return current_ = Seek();
}

void CInstanceIterator::Enter(State state) {
    state_ = state;
    pending_ = 0;
    // The head is read on entry, so the deactivated list is looked at only once the pending lists
    // are used up.
    if (state == State::Room || state == State::Deactivated)
        roomNext_ = RoomHead(state == State::Deactivated);
}

CInstance* CInstanceIterator::Seek() {
    for (;;) {
        switch (state_) {
        case State::ObjectList:
            if (node_) {
                CInstance* instance = node_->item;
                // Advancing first lets the caller unlink the returned instance, but the saved next
                // node must still exist at the following call.
                node_ = node_->next;
                return instance;
            }
            Enter(State::ChangedObjects);
            break;
        case State::ChangedObjects:
        case State::ChangedActivation:
            // Null means that the list is used up and SeekPending has already entered the next
            // state, so the loop dispatches again.
            if (CInstance* instance = SeekPending()) return instance;
            break;
        case State::Deactivated:
            return SeekRoomList(true);
        case State::Room:
            return SeekRoomList(false);
        case State::Single: // a single instance has no successor
        case State::Done:
            return nullptr;
        }
    }
}

// The next matching instance of the current pending list; at its end the next state is entered.
CInstance* CInstanceIterator::SeekPending() {
    const bool objects = state_ == State::ChangedObjects;
    PtrArray<CInstance>& list = objects ? Run_ChangedObjectList() : Run_ActivationChangedList();
    // The count is read at each step, so instances appended during the walk are still met.
    while (pending_ < list.Count()) {
        CInstance* instance = list[pending_++];
        if (instance && Run_InstanceMatchesObject(*instance, target_, match_)) return instance;
    }
    if (objects)
        Enter(State::ChangedActivation);
    else
        Enter(includeDeactivated_ ? State::Deactivated : State::Done);
    return nullptr;
}

// The next instance of the room walk (the deactivated walk matches the target object or its
// descendants); the next link is taken before the instance is handed out.
CInstance* CInstanceIterator::SeekRoomList(bool matchObject) {
    while (CInstance* instance = roomNext_) {
        roomNext_ = instance->roomNext;
        if (!matchObject || Run_InstanceMatchesObject(*instance, target_, PhaseMatch::ObjectOrAncestor))
            return instance;
    }
    state_ = State::Done;
    return nullptr;
}
