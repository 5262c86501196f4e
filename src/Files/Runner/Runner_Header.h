// The general-information chunk ("GEN8"; "GEN7" and "GENL" are the same chunk). Its second byte is
// the format version v that selects the layouts of every chunk.
#pragma once

#include "Files/Runner/Runner_Form.h"

// Where the room count lies in the chunk for a format version.
int Header_RoomOrderOffset(int version);
// The first walk's reading: names, window, flags, option bits; then the builtin registration.
void Header_FirstPass(const GameChunk& chunk);
// The full walk's reading: id counters, window, room order and, in layer mode, the game speed.
void Header_Load(const GameChunk& chunk);
