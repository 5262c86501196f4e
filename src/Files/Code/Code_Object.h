// The object base class of everything that holds script variables: the global object, instances,
// script locals, script-object runtime objects and references to scripts and methods. Variables
// live by slot number either in a slot array or, when there is none, in the object's own map from
// slot number to a pooled value cell. Every live object has an id in the object table
// (Code_ObjectTable.h), which is also its bit in the collector's mark bitmap.
#pragma once

#include <cassert>
#include <cstdint>

#include "Files/Code/Code_Value.h"
#include "Files/Function/Function_Builtin.h"
#include "Platform/OpenHashMap.h"

// Slot number -> value cell (hash = slot + 1 with the top bit cleared).
using VarMap = OpenHashMap<int32_t, ScriptValue*>;

// The abstract root: a deleting destructor and the slot lookup.
class CInstanceBase {
public:
    virtual ~CInstanceBase() = default;
    virtual ScriptValue* GetSlotVirtual(int slot) = 0;
};

class TNObjectBase;
class CScript;
class CCode;
class CScriptRef;
// The script-object runtime's property hooks. Each is found along the prototype chain (the first
// object that has one) and called with the object the operation started on. Values handed back
// belong to the caller.
using ObjectGetOwnPropertyHook = void (*)(TNObjectBase* object, ScriptValue* out, const char* name);
using ObjectDeleteHook = void (*)(TNObjectBase* object, ScriptValue* out, const char* name, bool throwFlag);
// 1 done, 0 rejected, 2 rejected and the caller throws.
using ObjectDefineOwnPropertyHook = int (*)(TNObjectBase* object, const char* name,
                                            const ScriptValue& descriptor, bool throwFlag);

class TNObjectBase : public CInstanceBase {
public:
    static constexpr uint32_t kFlagExtensible = 0x1;
    static constexpr uint32_t kFlagUnmarked = 0x2; // cleared whenever the collector marks the object
    static constexpr uint32_t kFlagCaptured = 0x4; // a locals object that a function holds as its scope
    static constexpr uint32_t kFlagCellRoom = 0x8; // the object's block has room for cells past it
    static constexpr int32_t kRoomCells = 3;
    static constexpr size_t kRoomyBlockBytes = 256; // a pool element of the memory manager
    static constexpr int32_t kKindPlain = 0;
    static constexpr int32_t kKindInstance = 1;
    static constexpr int32_t kKindAccessor = 2;
    static constexpr int32_t kKindCallable = 3;
    static constexpr int32_t kInitialMapCapacity = 8;

    // Not registered in the object table (TNObjectBase_Alloc, CScriptRef and CInstance register).
    TNObjectBase(int slotCount, uint32_t defaultKind);
    ~TNObjectBase() override;
    TNObjectBase(const TNObjectBase&) = delete;
    TNObjectBase& operator=(const TNObjectBase&) = delete;

    ScriptValue* GetSlotVirtual(int slot) override { return GetSlot(slot); }
    // The slot's value: the slot-array entry, else the map cell (made with the default kind when
    // missing). A slot past the end of a slot array grows the array. n >= 0.
    ScriptValue* GetSlot(int n) {
        assert(n >= 0);
        if (slots) [[unlikely]] // instances and script objects keep their variables in the map
            return n < slotCapacity ? &slots[n] : GrowSlots(n);
        return FindOrAddMapSlot(n);
    }
    ScriptValue* FindOrAddMapSlot(int n) {
        if (map && !mapOwner) [[likely]]
            if (ScriptValue* const* cell = map->FindValue(n)) [[likely]]
                return *cell;
        return AddMapSlot(n);
    }
    // The map cell of slot n, or null; nothing is created. The writable cell of an object that
    // shares its map is its own (the map is copied first).
    ScriptValue* FindMapSlot(int n);
    const ScriptValue* FindMapSlot(int n) const {
        if (!map) return nullptr;
        const ScriptValue* const* cell = map->FindValue(n);
        return cell ? *cell : nullptr;
    }

    // Releases every slot and map value, frees the slot array, the map and its cells, and a RegExp's
    // compiled pattern and study data.
    void Clear();

    // Named properties: the name's slot is the one it has for this object (Variable_FindSlot).
    bool HasProperty(const char* name) const;
    ScriptValue* FindProperty(const char* name);      // null when the name has no slot
    ScriptValue* FindOrAddProperty(const char* name); // gives the name a slot when it has none
    bool IsExtensible() const { return (objectFlags & kFlagExtensible) != 0; }

    // Property setters: nothing happens unless the object is extensible; the value's flags word
    // becomes attributes (bit 0 enumerable, bit 1 configurable, bit 2 writable).
    void AddReal(const char* name, double value, uint32_t attributes);
    void AddInt(const char* name, int64_t value, uint32_t attributes);
    void AddBool(const char* name, bool value, uint32_t attributes);
    void AddString(const char* name, const char* value, uint32_t attributes);
    void AddPtr(const char* name, void* value, uint32_t attributes);
    void AddObject(const char* name, TNObjectBase* value, uint32_t attributes);
    void AddValue(const char* name, const ScriptValue& value, uint32_t attributes);

    // Gives this object a new map holding a copy of every variable of other's map (nothing when
    // other has none); the variables this object had in its map are released.
    void CopyVariablesFrom(const TNObjectBase& other);
    // Gives an object that has no map one laid out as the pattern's (the same capacity, the same
    // entries in the same places), holding copies of its values: what adding the pattern's
    // variables one by one gives, with the cells made in one block (freed with the map).
    void CloneMapOf(const TNObjectBase& pattern);
    // Gives an object that has no map the pattern's own map to read until its first write, which
    // copies it (CloneMapOf): the object reads as one with a copy. The pattern must have a map of
    // its own; ReleasePattern frees it once no object shares its map.
    void ShareMapOf(TNObjectBase& pattern);
    static void ReleasePattern(TNObjectBase* pattern);
    // Gives an object that has no map a copy of a map's layout (its capacity and its entries in
    // the same places; the layout's values are not read) with cells of one block, unset (the
    // default kind): cell k goes to the entry at index entries[k]. Answers the block; count > 0.
    ScriptValue* TakeMapLayout(const VarMap& layout, const uint8_t* entries, int32_t count);
    // Turns a shared map into the object's own copy; nothing when the map is its own.
    void OwnMap() {
        if (mapOwner) [[unlikely]]
            CopySharedMap();
    }

    // Gives the slot array exactly `capacity` slots: added ones take the default kind, dropped ones
    // are released (slotCount is cut to the new capacity). The object must use a slot array.
    void ResizeSlots(int32_t capacity);

    ScriptValue* slots = nullptr;        // null while the variables live in the map
    TNObjectBase* nextFree = nullptr;    // link of the free list of recycled objects
    TNObjectBase* outerScope = nullptr;  // the next object of a scope chain
    char* creationTrace = nullptr;       // "-vmtrace": back-trace of the creating call
    char* creationScriptTrace = nullptr; // "-vmtrace": the script call stack
    TNObjectBase* prototype = nullptr;   // script-object runtime
    // A RegExp's compiled pattern and its study data (null in other objects), freed through the
    // runtime's regular-expression free.
    void* compiledPattern = nullptr;
    void* patternStudy = nullptr;
    int32_t slotCount;
    uint32_t objectFlags = kFlagExtensible;
    int32_t slotCapacity;
    uint32_t printStamp = 0;
    uint32_t markGeneration;
    int32_t generation = 0; // the global object has 3
    uint32_t creationCollection;

private:
    bool patternReleased = false; // ReleasePattern came while objects still shared the map

public:
    const char* className = nullptr; // "Locals" for a script's locals
    int32_t tableId = -1;            // index in the object table, -1 until registered
    int32_t objectKind = kKindPlain;
    ObjectGetOwnPropertyHook getOwnPropertyHook = nullptr;
    ObjectDeleteHook deleteHook = nullptr;
    ObjectDefineOwnPropertyHook defineOwnPropertyHook = nullptr;
    uint32_t defaultKind; // the kind of a cell or slot made on demand
    // Where the cell block holds the map cell of an Array's element store (KeepElementCell), or -1.
    int32_t elementCellAt = -1;
    VarMap* map = nullptr; // made on first use with capacity 8, in the object (mapStorage)
    // The cells CloneMapOf or TakeMapLayout made in one block, or those taken from the object's
    // cell room (other cells come from the cell pool).
    ScriptValue* cellBlock = nullptr;
    int32_t cellBlockCount = 0;

    // The runtime's Arrays keep the map cell of their element store, a cell of the cell block, so
    // that element access reads it without a map lookup; the cell is forgotten with the map.
    void KeepElementCell(const ScriptValue* cell) {
        assert(cell >= cellBlock && cell < cellBlock + cellBlockCount);
        elementCellAt = static_cast<int32_t>(cell - cellBlock);
    }
    // The kept cell, or null for an object that keeps none.
    const ScriptValue* ElementCell() const { return elementCellAt >= 0 ? cellBlock + elementCellAt : nullptr; }

private:
    int32_t mapSharers = 0; // objects reading this object's map as theirs

public:
    // While set, map is this pattern's, read-only here (ShareMapOf).
    TNObjectBase* mapOwner = nullptr;

    // A plain object in a block of kRoomyBlockBytes with room for kRoomCells cells past its end,
    // which its first cells take (TNObjectBase_Alloc makes its objects so). Not registered.
    static TNObjectBase* NewWithCellRoom(int slotCount, uint32_t defaultKind);

private:
    alignas(VarMap) unsigned char mapStorage[sizeof(VarMap)]; // where the object's own map lives
    ScriptValue* CellRoom();
    ScriptValue* TakeRoomCell();
    void CopySharedMap();
    void StopSharing();
    static void LeavePattern(TNObjectBase* owner); // one sharer fewer; frees a released pattern
    ScriptValue* AddMapSlot(int n);
    template <typename... Args>
    VarMap* MakeMap(Args&&... args);
    ScriptValue* NewCellBlock(int32_t count);
    ScriptValue* GrowSlots(int n);
    ScriptValue* SlotForSetter(const char* name);
    void FreeSlotArray();
    void FreeMap();
    void FreeRegularExpressions();
};

// A function object (script or native) or method reference; object kind 3, registered by its
// constructor. Its "prototype" property is slot 0.
class CScriptRef final : public TNObjectBase {
public:
    // [[HasInstance]]: 0 false, 1 true, 2 the caller throws a TypeError.
    using HasInstanceHook = int (*)(CScriptRef* function, const ScriptValue& value);

    CScriptRef(int slotCount, uint32_t defaultKind);
    ~CScriptRef() override;

    CScript* script = nullptr;         // a script function's script
    TRoutine nativeFunction = nullptr; // a native function, or the builtin a method reference calls
    ScriptValue scope;                 // a script function's closure: the locals it was made in
    ScriptValue boundThis;             // an object when the function is bound to a this
    CCode* code = nullptr;             // the script's code record
    HasInstanceHook hasInstanceHook = nullptr;
    // [[Construct]]: (result, the function as self, other, argument count, arguments).
    TRoutine constructHook = nullptr;
    // The native is a builtin of the runner's registry (reached through cv or as a method
    // reference): it is handed instances only, or null, as self and other (Instance_ForNative).
    bool registryBuiltin = false;
    // A native that reads a primitive this-value itself (VM_PrimitiveThis): no wrapper is made.
    bool primitiveThis = false;
};

// What the object layer asks of the script-object runtime; null entries do nothing.
struct ObjectRuntimeServices {
    void (*freeRegularExpression)(void* compiledPattern, void* patternStudy) = nullptr;
    // Reads the object's "dispose" property and calls it with no arguments when it is callable.
    void (*dispose)(TNObjectBase* object) = nullptr;
    // Reads and writes through an accessor pair (object kind 2) with the receiver as this.
    bool (*accessorGet)(TNObjectBase* accessor, TNObjectBase* receiver, ScriptValue* out) = nullptr;
    void (*accessorSet)(TNObjectBase* accessor, TNObjectBase* receiver, ScriptValue* value) = nullptr;
};
ObjectRuntimeServices& TNObject_Services();

// Object values; the previous payload of the value is not released.
void CreateObjectValue(ScriptValue& value);
void CreateScriptRefValue(ScriptValue& value);
ScriptValue MakeObjectValue(TNObjectBase* object);
TNObjectBase* CreateLocalsObject(int slotCount);
