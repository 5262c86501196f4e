// The function chunk ("FUNC") of a data file that carries bytecode, read by the full walk: each
// entry names a function (a builtin, script or extension function) and starts the chain of its
// calls in the code, whose operands are linked to the function's id.
// Format v <= 14: 12-byte entries {text ref name, u32 occurrence count, u32 FORM offset of the
// first}, filling the chunk. Format v > 14: u32 count, that many entries, then the scripts'
// local-variable tables (their names serve the error messages):
//     u32 table count, then per table: text ref script name, u32 local count n,
//     then n pairs {u32 local index (below n), text ref local name}.
// A chunk that ends right after the entries has no tables.
#pragma once

#include "Files/Runner/Runner_Form.h"

// A name that no function has shows "Error on load\nUnable to find function %s\n" as a fatal
// error and abandons the load.
void FUNC_Load(const GameChunk& chunk);
void FUNC_LoadOld(const GameChunk& chunk);
