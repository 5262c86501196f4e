/*
 * Keeps the linked list of asynchronous requests and the counter for their ids. A request links
 * itself while it is constructed, and leaves the list either through a walk that finds it finished
 * or through deletion. Both are shared between threads under DSLock, which must be re-entrant
 * because Async_CreateEventWithDsMapAndBuffer constructs a request while holding it.
 */
#include "Files/IO/LoadSaveFOpen.h"

#include <cstring>

#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

namespace {
HTTP_REQ_CONTEXT* g_head = nullptr;
int32_t g_nextId = 0;
int32_t g_asyncLoad = -1;

// The caller holds the lock. An empty list takes the front path even when appending, since there
// is no last request to follow.
void Link(HTTP_REQ_CONTEXT* request, bool append) {
    if (!append || !g_head) {
        request->next = g_head;
        g_head = request;
        return;
    }
    HTTP_REQ_CONTEXT* last = g_head;
    while (last->next)
        last = last->next;
    last->next = request;
}

// The link that points at the request, or null when it is not listed.
HTTP_REQ_CONTEXT** LinkTo(const HTTP_REQ_CONTEXT* request) {
    // Walking the links instead of the requests lets the head be unlinked like any other place.
    // The request is only compared, not read.
    for (HTTP_REQ_CONTEXT** at = &g_head; *at; at = &(*at)->next)
        if (*at == request) return at;
    return nullptr;
}
} // namespace

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* text, int32_t resultSize, AsyncProcessFn process,
                                   AsyncCleanupFn cleanup, void* data, bool append)
    : processFn(process), cleanupFn(cleanup), userData(data),
      resultBufferSize(resultSize > 0 ? resultSize : 0) {
    const DSLock lock;
    url = Text_Copy(text);
    if (resultBufferSize > 0) {
        resultBuffer = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(resultBufferSize), false));
        if (resultBuffer) std::memset(resultBuffer, 0xFF, static_cast<size_t>(resultBufferSize));
    }
    id = g_nextId++;
    headerMap = DsMap_CreateWithValues(nullptr, 0);
    // Linked last, so that a walk finds the text, buffer, id and map in place.
    Link(this, append);
}

// Does not unlink: the request must be off the list before it is deleted.
HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() {
    MemFree(resultBuffer);
    const DSLock lock;
    DsMap_Destroy(headerMap);
}

int32_t AsyncRequestNextId(bool take) {
    const DSLock lock;
    return take ? g_nextId++ : g_nextId;
}

HTTP_REQ_CONTEXT*& AsyncRequestList() {
    return g_head;
}

bool AsyncRequestList_Delete(HTTP_REQ_CONTEXT* request) {
    {
        // The lock covers only the unlinking and is released before the request is destroyed.
        const DSLock lock;
        HTTP_REQ_CONTEXT** link = LinkTo(request);
        if (!link) return false;
        *link = request->next;
    }
    MemDelete(request);
    return true;
}

void AsyncRequestList_Collect(std::vector<AsyncReport>& reports) {
    const DSLock lock;
    for (HTTP_REQ_CONTEXT** link = &g_head; *link;) {
        HTTP_REQ_CONTEXT* request = *link;
        if (!request->active) {
            link = &request->next;
            continue;
        }
        // Polled before the state is read, so a request that its poll function finishes is
        // reported in the same walk.
        if (request->pollFn) request->pollFn(request);
        // Acquire makes what a worker wrote before storing the state visible here.
        const int32_t state = request->state.load(std::memory_order_acquire);
        if (state == kAsyncStateFinished) {
            *link = request->next;
            request->next = nullptr;
            reports.push_back({request, request->processFn != nullptr, request->id, {}, 0, 0});
            // The link stays where it is, because it already points at the following request.
            continue;
        }
        if (state == kAsyncStateProgress)
            reports.push_back({nullptr, request->processFn != nullptr, request->id,
                               request->url ? request->url.get() : "", request->contentLength.load(),
                               request->bytesReceived.load()});
        link = &request->next;
    }
}

int32_t& Async_LoadMap() {
    return g_asyncLoad;
}
