// Loading the game data file: finding and reading it, and the two walks over its chunks.
#pragma once

#include <cstdint>

// Finds, reads and keeps the data file (the executable's own data first, then the "-game" file,
// then "data.win" beside the executable, then the open-file dialog), and looks for "options.ini"
// and the debug-symbols file beside it. Without data it shows "Unable to find game!!: %s" and
// abandons the load (exit code 1). True when data is held.
bool RunnerLoadGame();
// At shutdown: frees the languages and time lines, the file's data, the debug symbols and the link
// record, and forgets every chunk.
void RunnerFreeGame();

// The first walk, before the window exists: the general information (and the builtin
// registration), the code, string and variable chunks. False when the data was refused.
bool ChunkFirstPass(uint8_t* data, uint64_t size);
// The full walk: every manager is reset, then every chunk handed to its manager. False when an
// unknown chunk was met (the walk still goes on), the data is missing or it was refused.
bool ChunkFullPass(uint8_t* data, uint64_t size);
// Logs "LoadGameData()\n" and runs the full walk over the data that RunnerLoadGame keeps.
bool LoadGameData();
