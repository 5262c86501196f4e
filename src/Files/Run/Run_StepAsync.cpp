// The asynchronous phase of the step. The request list is walked under "DsMutex", but the events
// run after the lock is released: finished requests are taken off the list under the lock and
// finished afterwards, progress reports carry copies of what they show. A worker thread that waits
// for the lock is never held up by game code.
#include <vector>

#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepWalk.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr int kHttpStatusProgress = 1;

bool RunsAsync(int subtype) {
    return (subtype >= 60 && subtype <= 64) || subtype == 67 || (subtype >= 69 && subtype <= kOtherAsyncLast);
}

// The event of one map, with async_load naming it; the map is destroyed afterwards.
void RunWithMap(int subtype, int map) {
    Async_LoadMap() = map;
    Event_RunAsync(subtype);
    DsMap_Destroy(map);
    Async_LoadMap() = -1;
}

void Progress(const AsyncReport& report) {
    Async_LoadMap() = -1;
    if (!report.hasProcess) return;
    int map = -1;
    const int subtype = Async_MakeHttpProgressMap(report.id, report.url.c_str(), report.contentLength,
                                                  report.bytesReceived, &map);
    RunWithMap(subtype, map);
}

void Finish(HTTP_REQ_CONTEXT* request) {
    Async_LoadMap() = -1;
    if (request->processFn) {
        int map = -1;
        const int subtype = request->processFn(request, request->userData, &map);
        if (subtype >= 60)
            RunWithMap(subtype, map);
        else
            DsMap_Destroy(map);
    }
    Async_LoadMap() = -1;
    if (request->cleanupFn) request->cleanupFn(request);
    MemDelete(request);
}
} // namespace

void Event_ProcessAsyncQueue() {
    const StepServices& services = Step_Services();
    Step_Call(services.processScriptCallbacks);
    Step_Call(services.reapHttpThreads);
    std::vector<AsyncReport> reports; // allocates only when something is ready
    AsyncRequestList_Collect(reports);
    for (const AsyncReport& report : reports) {
        if (report.finished)
            Finish(report.finished);
        else
            Progress(report);
    }
}

void Event_RunAsync(int subtype) {
    if (!RunsAsync(subtype)) return;
    const uint64_t stamp = Instance_TakePassStamp();
    Step_ForEachListedInstance(kEventOther, subtype, stamp, [subtype](CInstance* instance) {
        PerformEvent(instance, instance, instance->objectIndex, kEventOther, subtype);
    });
}

int Async_MakeHttpProgressMap(int32_t id, const char* url, int32_t contentLength, int32_t bytesReceived,
                              int* mapIndex) {
    const DsMapGroup entries[] = {
        {"id", static_cast<double>(id), nullptr},
        {"status", kHttpStatusProgress, nullptr},
        {"url", 0, url ? url : ""},
        {"contentLength", static_cast<double>(contentLength), nullptr},
        {"sizeDownloaded", static_cast<double>(bytesReceived), nullptr},
    };
    *mapIndex = DsMap_CreateWithValues(entries, static_cast<int>(std::size(entries)));
    return kOtherAsyncHttp;
}
