// The variable chunk ("VARI") of a data file that carries bytecode, read by the first walk: each
// entry names a variable and starts the chain of its occurrences in the code, which are linked to
// the variable's id.
// Format v > 14: {global count, instance count (0 read as 2), local count}, then 20-byte entries
// {text ref name, i32 scope, i32 variable id, u32 occurrence count, u32 FORM offset of the first}.
// Format v <= 14: 12-byte entries {text ref name, u32 occurrence count, u32 offset of the first}.
#pragma once

#include "Files/Runner/Runner_Form.h"

// Sizes the name tables from the header, registers "arguments" as instance variable 10,000,000,
// then records every entry's name under its scope and id (an id of -6 looks the name up in every
// scope) and links its occurrences (id in the operand's low 28 bits). A name that has no id raises
// "Error on load\nUnable to find variable %s\n" and abandons the load. A count or a global index
// larger than the file has words is refused.
void VARI_Load(const GameChunk& chunk);
// Every entry's id is its builtin variable's, else a run-time name id; its occurrences are linked
// as above. A name without an id is a fatal error with the same message.
void VARI_LoadOld(const GameChunk& chunk);
