// Reading the game data file from disk, checked before its body is read: the path must name a
// regular file that one block can hold, and its container header and every chunk header must fit
// the file's size. Only then is the file read whole.
#pragma once

#include <cstddef>
#include <string>

#include "Files/IO/Win32/LoadSave.h"

// The file's bytes, or null: with an empty reason for no such file, else with what is wrong (as
// ReadWholeFileChecked says it). A header that does not fit throws DataFileError, as the chunk
// walks do.
MemBlock Runner_ReadDataFile(const std::string& path, size_t& size, std::string& reason);
