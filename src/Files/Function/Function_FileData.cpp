// The JSON, CSV, zip and parameter builtins of the file group.
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/Function/Function_Json.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Run/Run_Command.h"
#include "Files/Support/Support_Various.h"
#include "Win32/CommandLine.h"

// Thin entries that check or convert script arguments, pass them to the JSON, CSV, zip and command
// line code, and turn the answer into a real or a string. They keep no state of their own; the two
// parameter builtins read the same argument list, so the count from one bounds the index of the
// other.
void F_JsonEncode(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    std::string text;
    DsMap_EncodeJson(GetArgInt32(args, 0), text);
    File_ResultText(result, text);
}

void F_JsonDecode(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Kind() picks the decoder: a string is decoded as text, and any other kind is read as a real.
    const int map = args[0].Kind() == VALUE_STRING ? Json_DecodeText(Value_GetStringText(args[0]))
                                                   : Json_DecodeReal(GetArgReal(args, 0));
    result = MakeReal(map);
}

void F_LoadCsv(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // A number is not converted to a file name: it shows the error and gives -1.
    if (args[0].Kind() != VALUE_STRING) {
        ShowRuntimeError("load_csv - parameter should be a filename", false);
        result = MakeReal(-1);
        return;
    }
    result = MakeReal(LoadCSV(Value_GetStringText(args[0])));
}

// The archive is read from the save folder, else from the program folder; the entries land in the
// folder inside the save folder.
void F_ZipUnzip(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText archive(args, 0);
    const ArgumentText folder(args, 1);
    const std::string path = MapExistingPath(archive.Get());
    result = MakeReal(Command_UnzipArchive(archive.Get(), path, folder.Get(), nullptr, 0, 0));
}

void F_ParameterCount(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(static_cast<double>(CommandLine().arguments.size()));
}

void F_ParameterString(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const std::vector<std::string>& arguments = CommandLine().arguments;
    const int index = GetArgInt32(args, 0);
    // Indexes start at 0, and one out of range gives an empty string: with two arguments, 0 and 1
    // give text while -1 and 2 give "". The test for negatives comes before the cast to an
    // unsigned type.
    File_ResultText(result, index >= 0 && static_cast<size_t>(index) < arguments.size() ? arguments[index] : "");
}
