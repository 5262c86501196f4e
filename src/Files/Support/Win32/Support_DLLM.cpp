/*
 * Turns declared library exports into integer handles and calls them through libffi. A definition
 * checks the arguments, resolves and loads the library, finds the export and appends a record
 * whose index is the handle. A script call is converted into parallel arrays of reals and texts,
 * from which the native call picks by the declared types. Loaded modules and records live in one
 * shared object; freeing a single library only marks its records, so that the other indexes do not
 * shift.
 */
#include "Files/Support/Win32/Support_DLLM.h"

#include <dlfcn.h>
#include <ffi.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Value.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Win32/CommandLine.h"

namespace {
// The code Windows gives for a library that cannot be found, which the message reports.
constexpr int kModuleNotFound = 126;
// Above this count every argument must be a real: four arguments may mix reals and texts, but five
// with one text are refused.
constexpr int kMaxArgsWithStrings = 4;

struct ExternalFunction {
    std::string path;       // the resolved library path
    void* module = nullptr; // null once the library is freed: calls then do nothing
    void* entry = nullptr;
    int argCount = 0;
    bool stringArgs[kExternalMaxArgs] = {};
    bool stringResult = false;
    // ffi_prep_cif keeps a pointer to this array inside `cif`, so the record must stay at one
    // address once prepared. The vector therefore holds records by unique_ptr, and its growth
    // moves only the pointers.
    ffi_type* types[kExternalMaxArgs] = {};
    ffi_cif cif{};
};

// The map owns the module handles; the records only borrow them, which is why one library is
// closed once however many functions were defined from it.
struct ExternalLibraries {
    std::map<std::string, void*> modules; // by resolved path, loaded once
    std::vector<std::unique_ptr<ExternalFunction>> functions;

    ~ExternalLibraries() { Close(); }
    // Clearing both containers lets this run again without closing a module twice, as happens when
    // the destructor follows an explicit DLL_FreeAll.
    void Close() {
        for (auto& [path, module] : modules)
            if (module) dlclose(module);
        modules.clear();
        functions.clear();
    }
};

ExternalLibraries& Libraries() {
    static ExternalLibraries libraries;
    return libraries;
}

// The library's absolute path inside the program folder; empty when the name would leave it.
std::string ResolveInProgramFolder(const char* library) {
    if (!library || !*library) return {};
    const std::filesystem::path name(library);
    if (name.is_absolute()) return {};
    // Whole path steps are compared, so "a..b" passes, while "sub/../x.so" is refused although it
    // would end up inside the folder.
    for (const auto& part : name)
        if (part == "..") return {};
    const std::string& folder = Runner_Game().folder;
    if (folder.empty()) return {};
    std::error_code error;
    const std::filesystem::path base = std::filesystem::absolute(folder, error);
    // Normalising gives "./x.so" and "x.so" the same text, and so the same key in the module map.
    // The error_code overload above reports failure without throwing.
    return error ? std::string() : (base / name).lexically_normal().string();
}

// The library loaded from the path, once for every definition from it until it is freed.
void* LoadModule(const std::string& path) {
    ExternalLibraries& libraries = Libraries();
    const auto found = libraries.modules.find(path);
    if (found != libraries.modules.end()) return found->second;
    // An empty path stands for a refused name and must not reach dlopen, but it still gets the
    // failure message. RTLD_NOW makes an unresolved function symbol fail here rather than during a
    // later call. A failed load is not remembered, so the next definition tries again.
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        OutputConsole->Output("LoadLibraryA failed with error code %d\n", kModuleNotFound);
        return nullptr;
    }
    libraries.modules.emplace(path, module);
    return module;
}

// Runs before anything is copied into the arrays of kExternalMaxArgs elements, whose bounds depend
// on it. A negative count is refused too, but without a message.
bool CheckArguments(const char* entry, int argCount, const bool* stringArgs) {
    if (argCount > kExternalMaxArgs) {
        ErrorConsole->Output(
            "ERROR :: DLL_Define :: function %s has too many parameters (limit 16) - has %d\n", entry,
            argCount);
        return false;
    }
    if (argCount > kMaxArgsWithStrings) {
        for (int k = 0; k < argCount; ++k) {
            if (!stringArgs[k]) continue;
            ErrorConsole->Output("ERROR :: DLL_Define :: function %s has more than 4 parameters and they are "
                                 "not all numbers\n",
                                 entry);
            return false;
        }
    }
    return argCount >= 0;
}

// The four runner entries an extension's "RegisterCallbacks" receives, in this order.
void RegisterCallbacks(void* entry) {
    using Register = void (*)(void*, void*, void*, void*);
    // Assigning to a typed pointer makes the compiler check the variadic signature, which the cast
    // to void* below would no longer do.
    int (*createWithValues)(int, ...) = DsMap_CreateWithValues;
    reinterpret_cast<Register>(entry)(reinterpret_cast<void*>(Async_CreateEventWithDsMap),
                                      reinterpret_cast<void*>(createWithValues), reinterpret_cast<void*>(DsMap_AddDouble),
                                      reinterpret_cast<void*>(DsMap_AddString));
}
} // namespace

// For "add" with a real, a text and a real, the sum is 8 + 4 + 8 = 20 and the name is "_add@20".
std::string DLL_DecoratedName(const char* name, int argCount, const bool* stringArgs) {
    int bytes = 0;
    for (int k = 0; k < argCount; ++k)
        bytes += stringArgs[k] ? 4 : 8;
    return "_" + std::string(name) + "@" + std::to_string(bytes);
}

int DLL_Define(const char* library, const char* entry, int conventionFlag, int argCount,
               const bool stringArgs[kExternalMaxArgs + 1], bool stringResult) {
    (void)conventionFlag; // the convention follows from the name the export is found under
    const char* name = entry ? entry : "";
    if (!CheckArguments(name, argCount, stringArgs)) return -1;
    auto function = std::make_unique<ExternalFunction>();
    function->path = ResolveInProgramFolder(library);
    function->module = LoadModule(function->path);
    if (!function->module) return -1;
    function->entry = dlsym(function->module, name);
    // ELF linkers read '@' as a symbol version, so no library carries this form; looked up all the same.
    if (!function->entry) function->entry = dlsym(function->module, DLL_DecoratedName(name, argCount, stringArgs).c_str());
    // From here on a failure returns -1 but leaves the library in the module map, where a later
    // definition finds it already loaded.
    if (!function->entry) return -1;
    function->argCount = argCount;
    function->stringResult = stringResult;
    for (int k = 0; k < argCount; ++k) {
        function->stringArgs[k] = stringArgs[k];
        function->types[k] = stringArgs[k] ? &ffi_type_pointer : &ffi_type_double;
    }
    ffi_type* result = stringResult ? &ffi_type_pointer : &ffi_type_double;
    if (ffi_prep_cif(&function->cif, FFI_DEFAULT_ABI, static_cast<unsigned>(argCount), result,
                     function->types) != FFI_OK)
        return -1;
    // The entry is taken out now because `function` is null after the move into the vector. The
    // name only has to contain the word, so a prefix or suffix also matches.
    void* const registered = std::strstr(name, "RegisterCallbacks") ? function->entry : nullptr;
    Libraries().functions.push_back(std::move(function));
    if (registered) RegisterCallbacks(registered);
    return static_cast<int>(Libraries().functions.size() - 1);
}

bool DLL_CallNative(int handle, int argCount, const double* reals, const char* const* texts,
                    ExternalCallResult& result) {
    result = ExternalCallResult{};
    ExternalLibraries& libraries = Libraries();
    if (handle < 0 || static_cast<size_t>(handle) >= libraries.functions.size()) return false;
    const ExternalFunction& function = *libraries.functions[handle];
    // The count must match because libffi reads as many value pointers as the prepared call has
    // arguments.
    if (argCount != function.argCount || !function.module || CommandLine().dllCallsOff) return false;
    void* values[kExternalMaxArgs];
    // libffi wants the address of each argument, not its value: for a text that is the address of
    // the char pointer in `texts`, for a real that of the double. Both arrays must therefore stay
    // alive until ffi_call returns.
    for (int k = 0; k < argCount; ++k)
        values[k] = function.stringArgs[k] ? static_cast<void*>(const_cast<const char**>(&texts[k]))
                                           : static_cast<void*>(const_cast<double*>(&reals[k]));
    // The ffi_arg member keeps the buffer at least as large as libffi requires for a return value.
    union {
        double real;
        const char* text;
        ffi_arg word;
    } returned{};
    ffi_call(const_cast<ffi_cif*>(&function.cif), FFI_FN(function.entry), &returned, values);
    result.isString = function.stringResult;
    if (function.stringResult) {
        // The text is copied and the library's pointer is not freed here; a null pointer leaves
        // the empty string.
        if (returned.text) result.text = returned.text;
    } else {
        result.real = returned.real;
    }
    return true;
}

namespace {
// Decides which kinds may go to GetArgReal; DLL_Call passes 0 for the others without calling it.
bool ReadsAsReal(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_OBJECT:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
        return true;
    default:
        return false;
    }
}

const char* TextOf(const ScriptValue& value) {
    if (value.Kind() == VALUE_PTR) return static_cast<const char*>(value.ptr);
    return Value_GetStringText(value);
}
} // namespace

void DLL_Call(int handle, int argCount, const ScriptValue* args, ScriptValue& result) {
    ClearValue(result);
    // Set before the checks, so each early return below leaves the real 0.
    result = MakeReal(0);
    if (argCount < 0 || argCount > kExternalMaxArgs) return;
    double reals[kExternalMaxArgs] = {};
    const char* texts[kExternalMaxArgs] = {};
    // Both forms are filled for each argument, since the declared types are known only to the
    // record that DLL_CallNative looks up.
    for (int k = 0; k < argCount; ++k) {
        reals[k] = ReadsAsReal(args[k]) ? GetArgReal(args, k) : 0;
        texts[k] = TextOf(args[k]);
    }
    ExternalCallResult returned;
    if (!DLL_CallNative(handle, argCount, reals, texts, returned)) return;
    if (returned.isString) {
        SetStringValue(result, returned.text.c_str());
    } else {
        result = MakeReal(returned.real);
    }
}

void DLL_Free(const char* library) {
    ExternalLibraries& libraries = Libraries();
    // A refused name resolves to the empty path, which is never a key because LoadModule stores
    // only modules that loaded.
    const auto found = libraries.modules.find(ResolveInProgramFolder(library));
    if (found == libraries.modules.end()) return;
    dlclose(found->second);
    // The entry is erased last because the loop still compares with its key. Loading the library
    // again does not revive these records; a new definition gets a new handle.
    for (const auto& function : libraries.functions)
        if (function->path == found->first) function->module = nullptr;
    libraries.modules.erase(found);
}

bool ExtensionFunction_CallById(int id, int argCount, const ScriptValue* args, ScriptValue& result) {
    // Function ids are offset by the base, so the id equal to the base is extension function 0.
    return Extension_CallFunction(id - kExtensionFunctionBase, argCount, args, result);
}

void DLL_FreeAll() {
    // Numbering starts at 0 again afterwards, so a handle kept from before may later name a
    // different function.
    Libraries().Close();
}
