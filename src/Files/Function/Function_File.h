// The file group of builtins: text and binary files by handle, the older single-file builtins,
// files and folders, the search of a folder, file names, starting other programs, the one open ini
// file, JSON, CSV, zip archives and the command line's parameters.
#pragma once

// Empties the file tables, then registers the group into the builtin registry in its fixed order.
void InitFileFunctions();
// At shutdown: the file of the older builtins and the open ini are written as their closes would
// write them; files still open by handle are dropped unwritten, one line on the error console for
// each that was open for writing.
void File_FreeOpenFiles();

// The ini entries of the game's compiled code: "ini_open", "ini_read_real" and "ini_write_real"
// with plain arguments (the same messages with no ini open; a missing key reads as the default).
void Ini_Open(const char* name);
double Ini_ReadReal(const char* section, const char* key, double fallback);
void Ini_WriteReal(const char* section, const char* key, double value);
