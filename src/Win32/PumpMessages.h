// The main thread's message pump. The process records its main thread first; pumping on any other
// thread does nothing, so worker threads may call code that pumps without touching the queue.
#pragma once

void Win32_RecordMainThread();
bool Win32_OnMainThread();

// Drains the queue without waiting, dispatching every message to its window procedure. WM_QUIT sets
// the run state to 0 and the quit-received flag and returns at once; taken while interpreted code
// runs, it also asks that code to stop (VM_RequestStop), since it may never return to the frame.
void PumpMessages();
