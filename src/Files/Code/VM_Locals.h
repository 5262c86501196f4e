// Locals objects: made for a call and freed when it returns. A freed locals object that holds no
// more than its slot array waits, slot array kept, for the next call of the same locals count;
// any other goes the way of every freed object (ObjectTable_FreeObject).
#pragma once

class TNObjectBase;

// Unregisters and frees a locals object that nothing holds any more (nothing for null).
void VM_FreeLocals(TNObjectBase* locals);
// Deletes every locals object waiting for a call (end of a run).
void VM_FreeLocalsPool();
// The locals objects waiting for a call.
int VM_LocalsPoolCount();
