// Starting other programs, and the environment.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/Support/Support_Various.h"
#include "Files/Support/Win32/Support_FileM.h"
#include "Platform/MemoryManager.h"

void F_ExecuteProgram(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText program(args, 0);
    const ArgumentText arguments(args, 1);
    const bool wait = GetArgBool(args, 2);
    // The program starts in the folder that is current at the time of the call. The string is kept
    // in a local because only its c_str pointer is passed on.
    const std::string folder = File_GetCurrentDirectory();
    if (File_ExecuteProgram(program.Get(), arguments.Get(), folder.c_str(), wait)) {
        result = MakeReal(0);
        return;
    }
    // A null name is printed as "", since %s needs a real string.
    ErrorConsole->Output("Cannot execute %s\n", program.Get() ? program.Get() : "");
    result = MakeReal(-1);
}

void F_ExecuteShell(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText file(args, 0);
    const ArgumentText arguments(args, 1);
    // Set first, so a null or empty name returns 0 without starting anything or printing a line.
    result = MakeReal(0);
    if (!file.Get() || !*file.Get()) return;
    const std::string folder = File_GetCurrentDirectory();
    if (File_ShellExecute(file.Get(), arguments.Get(), folder.c_str())) return;
    ErrorConsole->Output("Cannot execute %s\n", file.Get());
    result = MakeReal(-1);
}

void F_EnvironmentGetVariable(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const ArgumentText name(args, 0);
    // This function owns the returned text, so it is freed only after the result has been set from
    // it. A null value gives "".
    char* value = Env_GetVariable(name.Get());
    SetStringValue(result, value ? value : "");
    MemFree(value);
}
