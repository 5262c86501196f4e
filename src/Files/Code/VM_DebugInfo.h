// The line information of bytecode: a code record's table of {code offset, character position in
// its debug text} entries sorted by offset, the lookup of an offset's entry, the line of an entry
// (with "#line <name> <number>" directives in the text), and the source line's text.
//
// The tables come from the "DBGI" chunk of the debug-symbols file: a list (u32 count, then one
// FORM offset per code index, 0 for none) of records {text reference to the code's debug text,
// u32 entry count, the entries as two s32 each}.
#pragma once

#include <cstdint>

#include "Files/Code/VM_Exec.h"

// The last entry whose offset is at most the code offset; null without a table, for an empty one,
// or when the first entry lies beyond the offset.
const VMLineEntry* VMDebugInfo_FindEntry(const VMCodeBuffer* lines, int32_t offset);
// The 1-based line of the entry's position; -1 without an entry. With a directive the line counts
// from its number, and outName (when asked for) receives its name in a C-heap block the caller
// frees.
int32_t Debug_LineAtOffset(const VMLineEntry* entry, const char* text, char** outName);
// The text of the entry's line (at most 255 bytes) in a buffer that the next call reuses;
// "<unknown source line>" without an entry.
const char* Debug_SourceLineOf(const VMLineEntry* entry, const char* text);

// The line buffer for a code index from the loaded debug symbols; null when they have none. A
// damaged table is reported on the error console and ignored.
VMCodeBuffer* VM_MakeLineBuffer(int codeIndex);
