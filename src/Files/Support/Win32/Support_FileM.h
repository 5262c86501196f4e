// File and folder helpers: the temporary folder, checks for files and folders, folder trees made
// and deleted, path splitting, and starting other programs. None of them maps a name into the save
// or program folder: callers map first. Paths are UTF-8; '\' and '/' both separate folders in the
// texts that the splitters read.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The temporary folder: $TMPDIR, else /tmp/, always ending with '/'. File_Init stores it at
// engine start; File_GetTempDirectory stores it first when nothing has yet.
void File_Init();
void File_InitTempDirectory();
const std::string& File_GetTempDirectory();

// A regular file (not a folder or a device); a link counts as what it points at.
bool File_Exists(const char* path);
bool File_DirectoryExists(const char* path);
std::string File_GetCurrentDirectory();

// One level; true when made, or when a folder of that name was made meanwhile.
bool File_CreateDirectory(const char* path);
// The folder with every missing parent; true when it exists afterwards. One trailing separator is
// ignored; a name without any separator (or with only a leading one) has no parent to make and
// fails unless it exists already.
bool File_CreateDirectoryTree(std::string path);
// The folders of a file path (the part before its last separator); nothing without a separator.
void File_CreateDirectoryFor(const char* path);
// Deletes the folder and everything in it. A symbolic link inside is removed, never followed; a
// folder inside that its owner may not change is made writable first. The first failure stops
// the walk (what was deleted stays deleted). False when the folder cannot be opened.
bool File_DeleteDirectoryTree(const char* path);
void File_DeleteDirectory(const char* path);
// A rename that fails when the target exists (where the file system cannot say so, a hard link
// and an unlink do the same). Folders are descriptors as openat takes them (AT_FDCWD for paths).
bool File_RenameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to);

// Path texts split as Windows splits them.
bool File_IsDotEntry(const char* name);
// Before the last separator, excluded; empty when there is none or it is the first character.
std::string File_GetPath(const char* path);
// A drive ("C:") when the second character is a colon, else empty.
std::string File_GetDrive(const char* path);
// After the last separator, or the whole text.
std::string File_GetName(const char* path);
// From the last '.' on, the dot included; empty without a dot.
std::string File_GetExtension(const char* path);
// Removes one separator at the end of a text of 2 or more characters.
void File_StripTrailingBackslash(std::string& path);

// Starts the program (looked up on PATH) with the arguments text split into an argument vector by
// the command-line tokeniser; no shell is involved. The folder, when given, is its current
// directory. With wait, pumps the window's messages every 50 ms until it ends; without, it is
// reaped once it ends. False for no program or when it cannot be started.
bool File_ExecuteProgram(const char* program, const char* arguments, const char* folder, bool wait);
// Opens the file with the desktop's opener (xdg-open, the file its one argument). False when the
// opener cannot be started.
bool File_ShellExecute(const char* file, const char* parameters, const char* folder);

// Starts argv[0] (looked up on PATH) with the argument vector; its standard input is /dev/null, its
// standard output the descriptor given (-1 keeps the runner's), its current directory the folder
// when one is given. False when it cannot be started.
bool Process_Spawn(pid_t& child, const std::vector<std::string>& argv, const char* folder, int output);
// Waits for the child to end: its exit status, -1 when it did not exit normally.
int Process_Wait(pid_t child);
// Reaps the child in the background once it ends.
void Process_ReapLater(pid_t child);
