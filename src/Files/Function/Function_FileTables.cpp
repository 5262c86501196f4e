/*
 * Keeps the one set of file tables that the file builtins share, and hands out, closes and clears
 * its entries. Text and binary handles run from 1 up, while text entry 0 belongs to the
 * single-file builtins. A builtin takes a handle, opens its file and then marks the entry as used;
 * results go back to the script through File_ResultBytes. At the end the single file and the ini
 * are closed properly, but files still open by handle are dropped.
 */
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
constexpr const char* kTableFull = "Cannot open another file (maximum exceeded).";

template <typename Entry, typename IsFree>
int TakeHandle(std::array<Entry, kFileHandles>& table, IsFree isFree) {
    // The lowest free handle wins: with 1 and 3 in use, 2 is returned.
    for (int handle = 1; handle < kFileHandles; ++handle) {
        Entry& entry = table[handle];
        if (!isFree(entry)) continue;
        LoadSave_FClose(std::move(entry.file));
        // The entry is cleared but not marked as used. The caller does that once its open has
        // worked, so a failed open leaves the handle free.
        entry = Entry{};
        return handle;
    }
    ShowRuntimeError(kTableFull, false);
    return -1;
}

// Drops a file without writing it; a file that would have been written is named on the console.
void DropUnwritten(std::string& name, LoadSaveFilePtr& file) {
    if (file && file->writeBack)
        ErrorConsole->Output("File %s was still open at the end: its changes are not written\n", name.c_str());
    file.reset();
    name.clear();
}
} // namespace

namespace {
FileTables g_tables; // a plain global, not a function-local static: no guard on the hot path
} // namespace

FileTables& File_Tables() {
    return g_tables;
}

int File_TakeTextHandle() {
    return TakeHandle(File_Tables().text, [](const TextFileEntry& entry) { return entry.state == 0; });
}

int File_TakeBinaryHandle() {
    return TakeHandle(File_Tables().binary, [](const BinaryFileEntry& entry) { return !entry.inUse; });
}

LoadSaveFilePtr File_OpenForAppend(const char* name, const std::string& path, const char* mode) {
    // A shipped file is copied to the save folder first, so appending continues its contents. An
    // existing save file is never overwritten by this copy.
    if (!FileExistsSave(name) && FileExistsBundle(name)) {
        size_t length = 0;
        const MemBlock shipped = LoadFileFromBundle(name, length);
        if (shipped) SaveFile(path.c_str(), shipped.get(), length);
    }
    File_CreateDirectoryFor(path.c_str());
    return LoadSave_FOpen(path.c_str(), mode);
}

void File_CloseLegacy() {
    TextFileEntry& entry = File_Tables().text[0];
    LoadSave_FClose(std::move(entry.file));
    // Opening the next single file does not touch eof, so this reset keeps an old end indicator
    // from carrying over.
    entry = TextFileEntry{};
}

void File_ResultBytes(ScriptValue& result, const char* bytes, size_t length) {
    RefString* record = RefString_Allocate(length);
    // Copying by length keeps zero bytes inside the data, and an empty result never reads the
    // pointer.
    if (length) std::memcpy(record->text, bytes, length);
    SetNewStringValue(result, record);
}

void File_ResultText(ScriptValue& result, const std::string& text) {
    File_ResultBytes(result, text.data(), text.size());
}

void File_FreeOpenFiles() {
    FileTables& tables = File_Tables();
    // These two closes write pending changes, unlike the loop below.
    File_CloseLegacy();
    File_CloseIni();
    for (int handle = 1; handle < kFileHandles; ++handle) {
        TextFileEntry& text = tables.text[handle];
        DropUnwritten(text.name, text.file);
        text.state = 0;
        BinaryFileEntry& binary = tables.binary[handle];
        DropUnwritten(binary.name, binary.file);
        binary.inUse = false;
    }
    tables.search = FileSearch{};
}
