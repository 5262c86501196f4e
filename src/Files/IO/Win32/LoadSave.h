// The open-file dialog and the message box of the runner's start-up. The dialog is zenity's file
// selection, run with an argument vector (never through a shell), when zenity is installed and a
// display exists; otherwise every dialog counts as cancelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Asks for an existing file; the filter is a name and a pattern ("*" is every file). The chosen
// path in UTF-8, or none when cancelled or when no dialog can be shown.
std::optional<std::string> ShowOpenFileDialog(const char* filterName, const char* pattern);
// Runs the dialog program with the arguments and returns the first line it prints when it ends
// with status 0; none when it cannot be started, fails or prints nothing.
std::optional<std::string> LoadSave_RunDialog(const char* program, const std::vector<std::string>& args);

// The game-file dialog of the loader: every file may be chosen.
std::optional<std::string> ChooseGameFile();

// Takes the game window out of full screen, then shows the text in a topmost box captioned with the
// game's display name. Returns the box's result.
int MessageBoxUTF8(const char* text);

// Files that game code names. Reads come from the program folder and writes go into the save
// folder: a name under the current directory or the working directory is re-rooted there, a path
// already inside the save folder stays (for writes), and every other path is refused with the empty
// text. Paths are compared by whole components after ".." and "." are resolved, so a name cannot
// climb out of the folder it was re-rooted into.
std::string MapSavePath(const char* name);
std::string MapBundlePath(const char* name);
bool FileExistsSave(const char* name);
bool FileExistsBundle(const char* name);
// The whole file at an already mapped path; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
// Writes the bytes at an already mapped path: into a temporary file beside the target, made with
// its folders, then renamed over it. False, with the old file untouched, on any failure.
bool WriteFileReplacing(const std::string& path, const void* bytes, size_t size);
// WriteFileReplacing into the save folder under the name.
bool SaveFile(const char* name, const void* bytes, size_t size);
// The temporary folder, ending with '/'.
const std::string& File_GetTempDirectory();
