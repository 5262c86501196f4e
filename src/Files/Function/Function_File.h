// The file group of builtins: text and binary files by handle, the older single-file builtins,
// files and folders, the search of a folder, file names, and starting other programs.
#pragma once

// Empties the file tables, then registers the group into the builtin registry in its fixed order.
void InitFileFunctions();
// At shutdown: the file of the older builtins is written as its close would write it; files still
// open by handle are dropped unwritten, one line on the error console for each that was open for
// writing.
void File_FreeOpenFiles();
