/*
 * Collects the finished asynchronous requests and plays each one through its process function,
 * callback and clean-up, in that order.
 */
#include "support/PostedEvents.h"

#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"
#include "support/Containers.h"

namespace tarn::test {

std::vector<PostedEvent> TakePostedEvents(const std::function<void(const PostedEvent&)>& during) {
    std::vector<AsyncReport> reports;
    AsyncRequestList_Collect(reports);
    std::vector<PostedEvent> events;
    for (const AsyncReport& report : reports) {
        HTTP_REQ_CONTEXT* request = report.finished;
        if (!request) continue;
        int map = -1;
        const int subtype = request->processFn ? request->processFn(request, request->userData, &map) : -1;
        events.push_back({subtype, MapEntries(map), map});
        // The map is still alive here; afterwards it is destroyed and its index reset to -1, so
        // returned events carry only the copied entries.
        if (during) during(events.back());
        DsMap_Destroy(map);
        events.back().map = -1;
        if (request->cleanupFn) request->cleanupFn(request);
        MemDelete(request);
    }
    return events;
}

} // namespace tarn::test
