// The object record: the template that instances are made from (sprite, mask, depth, parent,
// flags, physics settings), its table of event handlers (one array per event type, indexed by
// subtype) and the two lists of its live instances.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Object/Object_Event.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_InstanceList.h"
#include "Files/Runner/Runner_Text.h"
#include "Platform/List.h"

class CInstance;

struct ObjectShapePoint {
    float x;
    float y;
};

class CObject {
public:
    static constexpr uint32_t kFlagSolid = 0x1;
    static constexpr uint32_t kFlagVisible = 0x2;
    static constexpr uint32_t kFlagPersistent = 0x4;
    static constexpr uint32_t kFlagCollision = 0x8;
    static constexpr uint32_t kFlagSpatialIndex = 0x10;
    static constexpr uint32_t kDefaultFlags = kFlagVisible | kFlagSpatialIndex;

    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // Null when it has none.
    const char* GetName() const { return name.get(); }
    // An empty text leaves no name.
    void SetName(const char* text) { name = text && *text ? Text_Copy(text) : MemText(); }
    // Takes the text itself (a memory-manager block).
    void SetNameOwned(char* text) { name.reset(text); }
    // The defaults: sprite, parent and mask -1, no name, flags 18, depth 0, no parent record, no
    // events, both instance lists empty.
    void Clear();

    // The own handler of the event when it has a code record, else null. A type outside 0 to 14 or a
    // negative subtype reports "Invalid event argument" (fatal) and finds nothing.
    CEvent* GetEvent(int type, int subtype) const;
    // The handler along the parent chain, with the collision rule of the event lookup.
    CEvent* FindEvent(int type, int subtype) const;
    // True when this object or an ancestor has a handler with code for the event.
    bool HasEvent(int type, int subtype) const;
    // The handler in the slot, made (without code) when the slot is empty; the type's array grows
    // to hold the subtype. Type 0 to 14, subtype 0 or more.
    CEvent& MakeEvent(int type, int subtype);
    // The highest subtype + 1 that the type's array holds.
    int EventSlots(int type) const { return static_cast<int>(events[type].size()); }
    void ClearEvents();

    // Appends to the own list, then to the with-descendants list of this object and of every
    // ancestor (through the parent records).
    void AddInstance(CInstance* instance);
    // Leaves the own list and the with-descendants lists up the parent chain.
    void RemoveInstance(CInstance* instance);
    // Empties both lists; the instances stay.
    void ClearInstanceLists();
    // True when the index is among this object's parents (by parent index).
    bool HasAncestor(int index) const;

    uint32_t flags = kDefaultFlags;
    int32_t spriteIndex = -1;
    int32_t depth = 0;
    int32_t parentIndex = -1; // any negative value: none
    int32_t maskIndex = -1;   // -1: the sprite is used
    MemText name;
    int32_t index = 0;
    bool usesPhysics = false;
    bool physicsSensor = false;
    int32_t physicsShape = 0;
    int32_t physicsGroup = 0;
    float physicsDensity = 0;
    float physicsRestitution = 0;
    float physicsLinearDamping = 0;
    float physicsAngularDamping = 0;
    float physicsFriction = 0;
    bool physicsAwake = false;
    bool physicsKinematic = false;
    std::vector<ObjectShapePoint> physicsShapePoints;
    CObject* parent = nullptr; // set by Object_LinkParents
    std::vector<MemPtr<CEvent>> events[kEventTypeCount];
    ObjectInstanceList instances;              // own instances, in order of entry
    SLinkedList<CInstance> instancesRecursive; // of this object and of every descendant

private:
    template <typename Visit>
    void ForSelfAndAncestors(Visit&& visit);
};
