// The walk over the instances that a target names, for the instance builtins and the variable
// access: -1 self, -2 other, -3 the current room's active list, 100,000 and up the instance of that
// id, any other value an object index. An object target visits the object's list with
// descendants, then the instances of the changed-object and changed-activation lists of the
// current phase that match it (they are not in the right object lists yet) and, when asked, the
// room's deactivated instances of the object or its descendants. The walk hands out whatever it
// meets: callers test for destroyed and deactivated instances themselves.
#pragma once

#include "Files/Object/Object_Class.h"

// How an instance of a pending list matches an object index.
enum class PhaseMatch {
    OwnObject,        // its own object index is the target
    ObjectOrAncestor, // its object or an ancestor of it is the target
};

class CInstanceIterator {
public:
    // Starts a walk and returns its first instance (null when it is empty).
    CInstance* Begin(int target, CInstance* self, CInstance* other, bool includeDeactivated);
    // An object target, with the rule by which the pending lists match.
    CInstance* BeginObject(int objectIndex, PhaseMatch match, bool includeDeactivated);
    // The current instance, null at the end.
    CInstance* Current() const { return current_; }
    // Advances and returns the new current instance.
    CInstance* Next();

private:
    enum class State { Done, Single, Room, ObjectList, ChangedObjects, ChangedActivation, Deactivated };

    // Moves on from the state's position until an instance is found or the walk ends.
    CInstance* Seek();
    CInstance* SeekPending();
    CInstance* SeekRoomList(bool matchObject);
    void Enter(State state);

    State state_ = State::Done;
    CInstance* current_ = nullptr;
    SLinkedList<CInstance>::Node* node_ = nullptr; // the object list's next node
    CInstance* roomNext_ = nullptr;                // the room walk's next instance
    int pending_ = 0;                              // the next position in a pending list
    int target_ = 0;
    PhaseMatch match_ = PhaseMatch::OwnObject;
    bool includeDeactivated_ = false;
};
