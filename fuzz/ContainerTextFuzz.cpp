// Feeds arbitrary bytes to the JSON tokenizer (whole, and with an explicit length) and, as text, to
// the six containers' text readers, legacy flag on and off. Every read must end cleanly inside the
// input; what a container read is written back and released.
#include <cstdint>
#include <string>

#include <json-c/json.h>

#include "Files/Base/Console.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Json.h"
#include "Platform/MemoryManager.h"

namespace {
DummyConsole g_quiet;

template <typename T, typename... Made>
void ReadAndWrite(const char* text, bool legacy, Made... made) {
    T container(made...);
    container.ReadFromString(text, legacy);
    MemFree(container.WriteToString());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    DebugConsole = ErrorConsole = OutputConsole = &g_quiet;
    const std::string text(reinterpret_cast<const char*>(bytes), size);

    json_object* root = Json_Parse(text.c_str());
    if (!Json_IsError(root)) json_object_put(root);
    JsonTokener* tokener = JsonTokener_New();
    json_object_put(JsonTokener_Parse(tokener, reinterpret_cast<const char*>(bytes), static_cast<int32_t>(size)));
    JsonTokener_Free(tokener);

    for (const bool legacy : {false, true}) {
        ReadAndWrite<CDS_List>(text.c_str(), legacy);
        ReadAndWrite<CDS_Map>(text.c_str(), legacy);
        ReadAndWrite<CDS_Grid>(text.c_str(), legacy, 0, 0);
        ReadAndWrite<CDS_Stack>(text.c_str(), legacy);
        ReadAndWrite<CDS_Queue>(text.c_str(), legacy);
        ReadAndWrite<CDS_Priority>(text.c_str(), legacy);
    }
    DS_FreeAll(); // containers named by marked values read from the text
    return 0;
}
