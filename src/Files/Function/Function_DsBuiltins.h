// What the data-structure builtins share: their signature, the index check of every kind, the
// copy-out of found values, and the builtins that read the same for several kinds (create, destroy,
// clear, copy, size, empty, write, read). Map builtins hold "DsMutex" for their whole run; the other
// kinds run on the main thread without it.
#pragma once


#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

#define DS_BUILTIN(name)                                                                                     \
    void name([[maybe_unused]] ScriptValue& result, CInstance*, CInstance*, [[maybe_unused]] int argc,      \
              [[maybe_unused]] ScriptValue* args)

// The table of each kind, and the rules that differ between kinds.
template <typename T>
struct DsKindRules;
template <>
struct DsKindRules<CDS_Map> {
    static DsSlotTable<CDS_Map>& Table() { return DS_Maps(); }
    static constexpr bool kLocked = true;           // every builtin holds DsMutex
    static constexpr bool kSilentFreeSlot = true;   // destroying a free slot in range says nothing
    static constexpr bool kLegacyFlagIsBool = false;
};
template <>
struct DsKindRules<CDS_List> {
    static DsSlotTable<CDS_List>& Table() { return DS_Lists(); }
    static constexpr bool kLocked = false;
    static constexpr bool kSilentFreeSlot = true;
    static constexpr bool kLegacyFlagIsBool = false;
};
template <>
struct DsKindRules<CDS_Stack> {
    static DsSlotTable<CDS_Stack>& Table() { return DS_Stacks(); }
    static constexpr bool kLocked = false;
    static constexpr bool kSilentFreeSlot = false;
    static constexpr bool kLegacyFlagIsBool = false;
};
template <>
struct DsKindRules<CDS_Queue> {
    static DsSlotTable<CDS_Queue>& Table() { return DS_Queues(); }
    static constexpr bool kLocked = false;
    static constexpr bool kSilentFreeSlot = false;
    static constexpr bool kLegacyFlagIsBool = false;
};
template <>
struct DsKindRules<CDS_Priority> {
    static DsSlotTable<CDS_Priority>& Table() { return DS_Priorities(); }
    static constexpr bool kLocked = false;
    static constexpr bool kSilentFreeSlot = false;
    static constexpr bool kLegacyFlagIsBool = true; // "ds_priority_read" reads its flag as a bool
};
template <>
struct DsKindRules<CDS_Grid> {
    static DsSlotTable<CDS_Grid>& Table() { return DS_Grids(); }
    static constexpr bool kLocked = false;
    static constexpr bool kSilentFreeSlot = false;
    static constexpr bool kLegacyFlagIsBool = false;
};

// Holds DsMutex for the scope when the kind's builtins do.
template <typename T>
class DsKindLock {
public:
    DsKindLock() {
        if constexpr (DsKindRules<T>::kLocked) DsMutex().Lock();
    }
    ~DsKindLock() {
        if constexpr (DsKindRules<T>::kLocked) DsMutex().Unlock();
    }
    DsKindLock(const DsKindLock&) = delete;
    DsKindLock& operator=(const DsKindLock&) = delete;
};

// The container named by argument n, or null with "Data structure with index does not exist.".
template <typename T>
T* Ds_Arg(const ScriptValue* args, int n) {
    return DsKindRules<T>::Table().Valid(GetArgInt32(args, n));
}

// The result becomes a copy of the value, or undefined for none.
void Ds_ResultCopy(ScriptValue& result, const ScriptValue* value);
// As Ds_ResultCopy, with the list and map marks (the kind word's high byte) cleared: no mark leaves
// its holder.
void Ds_ResultUnmarked(ScriptValue& result, const ScriptValue* value);
// The result becomes a string taking the memory-manager text.
void Ds_ResultText(ScriptValue& result, char* text);
// The legacy flag of a read: the third argument, when exactly three are given, as an int32 > 0.
bool Ds_ReadLegacyFlag(int argc, const ScriptValue* args);

// The builtins that read the same for several kinds.
template <typename T>
DS_BUILTIN(F_DsCreate) {
    result = MakeReal(DsKindRules<T>::Table().Add(MemNew<T>()));
}

template <typename T>
DS_BUILTIN(F_DsDestroy) {
    const DsKindLock<T> lock;
    DsSlotTable<T>& table = DsKindRules<T>::Table();
    const int index = GetArgInt32(args, 0);
    if constexpr (DsKindRules<T>::kSilentFreeSlot) {
        if (index < 0 || index >= table.Count()) {
            DS_ReportBadIndex();
            return;
        }
    } else if (!table.Valid(index)) {
        return;
    }
    table.Destroy(index);
}

template <typename T>
DS_BUILTIN(F_DsClear) {
    const DsKindLock<T> lock;
    if (T* container = Ds_Arg<T>(args, 0)) container->Clear();
}

template <typename T>
DS_BUILTIN(F_DsCopy) {
    const DsKindLock<T> lock;
    DsSlotTable<T>& table = DsKindRules<T>::Table();
    T* destination = table.Get(GetArgInt32(args, 0));
    const T* source = table.Get(GetArgInt32(args, 1));
    if (!destination || !source) {
        DS_ReportBadIndex();
        return;
    }
    if constexpr (requires { destination->Assign(source); })
        destination->Assign(source);
    else
        destination->Assign(*source);
}

template <typename T>
DS_BUILTIN(F_DsSize) {
    const DsKindLock<T> lock;
    if (const T* container = Ds_Arg<T>(args, 0)) result = MakeReal(container->Size());
}

template <typename T>
DS_BUILTIN(F_DsEmpty) {
    const DsKindLock<T> lock;
    if (const T* container = Ds_Arg<T>(args, 0)) result = MakeReal(container->Empty() ? 1 : 0);
}

template <typename T>
DS_BUILTIN(F_DsWrite) {
    const DsKindLock<T> lock;
    if (const T* container = Ds_Arg<T>(args, 0)) Ds_ResultText(result, container->WriteToString());
}

template <typename T>
DS_BUILTIN(F_DsRead) {
    const DsKindLock<T> lock;
    T* container = Ds_Arg<T>(args, 0);
    if (!container) return;
    const ArgumentText text(args, 1);
    bool legacy;
    if constexpr (DsKindRules<T>::kLegacyFlagIsBool)
        legacy = argc == 3 && GetArgBool(args, 2);
    else
        legacy = Ds_ReadLegacyFlag(argc, args);
    container->ReadFromString(text.Get(), legacy);
}

// Map builtins (each holds DsMutex for its whole run).
DS_BUILTIN(F_DsMapCreate);
DS_BUILTIN(F_DsMapAdd);
DS_BUILTIN(F_DsMapSet);
DS_BUILTIN(F_DsMapSetPre);
DS_BUILTIN(F_DsMapSetPost);
DS_BUILTIN(F_DsMapAddList);
DS_BUILTIN(F_DsMapAddMap);
DS_BUILTIN(F_DsMapReplace);
DS_BUILTIN(F_DsMapReplaceList);
DS_BUILTIN(F_DsMapReplaceMap);
DS_BUILTIN(F_DsMapDelete);
DS_BUILTIN(F_DsMapExists);
DS_BUILTIN(F_DsMapFindValue);
DS_BUILTIN(F_DsMapFindFirst);
DS_BUILTIN(F_DsMapFindLast);
DS_BUILTIN(F_DsMapFindNext);
DS_BUILTIN(F_DsMapFindPrevious);
inline constexpr auto F_DsMapDestroy = F_DsDestroy<CDS_Map>;
inline constexpr auto F_DsMapClear = F_DsClear<CDS_Map>;

// Stacks and queues.
DS_BUILTIN(F_DsStackPush);
DS_BUILTIN(F_DsStackPop);
DS_BUILTIN(F_DsStackTop);
DS_BUILTIN(F_DsQueueEnqueue);
DS_BUILTIN(F_DsQueueDequeue);
DS_BUILTIN(F_DsQueueHead);
DS_BUILTIN(F_DsQueueTail);

// Lists.
inline constexpr auto F_DsListCreate = F_DsCreate<CDS_List>;
inline constexpr auto F_DsListDestroy = F_DsDestroy<CDS_List>;
DS_BUILTIN(F_DsListAdd);
DS_BUILTIN(F_DsListInsert);
DS_BUILTIN(F_DsListReplace);
DS_BUILTIN(F_DsListDelete);
DS_BUILTIN(F_DsListFindIndex);
DS_BUILTIN(F_DsListFindValue);
DS_BUILTIN(F_DsListMarkAsList);
DS_BUILTIN(F_DsListMarkAsMap);
DS_BUILTIN(F_DsListSort);
DS_BUILTIN(F_DsListShuffle);
DS_BUILTIN(F_DsListSet);
DS_BUILTIN(F_DsListSetPost);
DS_BUILTIN(F_DsListSetPre);

// Priority queues.
DS_BUILTIN(F_DsPriorityAdd);
DS_BUILTIN(F_DsPriorityChangePriority);
DS_BUILTIN(F_DsPriorityFindPriority);
DS_BUILTIN(F_DsPriorityDeleteValue);
DS_BUILTIN(F_DsPriorityDeleteMin);
DS_BUILTIN(F_DsPriorityFindMin);
DS_BUILTIN(F_DsPriorityDeleteMax);
DS_BUILTIN(F_DsPriorityFindMax);

// Grids.
DS_BUILTIN(F_DsGridCreate);
DS_BUILTIN(F_DsGridResize);
DS_BUILTIN(F_DsGridWidth);
DS_BUILTIN(F_DsGridHeight);
DS_BUILTIN(F_DsGridClear);
// The checked accessors: a cell outside the grid prints the bounds line (a get then answers
// undefined).
DS_BUILTIN(F_DsGridSet);
DS_BUILTIN(F_DsGridGet);
// The release-mode accessors: no message, but a bad index or a cell outside the grid still does
// nothing (a get answers undefined).
DS_BUILTIN(F_DsGridSet_Fast);
DS_BUILTIN(F_DsGridGet_Fast);
DS_BUILTIN(F_DsGridSetPre);
DS_BUILTIN(F_DsGridSetPost);
DS_BUILTIN(F_DsGridAdd);
DS_BUILTIN(F_DsGridMultiply);
DS_BUILTIN(F_DsGridSetRegion);
DS_BUILTIN(F_DsGridAddRegion);
DS_BUILTIN(F_DsGridMultiplyRegion);
DS_BUILTIN(F_DsGridSetDisk);
DS_BUILTIN(F_DsGridAddDisk);
DS_BUILTIN(F_DsGridMultiplyDisk);
DS_BUILTIN(F_DsGridSetGridRegion);
DS_BUILTIN(F_DsGridAddGridRegion);
DS_BUILTIN(F_DsGridMultiplyGridRegion);
DS_BUILTIN(F_DsGridGetSum);
DS_BUILTIN(F_DsGridGetMax);
DS_BUILTIN(F_DsGridGetMin);
DS_BUILTIN(F_DsGridGetMean);
DS_BUILTIN(F_DsGridGetDiskSum);
DS_BUILTIN(F_DsGridGetDiskMax);
DS_BUILTIN(F_DsGridGetDiskMin);
DS_BUILTIN(F_DsGridGetDiskMean);
DS_BUILTIN(F_DsGridValueExists);
DS_BUILTIN(F_DsGridValueX);
DS_BUILTIN(F_DsGridValueY);
DS_BUILTIN(F_DsGridValueDiskExists);
DS_BUILTIN(F_DsGridValueDiskX);
DS_BUILTIN(F_DsGridValueDiskY);
DS_BUILTIN(F_DsGridShuffle);
DS_BUILTIN(F_DsGridSort);

// Machine-bound map files.
DS_BUILTIN(F_DsMapSecureSave);
DS_BUILTIN(F_DsMapSecureSaveBuffer);
DS_BUILTIN(F_DsMapSecureLoad);
DS_BUILTIN(F_DsMapSecureLoadBuffer);
