// The external-function layer under the extensions: a library is loaded only by its absolute path
// inside the program folder (the data file's folder), never from the save folder or the system's
// search path, and its exports are called through libffi with reals (double) and texts (const
// char*) as they were declared. A library that cannot be loaded, or an export that is missing,
// gives no handle; a call without a handle, of a freed library or with "-ext" on the command line
// does nothing and yields the real 0. Definitions stay until DLL_FreeAll, so handles stay valid.
#pragma once

#include <string>

inline constexpr int kExternalMaxArgs = 16;

// Defines an external function: `library` is a name relative to the program folder (an absolute
// name or a ".." step is refused), `stringArgs[k]` tells whether argument k is a text. The export
// is looked up by its name, else by its decorated name. An export whose name holds
// "RegisterCallbacks" is called at once with Async_CreateEventWithDsMap, the variadic
// DsMap_CreateWithValues, DsMap_AddDouble and DsMap_AddString. Returns the function's handle (0
// upward) or -1.
int DLL_Define(const char* library, const char* entry, int conventionFlag, int argCount,
               const bool stringArgs[kExternalMaxArgs + 1], bool stringResult);

// One call's arguments and result in native form.
struct ExternalCallResult {
    bool isString = false;
    double real = 0;
    std::string text;
};

// Calls a defined function when the handle is valid and the argument count is the defined one;
// `reals[k]` and `texts[k]` hold argument k for a real and a text parameter. False when nothing
// was called (the result then is the real 0).
bool DLL_CallNative(int handle, int argCount, const double* reals, const char* const* texts,
                    ExternalCallResult& result);

// "_<name>@<bytes>": 4 bytes for each text argument, 8 for each real.
std::string DLL_DecoratedName(const char* name, int argCount, const bool* stringArgs);

struct ScriptValue;

// The call with script values: reals read through the argument reader (kinds it does not convert
// give 0), texts from string values (a pointer value passes the pointer itself, other kinds null).
// The result becomes the real 0 first, then the function's real or a copy of its text.
void DLL_Call(int handle, int argCount, const ScriptValue* args, ScriptValue& result);

// Unloads the library of that name (resolved as definitions resolve it) once; its functions then
// do nothing until a new definition loads it again.
void DLL_Free(const char* library);

// An extension function by its function id (500,000 upward): false when it has none.
bool ExtensionFunction_CallById(int id, int argCount, const ScriptValue* args, ScriptValue& result);

// Unloads every library and forgets every definition.
void DLL_FreeAll();
