// The debug-symbols file beside the data file (same name, extension ".tndebug"): a FORM container
// whose "DBGI", "SCPT" and "INST" chunks are kept for the debugger link.
#pragma once

#include <cstdint>

#include "Files/Runner/Runner_Game.h"

// Keeps the data; when it is a well-formed container, remembers its chunks. A malformed file is
// reported and its chunks forgotten: the game runs without debug symbols.
void Debug_LoadDebugInfo(MemBlock data, uint64_t size);
void Debug_FreeDebugInfo();
