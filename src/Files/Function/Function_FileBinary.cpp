// Binary files by handle, read and written a byte at a time in memory; written back at the close
// unless opened for reading only.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
// Gives game code numbered handles on binary files. Opening takes a free slot of the shared file
// tables and marks it in use only once the file is open; the other builtins reach their slot
// through EntryOf, which shows an error and returns null for a handle that is not open, so callers
// must stop there. The mode kept in the slot decides whether single bytes may be read or written.
constexpr const char* kNotOpened = "File is not opened.";
constexpr int32_t kModeRead = 0;
constexpr int32_t kModeWrite = 1;
constexpr int32_t kModeReadWrite = 2;

BinaryFileEntry* EntryOf(const ScriptValue* args, const char* message) {
    const int32_t handle = GetArgInt32(args, 0);
    // Handles run from 1 to 31: the range test comes before the table is indexed, and 0 is
    // refused.
    if (handle >= 1 && handle < kFileHandles) {
        BinaryFileEntry& entry = File_Tables().binary[handle];
        if (entry.inUse && entry.file) return &entry;
    }
    ShowRuntimeError(message, false);
    return nullptr;
}

LoadSaveFilePtr OpenWithMode(const std::string& path, int32_t mode) {
    // Reading makes no folder; every other mode creates the path's folder before opening.
    if (mode == kModeRead) return LoadSave_FOpen(path.c_str(), "rb");
    File_CreateDirectoryFor(path.c_str());
    return LoadSave_FOpen(path.c_str(), mode == kModeWrite ? "wb" : "rw");
}
} // namespace

void F_FileBinOpen(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    const int32_t mode = GetArgInt32(args, 1);
    const int handle = File_TakeBinaryHandle();
    if (handle < 0) {
        result = MakeReal(-1);
        return;
    }
    // A file that already exists is preferred; a name found nowhere maps into the save folder,
    // where a writing mode can make it.
    std::string path = MapExistingPath(name.Get());
    if (path.empty()) path = MapSavePath(name.Get());
    BinaryFileEntry& entry = File_Tables().binary[handle];
    // The mapped path is kept because a rewrite opens it again without the caller's name.
    entry.name = path;
    entry.file = OpenWithMode(path, mode);
    // On failure inUse is still false, so the slot stays free for a later open.
    if (!entry.file) {
        ErrorConsole->Output("Error opening binary file %s\n", name.Get() ? name.Get() : "");
        result = MakeReal(-1);
        return;
    }
    entry.mode = mode;
    entry.inUse = true;
    result = MakeReal(handle);
}

void F_FileBinRewrite(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    BinaryFileEntry* entry = EntryOf(args, "Trying to rewrite unopened file.");
    if (!entry) return;
    // The old file is closed before the same path is opened for writing, so its write-back cannot
    // land on top of the new contents.
    LoadSave_FClose(std::move(entry->file));
    entry->file = OpenWithMode(entry->name, kModeWrite);
    entry->mode = kModeWrite;
    // If reopening fails the handle is given up, and later calls on it report an unopened file.
    entry->inUse = entry->file != nullptr;
}

void F_FileBinClose(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    BinaryFileEntry* entry = EntryOf(args, "Trying to close unopened file.");
    if (!entry) return;
    LoadSave_FClose(std::move(entry->file));
    *entry = BinaryFileEntry{};
}

void F_FileBinSeek(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (BinaryFileEntry* entry = EntryOf(args, kNotOpened)) LoadSave_FSeek(*entry->file, GetArgInt32(args, 1), 0);
}

void F_FileBinSize(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    BinaryFileEntry* entry = EntryOf(args, kNotOpened);
    if (!entry) return;
    LoadSaveFile& file = *entry->file;
    const int32_t position = LoadSave_FTell(file);
    // The size is what a seek to the end returns. For a 10-byte file at position 4, this gives 10
    // and the next line goes back to 4.
    result = MakeReal(LoadSave_FSeek(file, 0, 2));
    LoadSave_FSeek(file, position, 0);
}

void F_FileBinPosition(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    if (BinaryFileEntry* entry = EntryOf(args, kNotOpened)) result = MakeReal(LoadSave_FTell(*entry->file));
}

void F_FileBinReadByte(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    BinaryFileEntry* entry = EntryOf(args, kNotOpened);
    if (!entry) return;
    uint8_t byte = 0;
    // A file in write mode is never read; after the error the result is still 0, from the initial
    // value of byte.
    if (entry->mode == kModeWrite || LoadSave_FRead(&byte, 1, 1, *entry->file) != 1)
        ShowRuntimeError("Error reading byte.", false);
    result = MakeReal(byte);
}

void F_FileBinWriteByte(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    BinaryFileEntry* entry = EntryOf(args, kNotOpened);
    // Writing to a file opened for reading does nothing and shows no error.
    if (!entry || (entry->mode != kModeWrite && entry->mode != kModeReadWrite)) return;
    // Only the low eight bits are kept: 300 is written as 44 and -1 as 255.
    const auto byte = static_cast<uint8_t>(GetArgInt32(args, 1));
    LoadSave_FWrite(&byte, 1, 1, *entry->file);
}
