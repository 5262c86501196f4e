// Finding an object's handler for an event along its parent chain, and the lists that the game
// step walks instead of the room: for each event (type, subtype) the objects that handle it, own or
// inherited, and the pairs of objects that have collision events with each other.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Files/Object/Object_Class.h"

// A type 0 to 14 and a subtype of 0 or more.
inline bool Object_ValidEvent(int type, int subtype) {
    return type >= 0 && type < kEventTypeCount && subtype >= 0;
}
// The same, reporting "Invalid event argument" (fatal) for an invalid event.
bool Object_CheckEvent(int type, int subtype);

// The object's own handler with code, without checking the event.
inline CEvent* Object_OwnEvent(const CObject& object, int type, int subtype) {
    const std::vector<MemPtr<CEvent>>& slots = object.events[type];
    if (static_cast<size_t>(subtype) >= slots.size()) return nullptr;
    CEvent* event = slots[subtype].get();
    return event && event->code ? event : nullptr;
}

// The handler with code that the object or its nearest ancestor holds; owner is the index of the
// object that held it. The chain follows parent indices that name existing objects and stops after
// the object count (a chain that loops ends there). An invalid event is reported and finds nothing.
CEvent* Object_FindOwnOrInherited(const CObject* object, int type, int subtype, int* owner);
// The same, and for a collision with an object that has none along the chain: the handler for a
// collision with that object's nearest ancestor that has one (owner is then the object whose chain
// held it, walked from the start again).
CEvent* Object_FindEventAlongChains(const CObject* object, int type, int subtype, int* owner);
// The common cases first: a valid event the object handles itself, or that an object without a
// parent does not handle (other than a collision, which looks along the other object's chain).
inline CEvent* Object_FindEvent(const CObject* object, int type, int subtype, int* owner) {
    if (object && Object_ValidEvent(type, subtype)) {
        if (CEvent* event = Object_OwnEvent(*object, type, subtype)) {
            *owner = object->index;
            return event;
        }
        if (object->parentIndex < 0 && type != kEventCollision) return nullptr;
    }
    return Object_FindEventAlongChains(object, type, subtype, owner);
}
CEvent* Object_FindEventByIndex(int objectIndex, int type, int subtype, int* owner);

// The objects (ascending index) on which the event resolves; empty for events without a list:
// types 0, 1, 8 and 14 have subtype 0 only, 2 up to 12, 3 up to 16, the key events 5, 9 and 10 up
// to 255 (every key code), 6, 7 and 13 up to 128, and 4, 11 and 12 none.
std::span<const int32_t> Object_EventList(int type, int subtype);
// Rebuilds every list and the collision pairs (game start, and after a parent or event change).
void Object_BuildEventLists();
// The lists of one type for subtypes 0 to highest.
void Object_BuildEventList(int type, int highest);

struct CollisionPair {
    int32_t a;
    int32_t b;
    CObject* objectA;
    CObject* objectB;
    bool enabled;
};
// One per unordered pair {a, b} where a has a collision event with b; empty in spatial mode, where
// every object with a collision event, and every object it collides with, has the collision flag.
const std::vector<CollisionPair>& Object_CollisionPairs();
void Object_BuildCollisionPairs();
// Drops the pairs of an object whose record goes away.
void Object_ForgetCollisionPairs(int objectIndex);
