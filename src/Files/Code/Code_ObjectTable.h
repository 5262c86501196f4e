// The table of every live object: an object's index there is its id (TNObjectBase::tableId) and
// its bit in the collector's mark bitmap. Freed plain objects go onto a free list and are handed
// out again by TNObjectBase_Alloc, most recently freed first. Main thread only.
#pragma once

#include <cstdint>

class TNObjectBase;

struct ObjectTable {
    static constexpr int32_t kInitialCapacity = 128;
    TNObjectBase** items; // a null entry is free
    int32_t capacity;
    int32_t count; // live objects
    int32_t hint;  // where the search for a free entry starts
    // The search's index: a bit per entry, set while it is taken (and past the capacity), and a
    // bit per word of those, set while the word is all taken, so that the first free entry after
    // the hint is found without walking the taken ones.
    uint64_t* taken;
    uint64_t* full;
};
// Made on first use with 128 null entries; the exit action frees the array and zeroes the fields.
ObjectTable& Code_ObjectTable();

// Registers the object: grows the table to capacity * 3 / 2 when it is full, then the first free
// entry at or after the hint (wrapping) takes it. Returns the id.
int ObjectTable_Add(TNObjectBase* object);
// Empties the object's entry (the hint drops to its id when lower) and sets its id to -1; an
// object that is not registered is left alone.
void ObjectTable_Remove(TNObjectBase* object);
// Null outside the table or for a free entry.
TNObjectBase* ObjectTable_Get(int id);
// Unregisters the object and disposes of it: a callable object is deleted; an instance stays with
// its owner (the room deletes it); any other object is cleared and recycled.
void ObjectTable_FreeObject(TNObjectBase* object);

// A registered object, recycled when one is free: slotCount slots of defaultKind; withSlotArray
// gives it a slot array of cleared cells (every kind set to defaultKind unless that is undefined).
TNObjectBase* TNObjectBase_Alloc(int slotCount, uint32_t defaultKind, bool withSlotArray);
// Deletes every recycled object waiting on the free list (end of a run).
void TNObjectBase_FreePool();
int TNObjectBase_FreeCount();
