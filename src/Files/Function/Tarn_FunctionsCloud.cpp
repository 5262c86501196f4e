// The cloud builtins and the completion that turns a finished cloud request into the Cloud event.
#include <cstring>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Tarn_Backend.h"
#include "Files/Function/Tarn_FunctionsBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr int kCloudEventSubtype = 67;
constexpr size_t kPathLimit = 1024; // a mapped path must fit, or the file is not looked for

// The request's data as n + 2 bytes; by status the error text, the result text, or the description
// and the result text one after the other.
int CompleteCloud(HTTP_REQ_CONTEXT* request, void*, int* map) {
    const size_t n = static_cast<size_t>(request->resultBufferSize > 0 ? request->resultBufferSize : 0);
    std::string copy(reinterpret_cast<const char*>(request->resultBuffer ? request->resultBuffer : nullptr),
                     n);
    copy.append(2, '\0');
    const char* first = copy.c_str();
    const char* second = first + std::strlen(first) + 1;
    const int32_t status = request->httpStatus;
    const char* error = status < 0 ? first : nullptr;
    const char* resultText = status > 0 ? first : status == 0 ? second : nullptr;
    const char* description = status == 0 ? first : nullptr;
    const DsMapGroup entries[] = {{"id", static_cast<double>(request->id), nullptr},
                                  {"errorString", 0, error},
                                  {"resultString", 0, resultText},
                                  {"status", static_cast<double>(status), nullptr},
                                  {"description", 0, description}};
    *map = DsMap_CreateWithValues(entries, 5);
    return kCloudEventSubtype;
}

// The saves' checks; false after the error.
bool CheckSave(int argc, const ScriptValue* args) {
    if (argc != 2) {
        ShowRuntimeError("Illegal argument count", false);
        return false;
    }
    if (args[0].Kind() != VALUE_STRING && args[1].Kind() != VALUE_STRING) {
        ShowRuntimeError("Illegal argument type", false);
        return false;
    }
    return true;
}

void Save(ScriptValue& result, const char* data, size_t size, const ScriptValue* args) {
    const ArgumentText description(args, 1);
    const int32_t id = AsyncRequestNextId();
    if (Device_Backend().cloudSave) Device_Backend().cloudSave(data, size, description.Get(), CompleteCloud);
    result = MakeReal(id);
}

// The save folder first, then the program folder; a path over the limit is refused, never cut.
std::string FindCloudFile(const char* name) {
    std::string path;
    if (FileExistsSave(name))
        path = MapSavePath(name);
    else if (FileExistsBundle(name))
        path = MapBundlePath(name);
    return path.size() < kPathLimit ? path : std::string();
}
} // namespace

TARN_BUILTIN(F_CloudStringSave) {
    result = MakeReal(0);
    if (!CheckSave(argc, args)) return;
    const ArgumentText data(args, 0);
    const char* text = data.Get() ? data.Get() : "";
    Save(result, text, std::strlen(text), args);
}

TARN_BUILTIN(F_CloudFileSave) {
    result = MakeReal(0);
    if (!CheckSave(argc, args)) return;
    const ArgumentText name(args, 0);
    const char* given = name.Get() ? name.Get() : "";
    const std::string path = FindCloudFile(given);
    if (path.empty()) {
        ErrorConsole->Output("ERROR!!! :: Failed to open file: %s\n", given);
        return;
    }
    size_t length = 0;
    const MemBlock contents = ReadWholeFile(path, length);
    if (!contents) {
        ErrorConsole->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    Save(result, reinterpret_cast<const char*>(contents.get()), length, args);
}

TARN_BUILTIN(F_CloudSynchronise) {
    const int32_t id = AsyncRequestNextId();
    if (Device_Backend().cloudSynchronise) Device_Backend().cloudSynchronise(CompleteCloud);
    result = MakeReal(id);
}

namespace {
constexpr BuiltinRow kCloud[] = {
    {"cloud_file_save", F_CloudFileSave, 2, true},
    {"cloud_string_save", F_CloudStringSave, 2, true},
    {"cloud_synchronise", F_CloudSynchronise, 0, true},
};
} // namespace

const DeviceFamily kCloudFamily = Family("cloud", kCloud);

// The completion for tests and back ends that finish a request.
AsyncProcessFn Cloud_Completion() {
    return CompleteCloud;
}
