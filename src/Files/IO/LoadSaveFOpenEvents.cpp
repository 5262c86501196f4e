// Asynchronous events that other parts of the runner post with a map (and a buffer), from any
// thread, and the release of every request at shutdown.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
struct AsyncEventRecord {
    int32_t map;
    int32_t subtype;
    int32_t buffer; // -1 for none
};
} // namespace

HTTP_REQ_CONTEXT* Async_CreateEventWithDsMapAndBuffer(int map, int buffer, int subtype) {
    auto* record = MemNew<AsyncEventRecord>(AsyncEventRecord{map, subtype, buffer});
    const DSLock lock; // no walk sees the request before it is finished
    auto* request = MemNew<HTTP_REQ_CONTEXT>(nullptr, 0, AsyncEvent_Process, AsyncEvent_Cleanup, record, true);
    request->state = kAsyncStateFinished;
    return request;
}

HTTP_REQ_CONTEXT* Async_CreateEventWithDsMap(int map, int subtype) {
    return Async_CreateEventWithDsMapAndBuffer(map, -1, subtype);
}

int AsyncEvent_Process(HTTP_REQ_CONTEXT*, void* data, int* mapIndex) {
    auto* record = static_cast<AsyncEventRecord*>(data);
    *mapIndex = record->map;
    record->map = -1; // the walk destroys it after the event; its slot may be reused before cleanup
    return record->subtype;
}

void AsyncEvent_Cleanup(HTTP_REQ_CONTEXT* request) {
    auto* record = static_cast<AsyncEventRecord*>(request->userData);
    if (!record) return;
    if (record->map >= 0) DsMap_Destroy(record->map);
    if (record->buffer >= 0) Buffer_Free(record->buffer);
    MemDelete(record);
    request->userData = nullptr;
}

void AsyncRequestList_FreeAll() {
    HTTP_REQ_CONTEXT* request = nullptr;
    {
        const DSLock lock;
        request = AsyncRequestList();
        AsyncRequestList() = nullptr;
    }
    while (request) {
        HTTP_REQ_CONTEXT* next = request->next;
        if (request->cleanupFn) request->cleanupFn(request);
        MemDelete(request);
        request = next;
    }
}
