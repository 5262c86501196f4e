// The list builtins. Values handed back carry no mark; a marked element makes the list own the
// container it names.
#include "Files/Function/Function_DsBuiltins.h"

namespace {
// "ds_list_mark_as_list" and "ds_list_mark_as_map": the mark joins any the element has.
void MarkElement(ScriptValue& result, const ScriptValue* args, uint32_t mark) {
    const CDS_List* list = Ds_Arg<CDS_List>(args, 0);
    if (!list) return;
    ScriptValue* element = list->GetValue(GetArgInt32(args, 1));
    // The mark is ORed into the element the list holds, not into a copy, so its kind bits and
    // earlier marks stay; a position with no element changes nothing.
    if (element) element->kind |= mark;
    Ds_ResultUnmarked(result, element);
}
} // namespace

DS_BUILTIN(F_DsListAdd) {
    // args[0] is the list and the values start at args[1], so a call with fewer than two arguments
    // is reported before the index is read.
    if (argc < 2) {
        DS_ReportBadIndex();
        return;
    }
    CDS_List* list = Ds_Arg<CDS_List>(args, 0);
    if (!list) return;
    // Values go in from left to right: an argc of 4 adds args[1], args[2] and args[3].
    for (int i = 1; i < argc; ++i)
        list->Add(args[i]);
}

DS_BUILTIN(F_DsListInsert) {
    if (CDS_List* list = Ds_Arg<CDS_List>(args, 0)) list->Insert(GetArgInt32(args, 1), args[2]);
}

DS_BUILTIN(F_DsListReplace) {
    if (CDS_List* list = Ds_Arg<CDS_List>(args, 0)) list->Replace(GetArgInt32(args, 1), args[2]);
}

DS_BUILTIN(F_DsListDelete) {
    if (CDS_List* list = Ds_Arg<CDS_List>(args, 0)) list->Delete(GetArgInt32(args, 1));
}

DS_BUILTIN(F_DsListFindIndex) {
    if (const CDS_List* list = Ds_Arg<CDS_List>(args, 0)) result = MakeReal(list->FindIndex(args[1]));
}

DS_BUILTIN(F_DsListFindValue) {
    if (const CDS_List* list = Ds_Arg<CDS_List>(args, 0))
        Ds_ResultUnmarked(result, list->GetValue(GetArgInt32(args, 1)));
}

DS_BUILTIN(F_DsListMarkAsList) {
    MarkElement(result, args, kValueMarkList);
}

DS_BUILTIN(F_DsListMarkAsMap) {
    MarkElement(result, args, kValueMarkMap);
}

DS_BUILTIN(F_DsListSort) {
    if (CDS_List* list = Ds_Arg<CDS_List>(args, 0)) list->Sort(GetArgBool(args, 1));
}

DS_BUILTIN(F_DsListShuffle) {
    if (CDS_List* list = Ds_Arg<CDS_List>(args, 0)) list->Shuffle();
}

DS_BUILTIN(F_DsListSet) {
    if (CDS_List* list = Ds_Arg<CDS_List>(args, 0)) list->Set(GetArgInt32(args, 1), args[2], nullptr);
}

DS_BUILTIN(F_DsListSetPost) {
    CDS_List* list = Ds_Arg<CDS_List>(args, 0);
    if (!list) return;
    // Set is given result to write into here, while the other two set builtins pass null in its
    // place.
    list->Set(GetArgInt32(args, 1), args[2], &result);
    // Masking has to follow Set, since what Set wrote may still hold the mark of a list element.
    result.kind &= kValueKindMask;
}

DS_BUILTIN(F_DsListSetPre) {
    CDS_List* list = Ds_Arg<CDS_List>(args, 0);
    if (!list) return;
    list->Set(GetArgInt32(args, 1), args[2], nullptr);
    // The result is the value passed in, whatever Set did with the position; an index that names
    // no list has already returned with result untouched.
    AssignValue(result, args[2]);
}
