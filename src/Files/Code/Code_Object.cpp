/*
 * Keeps an object's script variables by slot number, either in a flat slot array or in a hash map
 * that points to value cells. Map cells lie in the room behind the object, in one block made for a
 * copied layout, or in the cell pool, and freeing tells block cells from pooled ones by address. A
 * map can also be borrowed from a pattern object: mapOwner is then set, and the first access that
 * could write gives the object its own copy. The named setters turn a name into a slot, release
 * the old value, then store the new value and its attributes.
 */
#include "Files/Code/Code_Object.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_ArrayStore.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/Code_Settings.h"
#include "Files/Code/Code_VarCells.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/MemoryManager.h"

namespace {
// The script call stack, innermost frame first, one name per line, in a memory-manager block.
char* ScriptTraceText() {
    StringBuilder text;
    for (const ScriptCallFrame* frame = CallStack_Top(); frame; frame = frame->outer) {
        text.AppendText(frame->name);
        text.AppendText("\n");
    }
    // The builder is local, so its text has to be copied before the function returns.
    return StringDuplicate(text.Text());
}

void ReleaseValues(ScriptValue* values, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        FreeValue(values[i]);
}
} // namespace

// A function-local static is constructed on the first call, so the hooks can be filled in whatever
// the order of static initialisation.
ObjectRuntimeServices& TNObject_Services() {
    static ObjectRuntimeServices services;
    return services;
}

TNObjectBase::TNObjectBase(int count, uint32_t kind)
    : slotCount(count), slotCapacity(count), markGeneration(GC_CollectionCount()),
      creationCollection(GC_CollectionCount()), defaultKind(kind) {
    if (!Code_Settings().vmTrace) return;
    creationTrace = MemoryManager_StackTrace();
    creationScriptTrace = ScriptTraceText();
}

TNObjectBase::~TNObjectBase() {
    FreeMap();
    FreeSlotArray();
    prototype = nullptr;
    slotCount = 0;
    FreeRegularExpressions();
    std::free(creationTrace);
    MemFree(creationScriptTrace);
}

// The object's own map, made in place (an object has at most one).
template <typename... Args>
VarMap* TNObjectBase::MakeMap(Args&&... args) {
    assert(!map);
    // The map lives inside the object, so it is ended by an explicit destructor call in FreeMap
    // and not by a delete.
    map = ::new (static_cast<void*>(mapStorage)) VarMap(std::forward<Args>(args)...);
    return map;
}

namespace {
// Rounds the object size up to the alignment of ScriptValue, a power of two. A size of 196 with
// alignment 8 would give (196 + 7) & ~7 = 200.
constexpr size_t kCellRoomOffset = (sizeof(TNObjectBase) + alignof(ScriptValue) - 1) & ~(alignof(ScriptValue) - 1);
static_assert(kCellRoomOffset + TNObjectBase::kRoomCells * sizeof(ScriptValue) <= TNObjectBase::kRoomyBlockBytes,
              "the cell room fits the object's block");
} // namespace

TNObjectBase* TNObjectBase::NewWithCellRoom(int slotCount, uint32_t defaultKind) {
    void* block = MemAllocUnfilledOrDie(kRoomyBlockBytes, __FILE__, __LINE__); // the object is constructed, and each room cell written as it is taken, before any read
    auto* object = ::new (block) TNObjectBase(slotCount, defaultKind);
    // Set after construction, because the member initialiser starts the flags at kFlagExtensible
    // alone. Without this flag CellRoom answers null, as it must for objects with no bytes behind
    // them.
    object->objectFlags |= kFlagCellRoom;
    return object;
}

ScriptValue* TNObjectBase::CellRoom() {
    if (!(objectFlags & kFlagCellRoom)) return nullptr;
    return reinterpret_cast<ScriptValue*>(reinterpret_cast<unsigned char*>(this) + kCellRoomOffset);
}

// The next cell of the room while the map's cells are the room's, or null.
ScriptValue* TNObjectBase::TakeRoomCell() {
    ScriptValue* room = CellRoom();
    // A separately allocated block rules the room out for as long as the map lives. A clone of two
    // variables sits in the room with a count of 2, so the next new variable takes room[2] and the
    // one after it gets null here.
    if (!room || (cellBlock && cellBlock != room) || cellBlockCount >= kRoomCells) return nullptr;
    cellBlock = room;
    return &room[cellBlockCount++];
}

// A block of cells for a new map: the room when it holds them (a new map's object has none of
// its cells yet), else from the memory manager.
ScriptValue* TNObjectBase::NewCellBlock(int32_t count) {
    assert(!cellBlock);
    // The count covers the whole block at once, so the caller must fill every cell before anything
    // can reach FreeMap, which releases that many.
    cellBlockCount = count;
    ScriptValue* room = CellRoom();
    cellBlock = room && count <= kRoomCells
                    ? room
                    : static_cast<ScriptValue*>(MemAllocOrDie(static_cast<size_t>(count) * sizeof(ScriptValue),
                                                              __FILE__, __LINE__, false));
    return cellBlock;
}

ScriptValue* TNObjectBase::FindMapSlot(int n) {
    // The caller may write through the returned pointer, so even a lookup ends sharing. The const
    // overload reads the pattern's cell instead.
    OwnMap();
    if (!map) return nullptr;
    ScriptValue* const* cell = map->FindValue(n);
    return cell ? *cell : nullptr;
}

ScriptValue* TNObjectBase::AddMapSlot(int n) {
    assert(n >= 0);
    if (mapOwner) {
        CopySharedMap();
        // The inline lookup skips shared maps, so a slot the pattern already has also arrives
        // here. After the copy it must be looked up again, or a second cell would be inserted for
        // it.
        if (ScriptValue* cell = FindMapSlot(n)) return cell;
    }
    if (!map) MakeMap(static_cast<uint32_t>(kInitialMapCapacity));
    ScriptValue* cell = TakeRoomCell();
    if (!cell) cell = VarCell_Alloc();
    cell->i64 = 0;
    cell->flags = 0;
    cell->kind = defaultKind;
    map->Insert(n, cell);
    return cell;
}

// A slot past the end of the array (a name added at run time): the array grows to take it.
ScriptValue* TNObjectBase::GrowSlots(int n) {
    // With 4 slots and n = 6 the array becomes 7 long, and slots 4 to 6 take the default kind.
    // Pointers taken into the array earlier may no longer be valid.
    ResizeSlots(n + 1);
    return &slots[n];
}

// Arrays owned by slots that moved follow them; dropped slots are released first.
void TNObjectBase::ResizeSlots(int32_t capacity) {
    assert(capacity >= 0);
    // Must come before the reallocation, after which the dropped slots are no longer part of the
    // block.
    if (capacity < slotCapacity && slots) ReleaseValues(slots + capacity, slotCapacity - capacity);
    // Kept as a number because the old pointer may not be used once the block has been
    // reallocated.
    const uintptr_t oldBase = reinterpret_cast<uintptr_t>(slots);
    // Capacity 0 still asks for one element, so slots stays non-null and the object does not
    // switch to its map.
    const size_t bytes = static_cast<size_t>(capacity > 0 ? capacity : 1) * sizeof(ScriptValue);
    slots = static_cast<ScriptValue*>(MemReallocOrDie(slots, bytes, __FILE__, __LINE__));
    FollowMovedOwners(slots, capacity < slotCapacity ? capacity : slotCapacity, oldBase);
    for (int32_t i = slotCapacity; i < capacity; ++i) {
        slots[i].i64 = 0;
        slots[i].flags = 0;
        slots[i].kind = defaultKind;
    }
    slotCapacity = capacity;
    if (slotCount > capacity) slotCount = capacity;
}

void TNObjectBase::FreeSlotArray() {
    // The constructor sets slotCapacity even for objects without an array, so the pointer decides
    // and not the capacity.
    if (!slots) return;
    ReleaseValues(slots, slotCapacity);
    MemFree(slots);
    slots = nullptr;
}

void TNObjectBase::FreeMap() {
    // A borrowed map and its cells belong to the pattern, so only the share is given up and no
    // value is released.
    if (mapOwner) {
        StopSharing();
        return;
    }
    if (!map) return;
    // The block's cells are released in place; the map is walked for the pooled ones only when
    // it holds any.
    for (int32_t i = 0; i < cellBlockCount; ++i)
        FreeValue(cellBlock[i]);
    // With 5 variables, 3 of them in the block, the walk finds the other 2. With 3 and 3 there is
    // nothing left to find.
    if (map->Count() > cellBlockCount) {
        int index = 0;
        while (ScriptValue** cell = map->Next(index, nullptr)) {
            // Block cells were released by the loop above, and releasing them again would free
            // their values twice.
            if (*cell >= cellBlock && *cell < cellBlock + cellBlockCount) continue;
            FreeValue(**cell);
            VarCell_Free(*cell);
        }
    }
    map->~VarMap();
    map = nullptr;
    // The room is part of the object's own memory and must not be handed back separately.
    if (cellBlock != CellRoom()) MemFree(cellBlock);
    cellBlock = nullptr;
    cellBlockCount = 0;
    elementCellAt = -1;
}

void TNObjectBase::FreeRegularExpressions() {
    // One pointer is enough to cause the call, so the hook may receive null for the other.
    if ((compiledPattern || patternStudy) && TNObject_Services().freeRegularExpression)
        TNObject_Services().freeRegularExpression(compiledPattern, patternStudy);
    compiledPattern = nullptr;
    patternStudy = nullptr;
}

// Leaves the object usable: with slots null, the next GetSlot starts a new map. Prototype, class
// name and flags are not touched.
void TNObjectBase::Clear() {
    FreeSlotArray();
    slotCount = 0;
    slotCapacity = 0;
    FreeMap();
    FreeRegularExpressions();
}

bool TNObjectBase::HasProperty(const char* name) const {
    if (!map) return false;
    const int slot = Variable_FindSlot(this, name);
    if (slot < 0) return false;
    // The method is const, so this picks the const overload and a shared map stays shared.
    const ScriptValue* cell = FindMapSlot(slot);
    return cell && cell->Kind() != VALUE_UNSET;
}

ScriptValue* TNObjectBase::FindProperty(const char* name) {
    const int slot = Variable_FindSlot(this, name);
    // GetSlot makes a missing cell, so a non-null answer means only that the name has a slot.
    // HasProperty is the test for a value being there.
    return slot < 0 ? nullptr : GetSlot(slot);
}

ScriptValue* TNObjectBase::FindOrAddProperty(const char* name) {
    const int slot = Variable_FindOrAddSlot(this, name);
    return slot < 0 ? nullptr : GetSlot(slot);
}

// The released slot of a property setter, or null when the object takes no new values.
ScriptValue* TNObjectBase::SlotForSetter(const char* name) {
    if (!IsExtensible()) return nullptr;
    ScriptValue* slot = FindOrAddProperty(name);
    // The old value is gone from here on, so the caller must overwrite the slot at once.
    if (slot) FreeValue(*slot);
    return slot;
}

void TNObjectBase::AddReal(const char* name, double value, uint32_t attributes) {
    if (ScriptValue* slot = SlotForSetter(name)) {
        *slot = MakeReal(value);
        // Comes after the assignment, which replaces the whole value, flags word included. The
        // other setters keep the same order.
        slot->flags = attributes;
    }
}

void TNObjectBase::AddInt(const char* name, int64_t value, uint32_t attributes) {
    // Stored as a double, which is exact up to 2^53 in magnitude; 9007199254740993 becomes
    // 9007199254740992.
    AddReal(name, static_cast<double>(value), attributes);
}

void TNObjectBase::AddBool(const char* name, bool value, uint32_t attributes) {
    if (ScriptValue* slot = SlotForSetter(name)) {
        *slot = MakeBool(value);
        slot->flags = attributes;
    }
}

void TNObjectBase::AddString(const char* name, const char* value, uint32_t attributes) {
    if (ScriptValue* slot = SlotForSetter(name)) {
        *slot = MakeString(value);
        slot->flags = attributes;
    }
}

void TNObjectBase::AddPtr(const char* name, void* value, uint32_t attributes) {
    if (ScriptValue* slot = SlotForSetter(name)) {
        *slot = MakeKind(VALUE_PTR);
        slot->ptr = value;
        slot->flags = attributes;
    }
}

void TNObjectBase::AddObject(const char* name, TNObjectBase* value, uint32_t attributes) {
    if (ScriptValue* slot = SlotForSetter(name)) {
        *slot = MakeObjectValue(value);
        slot->flags = attributes;
    }
}

void TNObjectBase::AddValue(const char* name, const ScriptValue& value, uint32_t attributes) {
    GCRootScope root(this);
    const ScriptValue retained = RetainValue(value); // value may live in the slot released below
    if (ScriptValue* slot = SlotForSetter(name)) {
        PlaceRetained(*slot, retained);
        slot->flags = attributes;
    } else {
        // No slot took the value, so what RetainValue acquired is given back, through a copy that
        // is not const.
        ScriptValue dropped = retained;
        FreeValue(dropped);
    }
}

void TNObjectBase::CopyVariablesFrom(const TNObjectBase& other) {
    // The self test must precede FreeMap, which would otherwise destroy the variables about to be
    // copied.
    if (!other.map || &other == this) return;
    FreeMap();
    MakeMap(static_cast<uint32_t>(kInitialMapCapacity));
    int index = 0;
    int32_t slot = 0;
    while (ScriptValue** source = other.map->Next(index, &slot)) {
        // These cells come from the pool and cellBlockCount stays 0, so FreeMap finds them by
        // walking the map.
        ScriptValue* cell = VarCell_Alloc();
        CopyValue(*cell, **source);
        map->Insert(slot, cell);
    }
}

void TNObjectBase::CloneMapOf(const TNObjectBase& pattern) {
    assert(!map);
    if (!pattern.map) return;
    MakeMap(VarMap::CopyOf{*pattern.map});
    if (pattern.map->Count() == 0) return;
    ScriptValue* own = NewCellBlock(pattern.map->Count());
    // Until the loop ends, entries not yet visited still point at the pattern's cells, so this map
    // must not be freed meanwhile. Occupied indexes 1, 4 and 6 get cells 0, 1 and 2 of the block.
    for (uint32_t i = 0; i < map->Capacity(); ++i) {
        if (!map->OccupiedAt(i)) continue;
        ScriptValue*& cell = map->ValueAtIndex(i); // still the pattern's cell
        CopyValue(*own, *cell);
        cell = own++;
    }
}

ScriptValue* TNObjectBase::TakeMapLayout(const VarMap& layout, const uint8_t* entries, int32_t count) {
    assert(!map && count > 0);
    MakeMap(VarMap::CopyOf{layout});
    ScriptValue* cells = NewCellBlock(count);
    for (int32_t k = 0; k < count; ++k) {
        cells[k].i64 = 0;
        cells[k].flags = 0;
        cells[k].kind = defaultKind;
        // Entries {5, 2} put cells[0] at table index 5 and cells[1] at index 2. The list must name
        // every occupied entry once, since an omitted one would keep the layout's pointer.
        map->ValueAtIndex(entries[k]) = &cells[k];
    }
    return cells;
}

void TNObjectBase::ShareMapOf(TNObjectBase& pattern) {
    // A sharer cannot serve as a pattern, so mapOwner always leads straight to the object that
    // owns the map and counts its sharers.
    assert(!map && !pattern.mapOwner && !pattern.patternReleased);
    if (!pattern.map) return;
    map = pattern.map;
    mapOwner = &pattern;
    ++pattern.mapSharers;
}

void TNObjectBase::ReleasePattern(TNObjectBase* pattern) {
    if (!pattern) return;
    if (pattern->mapSharers > 0)
        pattern->patternReleased = true; // the last sharer to stop frees it
    else
        MemDelete(pattern);
}

void TNObjectBase::LeavePattern(TNObjectBase* owner) {
    // With two sharers and the pattern already released, the first to leave brings the count to 1
    // and the second to 0, which deletes the pattern.
    if (--owner->mapSharers == 0 && owner->patternReleased) MemDelete(owner);
}

void TNObjectBase::StopSharing() {
    TNObjectBase* owner = mapOwner;
    // Both pointers are cleared first, because LeavePattern may delete the owner and the map
    // inside it.
    map = nullptr;
    mapOwner = nullptr;
    LeavePattern(owner);
}

void TNObjectBase::CopySharedMap() {
    TNObjectBase* owner = mapOwner;
    // CloneMapOf asserts that the object has no map, so the borrowed pointer is dropped first.
    // LeavePattern comes last because the clone still reads the owner's cells.
    map = nullptr;
    mapOwner = nullptr;
    CloneMapOf(*owner);
    LeavePattern(owner);
}

CScriptRef::CScriptRef(int count, uint32_t kind)
    : TNObjectBase(count, kind), scope(MakeKind(VALUE_UNSET)), boundThis(MakeKind(VALUE_UNSET)) {
    objectKind = kKindCallable;
    ObjectTable_Add(this);
}

CScriptRef::~CScriptRef() {
    FreeValue(scope);
    FreeValue(boundThis);
    // Does nothing when ObjectTable_FreeObject has already taken the object out, since its tableId
    // is then -1.
    ObjectTable_Remove(this);
}

ScriptValue MakeObjectValue(TNObjectBase* object) {
    ScriptValue value = MakeKind(VALUE_OBJECT);
    value.obj = object;
    return value;
}

void CreateObjectValue(ScriptValue& value) {
    value = MakeObjectValue(TNObjectBase_Alloc(Variable_InstanceVariableCount(), VALUE_UNSET, false));
}

void CreateScriptRefValue(ScriptValue& value) {
    // Made with MemNew and not from the free list, which holds only recycled objects of the base
    // type; the constructor registers it.
    value = MakeObjectValue(MemNew<CScriptRef>(Variable_InstanceVariableCount(), VALUE_UNSET));
}

TNObjectBase* CreateLocalsObject(int count) {
    // No slot array is made, so the count is only recorded. The first three locals written take
    // the cells of the object's room, later ones come from the pool.
    TNObjectBase* locals = TNObjectBase_Alloc(count, VALUE_UNSET, false);
    locals->className = "Locals";
    locals->outerScope = nullptr;
    return locals;
}
