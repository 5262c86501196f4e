/*
 * Resolves which handler an object has for an event by climbing parent indices, and stores the
 * answers as per-event index lists and collision pairs in one function-local static. A lookup
 * tries the object's own slot, then its ancestors and, for a collision, starts over with each
 * ancestor of the other object. The builders ask that same lookup, so the lists agree with it only
 * until parents, events or records change; after that they have to be built again.
 */
#include "Files/Object/Object_EventLists.h"

#include <array>
#include <set>
#include <utility>

#include "Files/Code/Code_Error.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"

namespace {
// Inclusive, so a type built with it has 129 lists, for subtypes 0 to 128.
constexpr int kListedSubtypes = 128;
constexpr int kHighestKey = 255; // every key code has its keyboard events

struct EventListState {
    // By type, then subtype: the object indices.
    std::array<std::vector<std::vector<int32_t>>, kEventTypeCount> lists;
    // Each pair carries raw record pointers, which do not keep the records alive.
    std::vector<CollisionPair> pairs;
};

EventListState& State() {
    static EventListState state;
    return state;
}

// The next object up the chain: the parent index when it is 0 or more and names an object.
const CObject* ParentOf(const CObject& object) {
    return object.parentIndex >= 0 ? Object_Get(object.parentIndex) : nullptr;
}

// The object's own event, else the nearest ancestor's; a chain that loops is walked once around.
// The common answers (an own event, or no parent) need no walk.
CEvent* WalkChain(const CObject* object, int type, int subtype, int* owner) {
    if (!object) return nullptr;
    int steps = 0;
    do {
        if (CEvent* event = Object_OwnEvent(*object, type, subtype)) {
            *owner = object->index;
            return event;
        }
        if (object->parentIndex < 0) return nullptr;
        // Set once, when the first parent is needed. With 3 objects steps becomes 4, so at most
        // three ancestors are tried after the object itself, and a looping chain ends there.
        if (steps == 0) steps = Object_Count() + 1;
        object = ParentOf(*object);
    } while (object && --steps > 0);
    return nullptr;
}

bool Resolves(const CObject& object, int type, int subtype) {
    int owner;
    return Object_FindEvent(&object, type, subtype, &owner) != nullptr;
}

void BuildSingle(int type) {
    Object_BuildEventList(type, 0);
}
} // namespace

bool Object_CheckEvent(int type, int subtype) {
    if (Object_ValidEvent(type, subtype)) return true;
    ShowRuntimeError("Invalid event argument", true);
    return false;
}

CEvent* Object_FindOwnOrInherited(const CObject* object, int type, int subtype, int* owner) {
    return Object_CheckEvent(type, subtype) ? WalkChain(object, type, subtype, owner) : nullptr;
}

// The object's whole chain is tried before the other object moves up one parent. If object 5
// (parent 4) meets object 7 (parent 6), the order is 5 with 7, 4 with 7, 5 with 6, 4 with 6, so a
// handler inherited for the exact object beats an own handler for its parent.
CEvent* Object_FindEventAlongChains(const CObject* object, int type, int subtype, int* owner) {
    if (CEvent* event = Object_FindOwnOrInherited(object, type, subtype, owner)) return event;
    if (type != kEventCollision || !object) return nullptr;
    const CObject* other = Object_Get(subtype);
    int steps = Object_Count() + 1;
    for (const CObject* ancestor = other ? ParentOf(*other) : nullptr; ancestor && steps-- > 0;
         ancestor = ParentOf(*ancestor))
        if (CEvent* event = WalkChain(object, kEventCollision, ancestor->index, owner)) return event;
    return nullptr;
}

CEvent* Object_FindEventByIndex(int objectIndex, int type, int subtype, int* owner) {
    const CObject* object = Object_Get(objectIndex);
    return object ? Object_FindEvent(object, type, subtype, owner) : nullptr;
}

// The span views the stored list, so it must not be kept across a rebuild of that type.
std::span<const int32_t> Object_EventList(int type, int subtype) {
    if (!Object_ValidEvent(type, subtype)) return {};
    const std::vector<std::vector<int32_t>>& lists = State().lists[type];
    if (static_cast<size_t>(subtype) >= lists.size()) return {};
    return lists[subtype];
}

// The type indexes the array unchecked and must be 0 to 14.
void Object_BuildEventList(int type, int highest) {
    ++Object_HandlerGeneration();
    std::vector<std::vector<int32_t>>& lists = State().lists[type];
    lists.assign(static_cast<size_t>(highest) + 1, {});
    const int count = Object_Count();
    for (int subtype = 0; subtype <= highest; ++subtype)
        for (int i = 0; i < count; ++i)
            if (const CObject* object = Object_Get(i); object && Resolves(*object, type, subtype))
                lists[subtype].push_back(i);
}

void Object_BuildEventLists() {
    BuildSingle(kEventCreate);
    BuildSingle(kEventDestroy);
    Object_BuildEventList(kEventAlarm, 12);
    Object_BuildEventList(kEventStep, 16);
    Object_BuildEventList(kEventKeyboard, kHighestKey);
    for (const int type : {kEventMouse, kEventOther})
        Object_BuildEventList(type, kListedSubtypes);
    BuildSingle(kEventDraw);
    for (const int type : {kEventKeyPress, kEventKeyRelease})
        Object_BuildEventList(type, kHighestKey);
    Object_BuildEventList(kEventGesture, kListedSubtypes);
    BuildSingle(kEventPreCreate);
    // The pairs come from the lookup itself, not from the lists above; collisions have no list.
    Object_BuildCollisionPairs();
}

const std::vector<CollisionPair>& Object_CollisionPairs() {
    return State().pairs;
}

void Object_BuildCollisionPairs() {
    std::vector<CollisionPair>& pairs = State().pairs;
    pairs.clear();
    pairs.shrink_to_fit();
    const int count = Object_Count();
    bool anyWithoutPhysics = false;
    for (int i = 0; i < count; ++i)
        if (const CObject* object = Object_Get(i); object && !object->usesPhysics) anyWithoutPhysics = true;
    // With physics objects alone the option has no effect and pairs are made.
    const bool spatial = anyWithoutPhysics && Option_Game().Has(kOptionCollisionCompatibility);
    // Holds each pair as (lower, higher). If 2 and 5 handle each other, i = 2 stores the pair {2,
    // 5} and i = 5 finds the key taken. If only 5 handles 2, the pair is {5, 2}, so a is the side
    // whose handler was found first.
    std::set<std::pair<int, int>> made;
    for (int i = 0; i < count; ++i) {
        CObject* a = Object_Get(i);
        if (!a) continue;
        for (int j = 0; j < count; ++j) {
            if (!Resolves(*a, kEventCollision, j)) continue;
            CObject* b = Object_Get(j);
            a->flags |= CObject::kFlagCollision;
            // A handler can name an index without a record; the pair is then still stored, with a
            // null objectB.
            if (b) b->flags |= CObject::kFlagCollision;
            // The spatial test comes after the flags are set, since that mode relies on them in
            // place of pairs.
            if (spatial || !made.insert({std::min(i, j), std::max(i, j)}).second) continue;
            pairs.push_back({i, j, a, b, true});
        }
    }
}

void Object_ForgetCollisionPairs(int objectIndex) {
    std::vector<CollisionPair>& pairs = State().pairs;
    std::erase_if(pairs, [objectIndex](const CollisionPair& pair) {
        return pair.a == objectIndex || pair.b == objectIndex;
    });
}
