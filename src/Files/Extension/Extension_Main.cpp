/*
 * Turns the extension chunk into packages and routes calls by function id to external functions.
 * Extension_Load reads the records, then Extension_Prepare drops the engine's packages, defines
 * constants and fills the table that calls look ids up in. Until that has run the table is empty
 * and a call answers false. Everything lives in the one object that State() returns, and table
 * entries point into the packages it owns. The start and end functions named by the files run
 * through the last part, by script or by table.
 */
#include "Files/Extension/Extension_Main.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Support/Win32/Support_DLLM.h"
#include "Files/Script/Script_Main.h"

namespace {
constexpr int kStdCallKind = 12;

// The function pointer does not own: it is good only while its package lives. A handle or route of
// -1 means none.
struct ExtensionEntry {
    CExtensionFunction* function = nullptr;
    int handle = -1;
    int route = -1;
};

struct Extensions {
    // A dropped package leaves a null in its slot, so the other indices hold and each loop has to
    // test for null.
    std::vector<MemPtr<CExtensionPackage>> packages;
    // Function ids need not be dense: the table is kept by id, so a large id costs nothing.
    std::map<int, ExtensionEntry> table;
    int maxId = -1;
};

Extensions& State() {
    static Extensions extensions;
    return extensions;
}

// The non-zero record offsets of a list.
std::vector<uint32_t> ListedRecords(const DataRecord& record, uint64_t at) {
    std::vector<uint32_t> offsets;
    const uint32_t count = record.ListCount(at);
    for (uint32_t i = 0; i < count; ++i)
        if (const uint32_t offset = record.ListEntry(at, i)) offsets.push_back(offset);
    return offsets;
}

void ReadFunction(const DataRecord& record, CExtensionFunction& function) {
    function.SetName(record.Text(0));
    function.SetId(record.I32(4));
    function.SetCallKind(record.I32(8));
    function.SetReturnKind(record.I32(12));
    function.SetExternalName(record.Text(16));
    // The full count is stored, but at most 16 kinds are read: a count of 20 reads offsets 24 to
    // 84, and a negative count reads none.
    const int32_t argCount = record.I32(20);
    function.SetArgCount(argCount);
    for (int k = 0; k < std::min(argCount, CExtensionFunction::kMaxArgKinds); ++k)
        function.SetArgKind(k, record.I32(24 + 4 * k));
}

void ReadFile(const DataRecord& record, CExtensionFile& file) {
    file.SetFileName(record.Text(0));
    // The final function's text comes before the initialisation function's in the record, at 4 and
    // 8.
    file.SetFinalFunction(record.Text(4));
    file.SetInitFunction(record.Text(8));
    file.SetKind(record.I32(12));
    const uint32_t count = record.ListCount(16);
    file.SetFunctionCount(static_cast<int>(count));
    for (uint32_t i = 0; i < count; ++i)
        ReadFunction(record.At(record.ListEntry(16, i)), *file.GetFunction(i));
}

void ReadPackage(const DataRecord& record, CExtensionPackage& package) {
    package.SetFolder(record.Text(0));
    package.SetName(record.Text(4));
    package.SetClassName(record.Text(8));
    // Sizing by the filtered list means a zero entry makes no empty file; the files after it close
    // up.
    const std::vector<uint32_t> files = ListedRecords(record, 12);
    package.SetFileCount(static_cast<int>(files.size()));
    for (size_t i = 0; i < files.size(); ++i)
        ReadFile(record.At(files[i]), *package.GetFile(static_cast<int>(i)));
}

bool IsEnginePackage(const CExtensionPackage& package) {
    return package.GetFolder() && std::strcmp(package.GetFolder(), "Tarn") == 0;
}

template <typename Visit>
void ForEachFunction(Visit&& visit) {
    for (const MemPtr<CExtensionPackage>& package : State().packages) {
        if (!package) continue;
        for (int f = 0; f < package->GetFileCount(); ++f) {
            const CExtensionFile& file = *package->GetFile(f);
            for (int i = 0; i < file.GetFunctionCount(); ++i)
                visit(*package, file, *file.GetFunction(i));
        }
    }
}

void Define(CExtensionPackage& package, const CExtensionFile& file, CExtensionFunction& function) {
    // Set before the id test, so functions without a usable id know their package too.
    function.SetPackage(&package);
    if (function.GetId() < 0) return; // no id a call could reach
    // Indices past the 16 stored kinds read as real, so their flags are false.
    bool stringArgs[kExternalMaxArgs + 1];
    for (int k = 0; k <= kExternalMaxArgs; ++k)
        stringArgs[k] = function.GetArgKind(k) == CExtensionFunction::kString;
    // When two functions share an id the later one takes over the entry, and calls by id reach
    // that one.
    ExtensionEntry& entry = State().table[function.GetId()];
    entry.function = &function;
    // Call kind 12 passes 0 as the third argument, every other kind 1.
    entry.handle = DLL_Define(file.GetFileName(), function.GetExternalName(),
                              function.GetCallKind() == kStdCallKind ? 0 : 1, function.GetArgCount(),
                              stringArgs, function.GetReturnKind() == CExtensionFunction::kString);
    // The route is 0 whatever handle came back, so calls still go to DLL_Call.
    entry.route = 0;
}

bool DefineConstants(const CExtensionPackage& package) {
    for (int f = 0; f < package.GetFileCount(); ++f) {
        const CExtensionFile& file = *package.GetFile(f);
        for (int c = 0; c < file.GetConstantCount(); ++c) {
            const CExtensionConstant& constant = *file.GetConstant(c);
            if (!Code_Constant_AddDefinition(constant.GetName(), constant.GetValue())) return false;
        }
    }
    return true;
}

const ExtensionEntry* FindEntry(int id) {
    const auto found = State().table.find(id);
    return found == State().table.end() ? nullptr : &found->second;
}
} // namespace

void Extension_Load(const GameChunk& chunk) {
    Extension_Free();
    for (const uint32_t offset : ListedRecords(chunk, 0)) {
        MemPtr<CExtensionPackage> package = MakeMem<CExtensionPackage>();
        ReadPackage(chunk.At(offset), *package);
        State().packages.push_back(std::move(package));
    }
}

bool Extension_Prepare() {
    Extensions& state = State();
    for (MemPtr<CExtensionPackage>& package : state.packages) {
        // This has to come before the constants and functions are defined, so that nothing of the
        // engine's packages is registered.
        if (package && IsEnginePackage(*package)) package.reset();
        // A refused constant leaves before the table is cleared or filled; straight after a load
        // it is still empty.
        if (package && !DefineConstants(*package)) return false;
    }
    // Entries of an earlier run may point into packages dropped just above, so the table is built
    // afresh.
    state.table.clear();
    state.maxId = -1;
    ForEachFunction(
        [&state](CExtensionPackage& package, const CExtensionFile& file, CExtensionFunction& function) {
            // Starting from -1, negative ids cannot change the result: ids 3, -1 and 7 give 7.
            state.maxId = std::max(state.maxId, function.GetId());
            Define(package, file, function);
        });
    return true;
}

// Searches the packages and not the table, so it also works before preparation. A match whose own
// id is -1 looks the same as no match.
int Extension_FindFunction(const char* name) {
    for (const MemPtr<CExtensionPackage>& package : State().packages) {
        if (!package) continue;
        if (const CExtensionFunction* function = package->FindFunction(name)) return function->GetId();
    }
    return -1;
}

// When this answers false, result is left untouched.
bool Extension_CallFunction(int id, int argCount, const ScriptValue* args, ScriptValue& result) {
    const ExtensionEntry* entry = FindEntry(id);
    if (!entry || entry->route != 0) return false;
    DLL_Call(entry->handle, argCount, args, result);
    return true;
}

void Extension_Free() {
    // Packages and table go together, as the entries point into the packages; the largest id
    // returns to -1.
    State() = Extensions{};
    DLL_FreeAll();
}

// Counts the slots of dropped packages too, so a loop up to this count must expect null from
// Extension_GetPackage.
int Extension_PackageCount() {
    return static_cast<int>(State().packages.size());
}

CExtensionPackage* Extension_GetPackage(int index) {
    const auto& packages = State().packages;
    return index >= 0 && static_cast<size_t>(index) < packages.size() ? packages[index].get() : nullptr;
}

int Extension_MaxFunctionId() {
    return State().maxId;
}

CExtensionFunction* Extension_GetFunction(int id) {
    const ExtensionEntry* entry = FindEntry(id);
    return entry ? entry->function : nullptr;
}

int Extension_GetHandle(int id) {
    const ExtensionEntry* entry = FindEntry(id);
    return entry ? entry->handle : -1;
}

int Extension_GetRoute(int id) {
    const ExtensionEntry* entry = FindEntry(id);
    return entry ? entry->route : -1;
}

namespace {
// The member pointer picks which of a file's two names is read, so one pair of functions serves
// both the start and the end. The message is used as a format and must hold exactly one %s.
struct FileFunction {
    const char* (CExtensionFile::*name)() const;
    const char* missing; // the message for a name that nothing has
};

constexpr FileFunction kInitialisation = {&CExtensionFile::GetInitFunction,
                                          "Could not locate initialization function %s"};
constexpr FileFunction kFinalisation = {&CExtensionFile::GetFinalFunction,
                                        "Could not locate finalization function %s"};

// Runs one file's function of that kind; false (after the fatal error) when it could not.
bool RunFileFunction(const CExtensionPackage& package, const char* name, const FileFunction& kind) {
    // Owned here, so it is freed on every way out, after the script has finished with it.
    const MemPtr<CInstance> temporary = MakeMem<CInstance>(0.0f, 0.0f, 0, 0, false);
    const int script = Script_Find(name);
    // A script hides a package function of the same name, even when the script then fails.
    if (script >= 0) {
        ScopedValue result;
        if (Script_Perform(script, temporary.get(), temporary.get(), 0, &result.Get(), nullptr)) return true;
        const RefString* error = Error_LastText();
        const std::string text = error && error->text ? error->text : ""; // showing replaces error_last
        ShowError(text.c_str(), true);
        return false;
    }
    const CExtensionFunction* function = package.FindFunction(name);
    if (!function) {
        char message[1024];
        std::snprintf(message, sizeof message, kind.missing, name);
        ShowError(message, true);
        return false;
    }
    ScopedValue result;
    // Neither the answer nor the result is looked at: once the function is found by name, the step
    // counts as done.
    Extension_CallFunction(function->GetId(), 0, nullptr, result.Get());
    return true;
}

bool RunFileFunctions(const FileFunction& kind) {
    for (const MemPtr<CExtensionPackage>& package : State().packages) {
        if (!package) continue;
        for (int f = 0; f < package->GetFileCount(); ++f) {
            const char* name = (package->GetFile(f)->*kind.name)();
            // The first failure ends the walk, and the files after it are not run.
            if (name && *name && !RunFileFunction(*package, name, kind)) return false;
        }
    }
    return true;
}
} // namespace

// Needs Extension_Prepare first: external functions are reached through the table, and the
// engine's packages must be gone.
bool Extension_Init() {
    return RunFileFunctions(kInitialisation);
}

// Must run before Extension_Free, which deletes the names and functions it walks. The files go in
// the same order as at the start, not in reverse.
bool Extension_Final() {
    return RunFileFunctions(kFinalisation);
}
