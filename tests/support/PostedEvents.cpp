#include "support/PostedEvents.h"


#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace tarn::test {

std::map<std::string, std::string> MapEntries(int index) {
    std::map<std::string, std::string> entries;
    const DSLock lock;
    const CDS_Map* map = DS_Maps().Get(index);
    if (!map) return entries;
    for (const ScriptValue* key = map->FindFirst(); key; key = map->FindNext(*key)) {
        const ScriptValue& value = map->Find(*key)->value;
        entries[Value_GetStringText(*key)] =
            value.Kind() == VALUE_STRING ? Value_GetStringText(value) : std::to_string(value.real);
    }
    return entries;
}

std::vector<PostedEvent> TakePostedEvents(const std::function<void(const PostedEvent&)>& during) {
    std::vector<AsyncReport> reports;
    AsyncRequestList_Collect(reports);
    std::vector<PostedEvent> events;
    for (const AsyncReport& report : reports) {
        HTTP_REQ_CONTEXT* request = report.finished;
        if (!request) continue;
        int map = -1;
        const int subtype = request->processFn ? request->processFn(request, request->userData, &map) : -1;
        events.push_back({subtype, MapEntries(map)});
        if (during) during(events.back());
        DsMap_Destroy(map);
        if (request->cleanupFn) request->cleanupFn(request);
        MemDelete(request);
    }
    return events;
}

} // namespace tarn::test
