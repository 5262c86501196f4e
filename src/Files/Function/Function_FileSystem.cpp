// Files and folders in the save folder and the program folder: existence, delete, rename, copy,
// folders, and the emulated attribute bits.
#include <fcntl.h>
#include <sys/stat.h>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
constexpr int32_t kAttributeReadOnly = 1;
constexpr int32_t kAttributeHidden = 2;
constexpr int32_t kAttributeFolder = 16;
constexpr int32_t kAttributeArchive = 32;
// The four bits above all lie inside this mask (1 + 2 + 16 + 32 = 51, and 0x37 is 55), so it
// removes nothing that File_AttributeBits sets.
constexpr int32_t kAttributeMask = 0x37;

const char* Printable(const char* name) {
    return name ? name : "";
}
} // namespace

// Builds the bits from stat, which follows symbolic links, so a link reports its target's type and
// mode. A writable regular file named ".cfg" gives 32 + 2 = 34, and a folder without the owner's
// write bit gives 16 + 1 = 17. An empty path or a failed stat gives 0.
int32_t File_AttributeBits(const std::string& path) {
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0) return 0;
    int32_t bits = S_ISDIR(info.st_mode) ? kAttributeFolder : S_ISREG(info.st_mode) ? kAttributeArchive : 0;
    if (!(info.st_mode & S_IWUSR)) bits |= kAttributeReadOnly;
    // Searching backwards from position 0 can match only there, so this tests whether the last
    // part of the path starts with a dot.
    if (File_GetName(path.c_str()).rfind('.', 0) == 0) bits |= kAttributeHidden;
    return bits & kAttributeMask;
}

void F_FileExists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    result = MakeReal(FileExistsBundle(name.Get()) || FileExistsSave(name.Get()));
}

void F_FileDelete(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    // A file that exists only in the program folder gives 0, and no delete is tried.
    result = MakeReal(FileExistsSave(name.Get()) && DeleteSaveFile(name.Get()));
}

void F_FileRename(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText from(args, 0);
    const ArgumentText to(args, 1);
    bool renamed = false;
    // Only a file in the save folder can be renamed, and the new name is mapped there too. An
    // empty mapped target counts as failure.
    if (FileExistsSave(from.Get())) {
        const std::string target = MapSavePath(to.Get());
        renamed = !target.empty() && File_RenameWithoutReplacing(AT_FDCWD, MapSavePath(from.Get()).c_str(),
                                                                  AT_FDCWD, target.c_str());
    }
    result = MakeReal(renamed);
}

void F_FileCopy(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText source(args, 0);
    const ArgumentText destination(args, 1);
    // Failure is the preset result, so both early returns below report -1; 0 is set only once the
    // write has succeeded.
    result = MakeReal(-1);
    const std::string from = MapExistingPath(source.Get());
    const std::string to = MapSavePath(destination.Get());
    File_CreateDirectoryFor(to.c_str());
    size_t length = 0;
    // The whole source is in memory before the destination is written, so the write does not
    // depend on the source file any more. The second attempt uses the name as the script gave it,
    // not the mapped path.
    MemBlock bytes = ReadWholeFile(from, length);
    if (!bytes) bytes = LoadFileFromBundle(source.Get(), length);
    if (!bytes) {
        ErrorConsole->Output("Unable to open source file %s\n", Printable(source.Get()));
        return;
    }
    if (!WriteFileReplacing(to, bytes.get(), length)) {
        ErrorConsole->Output("Unable to open destination file %s\n", Printable(destination.Get()));
        return;
    }
    result = MakeReal(0);
}

void F_DirectoryExists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    // The save folder is asked first, and the program folder only if that fails.
    result = MakeReal(File_DirectoryExists(MapSavePath(name.Get()).c_str()) ||
                      File_DirectoryExists(MapBundlePath(name.Get()).c_str()));
}

void F_DirectoryCreate(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    result = MakeReal(File_CreateDirectoryTree(MapSavePath(name.Get())));
}

void F_DirectoryDestroy(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    File_DeleteDirectory(MapSavePath(name.Get()).c_str());
}

void F_FileAttributes(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    // When no file is found under the name, the empty path gives 0.
    result = MakeReal(File_AttributeBits(MapExistingPath(name.Get())));
}
