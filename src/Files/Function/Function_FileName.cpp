// The file-name dissectors. They split texts as Windows does ('\' and '/' both separate); only
// filename_path and filename_dir look at the disk, for a bare name.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
// The folder of a path; for a name without one, the folder where the file exists (save folder
// first), else "".
std::string FolderOf(const char* path) {
    const std::string folder = File_GetPath(path);
    if (!folder.empty()) return folder;
    const std::string mapped = MapExistingPath(path);
    return mapped.empty() ? std::string() : File_GetPath(mapped.c_str());
}

// The path argument; a missing one is the builtin's fatal error.
const char* PathArgument(const ArgumentText& path, const char* message) {
    if (!path.Get()) ShowRuntimeError(message, true);
    return path.Get();
}
} // namespace

void F_FilenameName(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText path(args, 0);
    File_ResultText(result, File_GetName(path.Get()));
}

void F_FilenamePath(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText path(args, 0);
    const char* text = PathArgument(path, "null string passed to filename_path");
    if (!text) return;
    const std::string folder = FolderOf(text);
    File_ResultText(result, folder.empty() ? folder : folder + "\\");
}

void F_FilenameDir(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText path(args, 0);
    const char* text = PathArgument(path, "null string passed to filename_dir");
    if (!text) return;
    std::string folder = FolderOf(text);
    if (folder.size() > 1) File_StripTrailingBackslash(folder);
    File_ResultText(result, folder);
}

void F_FilenameDrive(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText path(args, 0);
    File_ResultText(result, File_GetDrive(path.Get()));
}

void F_FilenameExt(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText path(args, 0);
    File_ResultText(result, File_GetExtension(path.Get()));
}

void F_FilenameChangeExt(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText path(args, 0);
    const ArgumentText extension(args, 1);
    if (!path.Get()) {
        SetStringValue(result, "");
        return;
    }
    const std::string text = path.Get();
    const std::string ext = extension.Get() ? extension.Get() : "";
    const size_t dot = text.rfind('.');
    if (dot != std::string::npos) {
        File_ResultText(result, text.substr(0, dot) + ext);
        return;
    }
    File_ResultText(result, ext.empty() || ext[0] == '.' ? text + ext : text + "." + ext);
}
