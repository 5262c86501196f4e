// The general-information chunk ("GEN8"; "GEN7" and "GENL" are the same chunk). Its second byte is
// the format version v that selects the layouts of every chunk.
#pragma once

#include "Files/Runner/Runner_Form.h"

// Where the room count lies in the chunk for a format version (inline: the data-file writer shares it).
inline int Header_RoomOrderOffset(int v) {
    if (v < 8) return 36;
    if (v < 10) return 100;
    if (v == 10) return 104;
    if (v == 11) return 112;
    if (v == 12) return 120;
    if (v == 13) return 124;
    return 128;
}
// The first walk's reading: names, window, flags, option bits; then the builtin registration.
void Header_FirstPass(const GameChunk& chunk);
// The full walk's reading: id counters, window, room order and, in layer mode, the game speed.
void Header_Load(const GameChunk& chunk);
