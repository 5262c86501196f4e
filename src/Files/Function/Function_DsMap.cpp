// The map builtins. Maps are also made and filled on other threads, so each builtin holds DsMutex
// for its whole run; values handed back never carry a mark.
#include <type_traits>

#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_DsBuiltins.h"

namespace {
using MapLock = DsKindLock<CDS_Map>;

// A nested container's value for the add variants: a plain real (kind word exactly 0) naming a
// live container of the kind.
template <typename T>
bool NamesContainer(const ScriptValue& value) {
    return value.kind == VALUE_REAL && DsKindRules<T>::Table().Get(Ds_MarkedIndex(value.real));
}

// "ds_map_add_list" and "ds_map_add_map": the value is stored with the mark when the key is new.
template <typename T>
void AddNested(ScriptValue& result, const ScriptValue* args, uint32_t mark, const char* message) {
    const MapLock lock;
    result = MakeReal(0);
    CDS_Map* map = Ds_Arg<CDS_Map>(args, 0);
    if (!map) return;
    if (!NamesContainer<T>(args[2])) {
        ShowRuntimeError(message, false);
        return;
    }
    ScriptValue marked = args[2];
    marked.kind = mark;
    result = MakeReal(map->Add(args[1], marked) ? 1 : 0);
}

// "ds_map_replace_list" and "ds_map_replace_map": the value, read as an int32, must name a live
// container; the stored copy keeps the low 28 bits of its kind word and carries only the one mark.
template <typename T>
void ReplaceNested(ScriptValue& result, const ScriptValue* args, uint32_t mark, const char* message) {
    const MapLock lock;
    result = MakeReal(0);
    const int mapIndex = GetArgInt32(args, 0);
    CDS_Map* map = DS_Maps().Valid(mapIndex);
    if (!map) return;
    const int nested = GetArgInt32(args, 2);
    if constexpr (std::is_same_v<T, CDS_Map>) {
        if (nested == mapIndex) {
            ShowRuntimeError("Unable to use same map for replace", false);
            return;
        }
    }
    if (!DsKindRules<T>::Table().Get(nested)) {
        ShowRuntimeError(message, false);
        return;
    }
    ScriptValue marked = args[2];
    marked.kind = (marked.kind & 0x0FFFFFFF) | mark;
    result = MakeReal(map->Replace(args[1], marked) ? 1 : 0);
}

// The find builtins that answer a key of the walking order.
template <typename Find>
void FindKey(ScriptValue& result, const ScriptValue* args, Find find) {
    const MapLock lock;
    if (const CDS_Map* map = Ds_Arg<CDS_Map>(args, 0)) Ds_ResultUnmarked(result, find(*map));
}
} // namespace

DS_BUILTIN(F_DsMapCreate) {
    const MapLock lock;
    result = MakeReal(DS_StoreNewMap(argc == 1 ? MemNew<CDS_Map>(GetArgInt32(args, 0)) : MemNew<CDS_Map>()));
}

DS_BUILTIN(F_DsMapAdd) {
    const MapLock lock;
    result = MakeReal(0);
    if (CDS_Map* map = Ds_Arg<CDS_Map>(args, 0)) result = MakeReal(map->Add(args[1], args[2]) ? 1 : 0);
}

DS_BUILTIN(F_DsMapSet) {
    const MapLock lock;
    if (CDS_Map* map = Ds_Arg<CDS_Map>(args, 0)) map->Set(args[1], args[2], nullptr);
}

DS_BUILTIN(F_DsMapSetPre) {
    const MapLock lock;
    AssignValue(result, args[2]); // before the index is checked: the value is the result either way
    if (CDS_Map* map = Ds_Arg<CDS_Map>(args, 0)) map->Set(args[1], args[2], nullptr);
}

DS_BUILTIN(F_DsMapSetPost) {
    const MapLock lock;
    CDS_Map* map = Ds_Arg<CDS_Map>(args, 0);
    if (!map) return;
    map->Set(args[1], args[2], &result);
    result.kind &= kValueKindMask;
}

DS_BUILTIN(F_DsMapAddList) {
    AddNested<CDS_List>(result, args, kValueMarkList, "Invalid list index for value");
}

DS_BUILTIN(F_DsMapAddMap) {
    AddNested<CDS_Map>(result, args, kValueMarkMap, "Invalid map index for value");
}

DS_BUILTIN(F_DsMapReplace) {
    const MapLock lock;
    result = MakeReal(0);
    if (CDS_Map* map = Ds_Arg<CDS_Map>(args, 0)) result = MakeReal(map->Replace(args[1], args[2]) ? 1 : 0);
}

DS_BUILTIN(F_DsMapReplaceList) {
    ReplaceNested<CDS_List>(result, args, kValueMarkList, "Invalid list index for value");
}

DS_BUILTIN(F_DsMapReplaceMap) {
    ReplaceNested<CDS_Map>(result, args, kValueMarkMap, "Invalid map index for value");
}

DS_BUILTIN(F_DsMapDelete) {
    const MapLock lock;
    if (CDS_Map* map = Ds_Arg<CDS_Map>(args, 0)) map->Delete(args[1]);
}

DS_BUILTIN(F_DsMapExists) {
    const MapLock lock;
    if (const CDS_Map* map = Ds_Arg<CDS_Map>(args, 0)) result = MakeReal(map->Exists(args[1]) ? 1 : 0);
}

DS_BUILTIN(F_DsMapFindValue) {
    const MapLock lock;
    const CDS_Map* map = Ds_Arg<CDS_Map>(args, 0);
    if (!map) return;
    const DsMapEntry* entry = map->Find(args[1]);
    Ds_ResultUnmarked(result, entry ? &entry->value : nullptr);
}

DS_BUILTIN(F_DsMapFindFirst) {
    FindKey(result, args, [](const CDS_Map& map) { return map.FindFirst(); });
}

DS_BUILTIN(F_DsMapFindLast) {
    FindKey(result, args, [](const CDS_Map& map) { return map.FindLast(); });
}

DS_BUILTIN(F_DsMapFindNext) {
    FindKey(result, args, [args](const CDS_Map& map) { return map.FindNext(args[1]); });
}

DS_BUILTIN(F_DsMapFindPrevious) {
    FindKey(result, args, [args](const CDS_Map& map) { return map.FindPrevious(args[1]); });
}
