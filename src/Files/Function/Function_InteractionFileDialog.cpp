// The open and save file dialogs. A chosen path goes on the user-file list of its kind, so that the
// file builtins may read (open) or write (save) it where the user picked it.
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Debug/InputQuery_Backend.h"
#include "Files/Function/Function_InteractionBuiltins.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/Win32/LoadSave.h"

namespace {
constexpr size_t kNameBuffer = 260; // the default name keeps at most 259 bytes

// "Text files|*.txt|All files|*.*": (name, patterns) pairs; a name without patterns is dropped.
std::vector<DialogFilter> SplitFilter(const std::string& filter) {
    std::vector<DialogFilter> pairs;
    size_t at = 0;
    while (at < filter.size()) {
        const size_t bar = filter.find('|', at);
        if (bar == std::string::npos) break;
        const size_t end = std::min(filter.find('|', bar + 1), filter.size());
        pairs.push_back({filter.substr(at, bar - at), filter.substr(bar + 1, end - bar - 1)});
        at = end + 1;
    }
    return pairs;
}

// The save dialog's default extension: after the first '.' of the first pattern, to its end.
std::string DefaultExtension(const std::string& filter) {
    const size_t bar = filter.find('|');
    if (bar == std::string::npos) return {};
    const size_t end = std::min(filter.find_first_of("|;", bar + 1), filter.size());
    const size_t dot = filter.find('.', bar + 1);
    if (dot == std::string::npos || dot >= end) return {};
    const std::string extension = filter.substr(dot + 1, end - dot - 1);
    return extension.find_first_of("*?") == std::string::npos ? extension : std::string();
}

// A chosen name without an extension gets the default one, as the system's save dialog gives it.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const size_t name = path.find_last_of('/');
    const bool hasDot = path.find('.', name == std::string::npos ? 0 : name + 1) != std::string::npos;
    return hasDot || extension.empty() ? path : path + "." + extension;
}

// Both dialogs: the chosen path, or none. The dialog runs in a process of its own, so the runner's
// current folder stays as it is.
std::optional<std::string> RunFileDialog(DialogKind kind, const char* filter, const char* name,
                                         const char* folder, const char* title) {
    if (GR_D3D_State().fullscreen) GR_D3D_ExitFullscreen();
    DialogShow dialog;
    dialog.kind = kind;
    const std::string filterText = filter ? filter : "";
    dialog.filters = SplitFilter(filterText);
    dialog.text = std::string(name ? name : "").substr(0, kNameBuffer - 1);
    dialog.folder = folder ? folder : "";
    dialog.caption = title ? title : "";
    const DialogAnswer answer = Dialog_Backend().Run(dialog);
    if (answer.button != DialogButton::Ok || answer.text.empty()) return std::nullopt;
    return kind == DialogKind::SaveFile ? WithExtension(answer.text, DefaultExtension(filterText))
                                        : answer.text;
}

// The builtins' common road: the path as a string (empty when cancelled), kept on the list.
void FileDialogBuiltin(ScriptValue& result, const ScriptValue* args, DialogKind kind,
                       const char* folder = nullptr, const char* title = nullptr) {
    const ArgumentText filter(args, 0);
    const ArgumentText name(args, 1);
    const std::optional<std::string> path = RunFileDialog(kind, filter.Get(), name.Get(), folder, title);
    SetStringValue(result, path ? path->c_str() : "");
    if (path)
        UserFileList_Add(kind == DialogKind::OpenFile ? UserFileList_Read() : UserFileList_Write(),
                         path->c_str(), false);
    IO_Clear();
}
} // namespace

INTERACTION_BUILTIN(F_GetOpenFilename) {
    FileDialogBuiltin(result, args, DialogKind::OpenFile);
}

INTERACTION_BUILTIN(F_GetSaveFilename) {
    FileDialogBuiltin(result, args, DialogKind::SaveFile);
}

INTERACTION_BUILTIN(F_GetOpenFilenameExt) {
    const ArgumentText folder(args, 2);
    const ArgumentText title(args, 3);
    FileDialogBuiltin(result, args, DialogKind::OpenFile, folder.Get(), title.Get());
}

INTERACTION_BUILTIN(F_GetSaveFilenameExt) {
    const ArgumentText folder(args, 2);
    const ArgumentText title(args, 3);
    FileDialogBuiltin(result, args, DialogKind::SaveFile, folder.Get(), title.Get());
}
