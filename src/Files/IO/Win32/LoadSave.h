// The open-file dialog and the message box of the runner's start-up. The dialog is zenity's file
// selection, run with an argument vector (never through a shell), when zenity is installed and a
// display exists; otherwise every dialog counts as cancelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "Platform/MemoryManager.h"

// Asks for an existing file; the filter is a name and a pattern ("*" is every file). The chosen
// path in UTF-8, or none when cancelled or when no dialog can be shown.
std::optional<std::string> ShowOpenFileDialog(const char* filterName, const char* pattern);
// Runs the dialog program with the arguments and returns the first line it prints when it ends
// with status 0; none when it cannot be started, fails or prints nothing.
std::optional<std::string> LoadSave_RunDialog(const char* program, const std::vector<std::string>& args);

// A dialog program running beside the game: what it prints is collected without waiting, and its
// exit is seen once it has ended. The child is reaped when the object goes, ended or not.
class DialogProcess {
public:
    DialogProcess() = default;
    ~DialogProcess();
    DialogProcess(const DialogProcess&) = delete;
    DialogProcess& operator=(const DialogProcess&) = delete;

    // False when the program cannot be started (not installed).
    bool Start(const char* program, const std::vector<std::string>& args);
    // Collects output; true once the program has ended (its exit status is then known).
    bool Poll();
    // Polls until the program ends, running `between` every 20 ms.
    void Wait(void (*between)());
    bool Running() const { return child_ > 0 && !ended_; }
    // The exit status (-1 when it did not exit normally) and the output up to its first line end.
    int Status() const { return status_; }
    std::string FirstLine() const { return output_.substr(0, output_.find('\n')); }

private:
    void Drain();

    pid_t child_ = -1;
    int output_fd_ = -1;
    bool ended_ = false;
    int status_ = -1;
    std::string output_;
};

// The game-file dialog of the loader: every file may be chosen.
std::optional<std::string> ChooseGameFile();

// Takes the game window out of full screen, then shows the text in a topmost box captioned with the
// game's display name. Returns the box's result.
int MessageBoxUTF8(const char* text);

// Paths that game code may use outside its folders: the read list (files picked in open-file
// dialogs) and the write list (save-file dialogs, folders allowed by the runner). A plain entry
// allows its one path (compared exactly: names that differ in case are different files here); a
// prefix entry allows everything inside it, compared by whole path components. Entries are full
// paths and are never removed. Main thread only.
class UserFileList {
public:
    struct Entry {
        std::string path;
        bool isPrefix;
    };
    std::vector<Entry> entries; // oldest first; searched newest first
};
UserFileList& UserFileList_Read();
UserFileList& UserFileList_Write();
void UserFileList_Add(UserFileList& list, const char* path, bool isPrefix);
bool UserFileList_Contains(const UserFileList& list, const char* path);
bool UserFileList_ContainsPrefix(const UserFileList& list, const char* path);

// Files that game code names. Reads come from the program folder and writes go into the save
// folder. '\' separates folders as '/' does; a name with a drive letter or a "\\server" name is a
// foreign absolute path and is refused. A name is taken relative to the current directory, "." and
// ".." resolved, and compared with the folders by whole components, so it cannot climb out of the
// folder it was re-rooted into. Mapped paths come out clean, with '/'. Refused names map to the
// empty text (and a write refusal says so on the debug console).
//
// Writing: an absolute path inside the save folder stays; a name inside the current directory or
// the working directory (the program folder) is re-rooted into the save folder from the innermost
// of the two that holds it, so that writing back a path that reading mapped into the program folder
// lands where the name itself would have gone; another path inside the save folder stays; a path on
// the write list stays as it is.
std::string MapSavePath(const char* name);
// True when the name (taken as the mappings take it) lies inside the save folder, below it rather
// than the folder itself.
bool PathInsideSaveFolder(const char* name);
// Reading: a path inside the current directory is re-rooted into the program folder unless it lies
// there already; one inside the working directory likewise; a path on the read list stays.
std::string MapBundlePath(const char* name);

// The whole file at an already mapped path in one read: a block of its length (one cleared byte
// for an empty file) that the caller owns; null when it is not a readable regular file.
MemBlock ReadWholeFile(const std::string& path, size_t& length);
// The same, saying what is wrong when no block comes back: empty for no such file, else "not a
// regular file (a folder)" (a FIFO, a device, a socket), "too large: ..." or "unreadable: ...". The
// check, when given, sees the open file and its size before anything is read whole; its false is
// an unreadable file (errno says why), and what it throws goes to the caller. It reads with pread
// only: the file's offset stays at its start.
using WholeFileCheck = bool (*)(int fd, uint64_t size);
MemBlock ReadWholeFileChecked(const std::string& path, size_t& length, std::string& reason, WholeFileCheck check);
// A readable regular file at an already mapped path (not a folder).
bool FileExistsUTF8(const std::string& path);
// The C library's stream over a path as it is (no mapping).
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
FilePtr OpenFileUTF8(const char* path, const char* mode);

// ReadWholeFile and FileExistsUTF8 of the name mapped for writing (the save folder) or for reading
// (the program folder).
MemBlock LoadFileFromSave(const char* name, size_t& length);
MemBlock LoadFileFromBundle(const char* name, size_t& length);
bool FileExistsSave(const char* name);
bool FileExistsBundle(const char* name);
// Where an existing file is read from: the save-mapped path when the file is in the save folder,
// else the program-mapped path when it is in the program folder, else the empty text.
std::string MapExistingPath(const char* name);

// Writes the bytes at an already mapped path, whose folder exists: into a temporary file created
// beside the target (never an existing one), synced to the disk, then renamed over the target, and
// the folder synced so that the rename lasts too. False, with the old file untouched and no
// temporary left behind, on any failure. Stale temporaries of the target that killed writers left
// (LoadSave_Temporary.h) are removed first.
bool WriteFileReplacing(const std::string& path, const void* bytes, size_t size);
// Into the save folder under the name, making its missing folders; a failure writes one line
// naming the file on the error console.
bool SaveFile(const char* name, const void* bytes, size_t size);
// Deletes the file of that name in the save folder; true when deleted.
bool DeleteSaveFile(const char* name);
