/*
 * Drives the asynchronous HTTP requests by hand, in place of a running game. Each phase collects
 * reports from the request list and turns them into either a recorded event, whose map stays
 * alive, or a list of progress entries, whose map goes at once. Results appear only when a phase
 * runs, so a test has to call Phase or WaitForEvents.
 */
#include "support/HttpEvents.h"

#include <chrono>
#include <thread>

#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/Function/Function_File.h"
#include "Files/IO/Win32/LoadSave_Http.h"
#include "Files/Run/Run_Step.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace tarn::test {

// debugSlot_ is declared after the debug console it is given, so it is built later and destroyed
// earlier.
HttpEvents::HttpEvents() : debugSlot_(DebugConsole, debug) {
    Inet_Settings() = InetSettings{};
    Function_Free();
    InitFileFunctions();
    InitDSFunctions();
}

HttpEvents::~HttpEvents() {
    // Transfers stop before their requests are freed, and the event maps go while fresh_ still
    // exists.
    Http_Shutdown();
    AsyncRequestList_FreeAll();
    for (const HttpEvent& event : events_)
        DsMap_Destroy(event.map);
    Function_Free();
    Inet_Settings() = InetSettings{};
    Http_SetThreadLauncher(nullptr);
}

void HttpEvents::Phase() {
    HttpReapThreads();
    std::vector<AsyncReport> reports;
    AsyncRequestList_Collect(reports);
    for (const AsyncReport& report : reports) {
        HTTP_REQ_CONTEXT* request = report.finished;
        int map = -1;
        // A report without a finished request is progress.
        if (!request) {
            Async_MakeHttpProgressMap(report.id, report.url.c_str(), report.contentLength, report.bytesReceived, &map);
            progress_.push_back(MapEntries(map));
            DsMap_Destroy(map);
            continue;
        }
        // A request without processFn still counts as an event, with subtype and map both -1.
        const int subtype = request->processFn ? request->processFn(request, request->userData, &map) : -1;
        events_.push_back({subtype, map});
        // The request's own cleanup needs it intact, so it comes before the delete.
        if (request->cleanupFn) request->cleanupFn(request);
        MemDelete(request);
    }
}

const std::vector<HttpEvent>& HttpEvents::WaitForEvents(size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // At the deadline the list may be shorter than asked for, so callers must check its size.
    while (events_.size() < count && std::chrono::steady_clock::now() < deadline) {
        Phase();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return events_;
}

std::vector<std::string> HttpEvents::Keys(int map) {
    std::vector<std::string> keys;
    const DSLock lock;
    if (const CDS_Map* found = DS_GetMap(map))
        found->ForEachEntry([&keys](const DsMapEntry& entry) { keys.emplace_back(Value_GetStringText(entry.key)); });
    return keys;
}

std::vector<std::string> HttpEvents::KeysMadeInOrder(const std::vector<std::string>& keys) {
    std::vector<DsMapGroup> groups;
    for (const std::string& key : keys)
        groups.push_back({key.c_str(), 0, nullptr});
    const int map = DsMap_CreateWithValues(groups.data(), static_cast<int>(groups.size()));
    std::vector<std::string> walked = Keys(map);
    DsMap_Destroy(map);
    return walked;
}

} // namespace tarn::test
