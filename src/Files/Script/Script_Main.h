// The script table ("SCPT"), running a script by index, the global initialisers ("GLOB") and the
// preparation of both.
#pragma once

#include "Files/Code/Code_Value.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Class.h"

class CInstance;

int Script_Count();
// 0 <= index < count and the slot is filled.
bool Script_Exists(int index);
// "<undefined>" for an unknown index.
const char* Script_GetName(int index);
// The last script (searching from the end) of exactly that name; -1 when none.
int Script_Find(const char* name);
// Null out of range.
CScript* Script_Get(int index);

// The "SCPT" chunk loader: the table takes the list's count; an offset of 0 leaves its slot empty.
void Script_Load(const GameChunk& chunk);
// The "GLOB" chunk: u32 count, then count i32 code indices; remembered for Script_Prepare.
void Script_LoadGlobals(const GameChunk& chunk);
// Deletes every script and empties the table (the full walk's reset, and shutdown).
void Script_Reset();
void Script_FreeAll();

// Prepares every script in index order ("COMPILATION ERROR in Script: %s\n%s" as a fatal error
// and false when one fails), then runs each global initialiser once on the global object; with the
// script-object runtime every script then runs once on the global object. True on success.
bool Script_Prepare();

// Runs the script with the n arguments (the innermost script call's arguments for its duration),
// then releases the arguments, each left undefined. False for an index without a script.
bool Script_Perform(int index, CInstance* self, CInstance* other, int argc, ScriptValue* result,
                    ScriptValue* args);
