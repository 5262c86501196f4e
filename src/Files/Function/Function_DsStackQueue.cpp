// The stack and queue builtins.
#include "Files/Function/Function_DsBuiltins.h"

// Each builtin resolves args[0] to a stack or queue and leaves result untouched when there is
// none. Push and enqueue take any number of values, from args[1] on in argument order, and give no
// result. Pop and dequeue change the container, while top, head and tail read it through a const
// pointer; all five copy the answer into result.
DS_BUILTIN(F_DsStackPush) {
    if (argc < 2) {
        DS_ReportBadIndex();
        return;
    }
    CDS_Stack* stack = Ds_Arg<CDS_Stack>(args, 0);
    if (!stack) return;
    for (int i = 1; i < argc; ++i)
        stack->Push(args[i]);
}

DS_BUILTIN(F_DsStackPop) {
    if (CDS_Stack* stack = Ds_Arg<CDS_Stack>(args, 0)) Ds_ResultCopy(result, stack->Pop());
}

DS_BUILTIN(F_DsStackTop) {
    if (const CDS_Stack* stack = Ds_Arg<CDS_Stack>(args, 0)) Ds_ResultCopy(result, stack->Top());
}

DS_BUILTIN(F_DsQueueEnqueue) {
    if (argc < 2) return; // nothing to enqueue: not even the index is looked at
    CDS_Queue* queue = Ds_Arg<CDS_Queue>(args, 0);
    if (!queue) return;
    for (int i = 1; i < argc; ++i)
        queue->Enqueue(args[i]);
}

DS_BUILTIN(F_DsQueueDequeue) {
    if (CDS_Queue* queue = Ds_Arg<CDS_Queue>(args, 0)) Ds_ResultCopy(result, queue->Dequeue());
}

DS_BUILTIN(F_DsQueueHead) {
    if (const CDS_Queue* queue = Ds_Arg<CDS_Queue>(args, 0)) Ds_ResultCopy(result, queue->Head());
}

DS_BUILTIN(F_DsQueueTail) {
    if (const CDS_Queue* queue = Ds_Arg<CDS_Queue>(args, 0)) Ds_ResultCopy(result, queue->Tail());
}
