// The older single-file builtins: one file at a time in text entry 0, with the C library's text
// mode done by hand (CR LF reads as LF, every LF is written as CR LF). Names are mapped as for
// every other file builtin; a file open for writing reaches the disk, through a temporary file
// renamed over it, at file_close, at the next open or at the end of the game.
#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
constexpr size_t kLongestRead = 1023;
constexpr int kEnd = -1;

TextFileEntry& Legacy() {
    return File_Tables().text[0];
}

LoadSaveFile* LegacyIn(int32_t state, const char* message) {
    TextFileEntry& entry = Legacy();
    if (entry.state == state && entry.file) return entry.file.get();
    ShowRuntimeError(message, false);
    return nullptr;
}

// One character as the C library's text mode reads it; kEnd (and the end indicator set) at the end.
int TextGetC(TextFileEntry& entry) {
    LoadSaveFile& file = *entry.file;
    const int32_t position = file.Position();
    if (position >= file.Size()) {
        entry.eof = true;
        return kEnd;
    }
    const uint8_t* bytes = file.Bytes();
    const bool pair = bytes[position] == '\r' && position + 1 < file.Size() && bytes[position + 1] == '\n';
    file.SetPosition(position + (pair ? 2 : 1));
    return pair ? '\n' : bytes[position];
}

void Open(std::string path, LoadSaveFilePtr file, int32_t state) {
    TextFileEntry& entry = Legacy();
    entry.name = std::move(path);
    entry.file = std::move(file);
    entry.state = entry.file ? state : 0;
}

// Closes what entry 0 holds, then opens the save-folder path of the name with `open`; a missing
// name raises the message.
template <typename Opener>
void OpenForWriting(const char* name, const char* message, Opener open) {
    File_CloseLegacy();
    if (!name) {
        ShowRuntimeError(message, false);
        return;
    }
    std::string path = MapSavePath(name);
    LoadSaveFilePtr file = open(path);
    Open(std::move(path), std::move(file), 2);
}

// Reads up to kLongestRead characters, stopping after `stop` returns true for the one just read.
template <typename Stops>
void ReadCharacters(ScriptValue& result, TextFileEntry& entry, bool keepStop, Stops stops) {
    std::string text;
    while (text.size() < kLongestRead) {
        const int c = TextGetC(entry);
        if (c == kEnd) break;
        if (stops(c)) {
            if (keepStop) text += static_cast<char>(c);
            break;
        }
        text += static_cast<char>(c);
    }
    File_ResultText(result, text);
}
} // namespace

void F_FileOpenRead(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    File_CloseLegacy();
    std::string path = MapExistingPath(name.Get());
    if (!File_Exists(path.c_str())) return;
    LoadSaveFilePtr file = LoadSave_FOpen(path.c_str(), "r");
    Open(std::move(path), std::move(file), 1);
}

void F_FileOpenWrite(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    OpenForWriting(name.Get(), "Error opening file for writing.", [&name](const std::string& path) {
        File_CreateDirectoryFor(path.c_str());
        return LoadSave_FOpen(path.c_str(), "w");
    });
}

void F_FileOpenAppend(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    OpenForWriting(name.Get(), "Error opening file for appending.",
                   [&name](const std::string& path) { return File_OpenForAppend(name.Get(), path, "a+"); });
}

void F_FileClose(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    File_CloseLegacy();
}

void F_FileEof(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    if (LegacyIn(1, "File is not opened for reading.")) result = MakeReal(Legacy().eof);
}

void F_FileReadString(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    if (!LegacyIn(1, "File not opened for reading.")) return;
    ReadCharacters(result, Legacy(), false, [](int c) { return c == '\r' || c == '\n'; });
}

void F_FileReadln(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    if (!LegacyIn(1, "File not opened for reading.")) return;
    ReadCharacters(result, Legacy(), true, [](int c) { return c == '\n'; });
}

void F_FileReadReal(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    LoadSaveFile* file = LegacyIn(1, "File not opened for reading.");
    if (!file) return;
    double value = 0;
    LoadSave_FReadReal(*file, value);
    if (LoadSave_FEof(*file)) Legacy().eof = true;
    result = MakeReal(value);
}

void F_FileWriteString(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    LoadSaveFile* file = LegacyIn(2, "File not opened for writing.");
    if (!file) return;
    const ArgumentText text(args, 0);
    LoadSave_FWriteTextCMode(*file, text.Get());
}

void F_FileWriteReal(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    LoadSaveFile* file = LegacyIn(2, "File not opened for writing.");
    if (!file) return;
    const RealText number = Text_FormatReal(GetArgReal(args, 0), 'f', 4, 10);
    LoadSave_FWrite(number.text, 1, number.length, *file);
}

void F_FileWriteln(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    if (LoadSaveFile* file = LegacyIn(2, "File not opened for writing.")) LoadSave_FWriteTextCMode(*file, "\n");
}
