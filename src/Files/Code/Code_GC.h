// The garbage collector of the script-object runtime's objects: a mark over the object table from
// the roots, then a sweep of every entry the mark did not reach. Off (every operation returns at
// once) unless the general-information flag 0x8000 is set. Main thread only.
//
// Roots: the global object, the scope chain, every instance (instances belong to their rooms, not
// to the collector, so whatever they hold lives), the instances that run layer and camera scripts,
// the objects on the root stack, the locals of the interpreter's running calls, and the values of
// every data-structure container (marked under "DsMutex"). The mark follows prototypes, variable
// slots and map cells, the values of callable objects, and the elements of arrays, nested too.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "Files/Code/Code_Value.h"
#include "Platform/OpenHashMap.h"

class TNObjectBase;

// One collection's mark: the bitmap over the object table and the objects still to follow.
class GCMarker {
public:
    GCMarker(uint32_t collection, int32_t capacity);
    ~GCMarker();
    GCMarker(const GCMarker&) = delete;
    GCMarker& operator=(const GCMarker&) = delete;

    void MarkObject(TNObjectBase* object);
    // The object of an object or accessor value, and every element of an array.
    void MarkValue(const ScriptValue& value);
    // Follows everything marked so far to the end.
    void Drain();
    bool IsMarked(int32_t id) const;
    uint32_t* Bitmap() const { return bitmap_; }
    int32_t Capacity() const { return capacity_; }

private:
    void Follow(TNObjectBase* object);
    void FollowArray(const RefArray* array);

    uint32_t collection_;
    int32_t capacity_;
    uint32_t* bitmap_;
    std::vector<TNObjectBase*> objects_;
    std::vector<const RefArray*> arrays_;
    std::unordered_set<const RefArray*> seenArrays_;
};

// Marks a value's object: containers call it for the values they hold.
void GC_MarkValue(const ScriptValue& value, GCMarker& marker);

// False when the collector is off. With a target: true when the target is unreachable (nothing is
// swept). Without one: a collection that frees every unreachable object; false.
bool GarbageCollect(TNObjectBase* target = nullptr);
// A collection without a target, for the game step and the end of the game.
void GC_Collect();

// Shutdown with the collector on: every object still in the table is freed (without dispose
// calls) and the global object, the scope chain and the runtime's pointers are forgotten; then the
// generation records are reset.
void GC_FreeAllObjects();
void GC_FreeAllPools();

// The four generation records (nothing reads them; every collection covers the whole table).
struct GCGeneration {
    OpenHashMap<int32_t, TNObjectBase*>* objects = nullptr; // capacity 16
    int32_t generation = 0;
    int32_t count = 0;
    int32_t limit = 0;
};
inline constexpr int kGCGenerations = 4;
GCGeneration* GC_Generations();
// The chunk dispatch numbers the records 0 to 3, just before the global object is made.
void GC_NumberGenerations();

// What the subsystems that own roots plug in; null entries add nothing.
struct GCServices {
    TNObjectBase* (*layerScriptInstance)() = nullptr;
    TNObjectBase* (*cameraScriptInstance)() = nullptr;
    // Marks the objects the script-object runtime refers to (its prototypes and shared objects).
    void (*markRuntimeObjects)(GCMarker& marker) = nullptr;
    // Called by GC_FreeAllObjects to forget the runtime's own pointers to objects.
    void (*forgetRuntimeObjects)() = nullptr;
};
GCServices& GC_Services();
