// What the runner tells the memory manager at start-up: how to show the fatal "Out of Memory!" box,
// and whether it runs headless (then no box is shown).
#pragma once

void MemoryManager_SetFatalMessageBox(void (*show)(const char* text, const char* caption));
void MemoryManager_SetHeadless(bool headless);
