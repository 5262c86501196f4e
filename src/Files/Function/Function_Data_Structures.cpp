// The registration of the data-structure group. The order is fixed: a builtin's function id is its
// place in the registry.
#include "Files/Function/Function_Data_Structures.h"

#include <cstring>

#include "Files/Function/Function_DsBuiltins.h"

namespace {
// New rows belong at the end, because a row put in earlier shifts the id of each one after it. A
// count of -1 marks the builtins that take a varying number of values, such as ds_list_add. The
// template argument picks the container type and has to fit the name: nothing in the table itself
// would stop ds_queue_size from being given CDS_Stack.
constexpr BuiltinRow kRows[] = {
    {"ds_set_precision", F_DsSetPrecision, 1, true},
    {"ds_exists", F_DsExists, 2, true},

    {"ds_map_create", F_DsMapCreate, 0, true},
    {"ds_map_destroy", F_DsMapDestroy, 1, true},
    {"ds_map_clear", F_DsMapClear, 1, true},
    {"ds_map_copy", F_DsCopy<CDS_Map>, 2, true},
    {"ds_map_size", F_DsSize<CDS_Map>, 1, true},
    {"ds_map_empty", F_DsEmpty<CDS_Map>, 1, true},
    {"ds_map_add", F_DsMapAdd, 3, true},
    {"ds_map_set", F_DsMapSet, 3, true},
    {"ds_map_set_pre", F_DsMapSetPre, 3, true},
    {"ds_map_set_post", F_DsMapSetPost, 3, true},
    {"ds_map_add_list", F_DsMapAddList, 3, true},
    {"ds_map_add_map", F_DsMapAddMap, 3, true},
    {"ds_map_replace", F_DsMapReplace, 3, true},
    {"ds_map_replace_list", F_DsMapReplaceList, 3, true},
    {"ds_map_replace_map", F_DsMapReplaceMap, 3, true},
    {"ds_map_delete", F_DsMapDelete, 2, true},
    {"ds_map_exists", F_DsMapExists, 2, true},
    {"ds_map_find_value", F_DsMapFindValue, 2, true},
    {"ds_map_find_first", F_DsMapFindFirst, 1, true},
    {"ds_map_find_last", F_DsMapFindLast, 1, true},
    {"ds_map_find_next", F_DsMapFindNext, 2, true},
    {"ds_map_find_previous", F_DsMapFindPrevious, 2, true},
    {"ds_map_write", F_DsWrite<CDS_Map>, 1, true},
    {"ds_map_read", F_DsRead<CDS_Map>, 2, true},

    {"ds_stack_create", F_DsCreate<CDS_Stack>, 0, true},
    {"ds_stack_destroy", F_DsDestroy<CDS_Stack>, 1, true},
    {"ds_stack_clear", F_DsClear<CDS_Stack>, 1, true},
    {"ds_stack_copy", F_DsCopy<CDS_Stack>, 2, true},
    {"ds_stack_size", F_DsSize<CDS_Stack>, 1, true},
    {"ds_stack_empty", F_DsEmpty<CDS_Stack>, 1, true},
    {"ds_stack_push", F_DsStackPush, -1, true},
    {"ds_stack_pop", F_DsStackPop, 1, true},
    {"ds_stack_top", F_DsStackTop, 1, true},
    {"ds_stack_write", F_DsWrite<CDS_Stack>, 1, true},
    {"ds_stack_read", F_DsRead<CDS_Stack>, 2, true},

    {"ds_queue_create", F_DsCreate<CDS_Queue>, 0, true},
    {"ds_queue_destroy", F_DsDestroy<CDS_Queue>, 1, true},
    {"ds_queue_clear", F_DsClear<CDS_Queue>, 1, true},
    {"ds_queue_copy", F_DsCopy<CDS_Queue>, 2, true},
    {"ds_queue_size", F_DsSize<CDS_Queue>, 1, true},
    {"ds_queue_empty", F_DsEmpty<CDS_Queue>, 1, true},
    {"ds_queue_enqueue", F_DsQueueEnqueue, -1, true},
    {"ds_queue_dequeue", F_DsQueueDequeue, 1, true},
    {"ds_queue_head", F_DsQueueHead, 1, true},
    {"ds_queue_tail", F_DsQueueTail, 1, true},
    {"ds_queue_write", F_DsWrite<CDS_Queue>, 1, true},
    {"ds_queue_read", F_DsRead<CDS_Queue>, 2, true},

    {"ds_list_create", F_DsListCreate, 0, true},
    {"ds_list_destroy", F_DsListDestroy, 1, true},
    {"ds_list_clear", F_DsClear<CDS_List>, 1, true},
    {"ds_list_copy", F_DsCopy<CDS_List>, 2, true},
    {"ds_list_size", F_DsSize<CDS_List>, 1, true},
    {"ds_list_empty", F_DsEmpty<CDS_List>, 1, true},
    {"ds_list_add", F_DsListAdd, -1, true},
    {"ds_list_insert", F_DsListInsert, 3, true},
    {"ds_list_replace", F_DsListReplace, 3, true},
    {"ds_list_delete", F_DsListDelete, 2, true},
    {"ds_list_find_index", F_DsListFindIndex, 2, true},
    {"ds_list_find_value", F_DsListFindValue, 2, true},
    {"ds_list_mark_as_list", F_DsListMarkAsList, 2, true},
    {"ds_list_mark_as_map", F_DsListMarkAsMap, 2, true},
    {"ds_list_sort", F_DsListSort, 2, true},
    {"ds_list_shuffle", F_DsListShuffle, 1, true},
    {"ds_list_write", F_DsWrite<CDS_List>, 1, true},
    {"ds_list_read", F_DsRead<CDS_List>, 2, true},
    {"ds_list_set", F_DsListSet, 3, true},
    {"ds_list_set_post", F_DsListSetPost, 3, true},
    {"ds_list_set_pre", F_DsListSetPre, 3, true},

    {"ds_priority_create", F_DsCreate<CDS_Priority>, 0, true},
    {"ds_priority_destroy", F_DsDestroy<CDS_Priority>, 1, true},
    {"ds_priority_clear", F_DsClear<CDS_Priority>, 1, true},
    {"ds_priority_copy", F_DsCopy<CDS_Priority>, 2, true},
    {"ds_priority_size", F_DsSize<CDS_Priority>, 1, true},
    {"ds_priority_empty", F_DsEmpty<CDS_Priority>, 1, true},
    {"ds_priority_add", F_DsPriorityAdd, 3, true},
    {"ds_priority_change_priority", F_DsPriorityChangePriority, 3, true},
    {"ds_priority_find_priority", F_DsPriorityFindPriority, 2, true},
    {"ds_priority_delete_value", F_DsPriorityDeleteValue, 2, true},
    {"ds_priority_delete_min", F_DsPriorityDeleteMin, 1, true},
    {"ds_priority_find_min", F_DsPriorityFindMin, 1, true},
    {"ds_priority_delete_max", F_DsPriorityDeleteMax, 1, true},
    {"ds_priority_find_max", F_DsPriorityFindMax, 1, true},
    {"ds_priority_write", F_DsWrite<CDS_Priority>, 1, true},
    {"ds_priority_read", F_DsRead<CDS_Priority>, 2, true},

    {"ds_grid_create", F_DsGridCreate, 2, true},
    {"ds_grid_destroy", F_DsDestroy<CDS_Grid>, 1, true},
    {"ds_grid_copy", F_DsCopy<CDS_Grid>, 2, true},
    {"ds_grid_resize", F_DsGridResize, 3, true},
    {"ds_grid_width", F_DsGridWidth, 1, true},
    {"ds_grid_height", F_DsGridHeight, 1, true},
    {"ds_grid_clear", F_DsGridClear, 2, true},
    {"ds_grid_set", F_DsGridSet, 4, true},
    {"ds_grid_set_pre", F_DsGridSetPre, 4, true},
    {"ds_grid_set_post", F_DsGridSetPost, 4, true},
    {"ds_grid_get", F_DsGridGet, 3, true},
    {"ds_grid_add", F_DsGridAdd, 4, true},
    {"ds_grid_multiply", F_DsGridMultiply, 4, true},
    {"ds_grid_set_region", F_DsGridSetRegion, 6, true},
    {"ds_grid_add_region", F_DsGridAddRegion, 6, true},
    {"ds_grid_multiply_region", F_DsGridMultiplyRegion, 6, true},
    {"ds_grid_set_disk", F_DsGridSetDisk, 5, true},
    {"ds_grid_add_disk", F_DsGridAddDisk, 5, true},
    {"ds_grid_multiply_disk", F_DsGridMultiplyDisk, 5, true},
    {"ds_grid_set_grid_region", F_DsGridSetGridRegion, 8, true},
    {"ds_grid_add_grid_region", F_DsGridAddGridRegion, 8, true},
    {"ds_grid_multiply_grid_region", F_DsGridMultiplyGridRegion, 8, true},
    {"ds_grid_get_sum", F_DsGridGetSum, 5, true},
    {"ds_grid_get_max", F_DsGridGetMax, 5, true},
    {"ds_grid_get_min", F_DsGridGetMin, 5, true},
    {"ds_grid_get_mean", F_DsGridGetMean, 5, true},
    {"ds_grid_get_disk_sum", F_DsGridGetDiskSum, 4, true},
    {"ds_grid_get_disk_max", F_DsGridGetDiskMax, 4, true},
    {"ds_grid_get_disk_min", F_DsGridGetDiskMin, 4, true},
    {"ds_grid_get_disk_mean", F_DsGridGetDiskMean, 4, true},
    {"ds_grid_value_exists", F_DsGridValueExists, 6, true},
    {"ds_grid_value_x", F_DsGridValueX, 6, true},
    {"ds_grid_value_y", F_DsGridValueY, 6, true},
    {"ds_grid_value_disk_exists", F_DsGridValueDiskExists, 5, true},
    {"ds_grid_value_disk_x", F_DsGridValueDiskX, 5, true},
    {"ds_grid_value_disk_y", F_DsGridValueDiskY, 5, true},
    {"ds_grid_shuffle", F_DsGridShuffle, 1, true},
    {"ds_grid_write", F_DsWrite<CDS_Grid>, 1, true},
    {"ds_grid_read", F_DsRead<CDS_Grid>, 2, true},
    {"ds_grid_sort", F_DsGridSort, 3, true},

    {"ds_map_secure_save", F_DsMapSecureSave, 2, true},
    {"ds_map_secure_save_buffer", F_DsMapSecureSaveBuffer, 2, true},
    {"ds_map_secure_load", F_DsMapSecureLoad, 1, true},
    {"ds_map_secure_load_buffer", F_DsMapSecureLoadBuffer, 1, true},
};
} // namespace

// Tells whether a structure of a given type exists under an id, as 1 or 0.
void F_DsExists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // The arguments change places: a script passes the id first and the type second, while
    // DS_Exists takes the type first. Both are plain integers, so the compiler would not notice if
    // they were swapped back.
    result = MakeReal(DS_Exists(GetArgInt32(args, 1), GetArgInt32(args, 0)) ? 1 : 0);
}

// Hands the value to DS_SetPrecision as a full real, since a precision is normally a small
// fraction that an integer read would turn into 0. The result parameter is unnamed because nothing
// is written to it.
void F_DsSetPrecision(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    DS_SetPrecision(GetArgReal(args, 0));
}

// Registers the whole group in one call, in table order. Where the group lands in the registry
// depends on what was added before it, so the place of this call among the other registrations
// matters as much as the order of the rows.
void InitDSFunctions() {
    Function_AddRows(kRows);
}

// Switches ds_grid_set and ds_grid_get between their checked and fast functions. The table
// registers the checked ones, so those are in force until this is called with false.
void DS_SetDebugMode(bool checked) {
    // The entry is found by name, so the text must match the row in kRows exactly. Replacing it
    // instead of adding another row keeps the function id, and calls already bound to that id stay
    // valid.
    Function_Replace("ds_grid_set", checked ? F_DsGridSet : F_DsGridSet_Fast);
    Function_Replace("ds_grid_get", checked ? F_DsGridGet : F_DsGridGet_Fast);
}

// Copies a looked-up element into the result. A null pointer means that nothing was found, and the
// result is then cleared, so callers can pass on a failed lookup without a test of their own.
void Ds_ResultCopy(ScriptValue& result, const ScriptValue* value) {
    if (value)
        AssignValue(result, *value);
    else
        ClearValue(result);
}

// Does the same as Ds_ResultCopy but hands out the bare value kind, without the extra bits that
// may be stored along with it.
void Ds_ResultUnmarked(ScriptValue& result, const ScriptValue* value) {
    Ds_ResultCopy(result, value);
    // This has to come after the copy, which sets the kind. Only the result is masked; the stored
    // element is const here and keeps its bits, so a later lookup still finds them.
    result.kind &= kValueKindMask;
}

// Passes the buffer on without making a copy, so the caller must not go on using it as its own.
// The length is taken with strlen: the text must be non-null and zero-terminated, and it counts
// bytes, not characters, so an é in UTF-8 adds 2.
void Ds_ResultText(ScriptValue& result, char* text) {
    SetAdoptedStringValue(result, text, static_cast<int32_t>(std::strlen(text)));
}

// Reads the optional third argument of the read builtins, whose rows declare two.
bool Ds_ReadLegacyFlag(int argc, const ScriptValue* args) {
    // The count is tested first, so args[2] is not touched when only two arguments came in. With
    // three, 1 gives true while 0 and -1 give false; any other count gives false as well.
    return argc == 3 && GetArgInt32(args, 2) > 0;
}
