// The priority queue builtins.
#include "Files/Function/Function_DsBuiltins.h"

// Each builtin turns args[0] into a queue and forwards to one method of it; when no queue is
// found, nothing runs and result stays as it came. The finds and the priority lookup leave the
// queue const and copy what it answers into result. The two deletes by rank instead hand result to
// the queue, which fills it while removing the entry.
DS_BUILTIN(F_DsPriorityAdd) {
    if (CDS_Priority* queue = Ds_Arg<CDS_Priority>(args, 0)) queue->Add(args[1], args[2]);
}

DS_BUILTIN(F_DsPriorityChangePriority) {
    if (CDS_Priority* queue = Ds_Arg<CDS_Priority>(args, 0)) queue->ChangePriority(args[1], args[2]);
}

DS_BUILTIN(F_DsPriorityFindPriority) {
    if (const CDS_Priority* queue = Ds_Arg<CDS_Priority>(args, 0))
        Ds_ResultCopy(result, queue->FindPriority(args[1]));
}

DS_BUILTIN(F_DsPriorityDeleteValue) {
    if (CDS_Priority* queue = Ds_Arg<CDS_Priority>(args, 0)) queue->DeleteValue(args[1]);
}

DS_BUILTIN(F_DsPriorityDeleteMin) {
    if (CDS_Priority* queue = Ds_Arg<CDS_Priority>(args, 0)) queue->DeleteMin(result);
}

DS_BUILTIN(F_DsPriorityFindMin) {
    if (const CDS_Priority* queue = Ds_Arg<CDS_Priority>(args, 0)) Ds_ResultCopy(result, queue->FindMin());
}

DS_BUILTIN(F_DsPriorityDeleteMax) {
    if (CDS_Priority* queue = Ds_Arg<CDS_Priority>(args, 0)) queue->DeleteMax(result);
}

DS_BUILTIN(F_DsPriorityFindMax) {
    if (const CDS_Priority* queue = Ds_Arg<CDS_Priority>(args, 0)) Ds_ResultCopy(result, queue->FindMax());
}
