// Asynchronous requests: work that finishes after the builtin that started it (HTTP, buffer saves
// and loads, dialogs, callbacks of extensions and platform services). Every live request sits in
// one list guarded by "DsMutex"; once per step the asynchronous phase collects what is ready and
// runs the matching asynchronous events with the lock released.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Text.h"

class HTTP_REQ_CONTEXT;

// Called when the request has finished: stores the index of the map holding the event's data in
// *mapIndex and returns the asynchronous event subtype.
using AsyncProcessFn = int (*)(HTTP_REQ_CONTEXT* request, void* userData, int* mapIndex);
// Called after the process function, before the request is deleted.
using AsyncCleanupFn = void (*)(HTTP_REQ_CONTEXT* request);
// Called on every walk before the state is looked at.
using AsyncPollFn = void (*)(HTTP_REQ_CONTEXT* request);

inline constexpr int32_t kAsyncStateStarted = 1;
inline constexpr int32_t kAsyncStateProgress = 3; // a transfer in progress: a progress event per step
inline constexpr int32_t kAsyncStateFinished = 7;

class HTTP_REQ_CONTEXT {
public:
    // Under DsMutex: copies the text; a result buffer of that size filled with 0xFF (none for 0);
    // the next id; a header map; linked at the end of the list when append is set and the list is
    // not empty, else at its front.
    HTTP_REQ_CONTEXT(const char* text, int32_t resultSize, AsyncProcessFn process, AsyncCleanupFn cleanup,
                     void* userData, bool append);
    // Frees the buffer and the text; destroys the header map under DsMutex.
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    HTTP_REQ_CONTEXT* next = nullptr;
    bool active = true; // only active requests are polled and finished
    // Workers write these without the lock.
    std::atomic<int32_t> state{kAsyncStateStarted};
    std::atomic<int32_t> bytesReceived{0};
    std::atomic<int32_t> contentLength{-1};
    AsyncProcessFn processFn;
    AsyncCleanupFn cleanupFn;
    AsyncPollFn pollFn = nullptr;
    void* userData;
    MemText url;
    int32_t id;
    int32_t httpStatus = 200;
    int32_t headerMap;
    uint8_t* resultBuffer = nullptr;
    int32_t resultBufferSize;
};

// The one counter every asynchronous request takes its id from: the next id, read, or taken (the
// counter moves on) for a request made elsewhere.
int32_t AsyncRequestNextId(bool take = false);

// The list's head (take DsMutex to walk or change it).
HTTP_REQ_CONTEXT*& AsyncRequestList();
// Unlinks a listed request and deletes it (no event). A request that the asynchronous phase has
// already taken off the list is the phase's to finish: false, and nothing happens.
bool AsyncRequestList_Delete(HTTP_REQ_CONTEXT* request);

// Deletes every request without an event, each after its cleanup function (shutdown, once the
// workers that write into requests have stopped).
void AsyncRequestList_FreeAll();

// An asynchronous event for game code, from any thread: a request that is finished from the start,
// appended to the list, so that the next asynchronous phase runs the event with async_load naming
// the map; the map is destroyed after the event. Returns the request.
HTTP_REQ_CONTEXT* Async_CreateEventWithDsMap(int map, int subtype);
// The same with a buffer (by index) that is deleted after the event.
HTTP_REQ_CONTEXT* Async_CreateEventWithDsMapAndBuffer(int map, int buffer, int subtype);
// The process and cleanup functions of those requests: the event record's map goes to the event
// (the walk destroys it after the event); the cleanup destroys a map that never reached an event,
// deletes the buffer and frees the record.
int AsyncEvent_Process(HTTP_REQ_CONTEXT* request, void* record, int* mapIndex);
void AsyncEvent_Cleanup(HTTP_REQ_CONTEXT* request);

// What one walk found: a finished request, taken off the list (the taker finishes and deletes it),
// or a progress report of a request in state 3.
struct AsyncReport {
    HTTP_REQ_CONTEXT* finished;
    bool hasProcess;
    int32_t id;
    std::string url;
    int32_t contentLength;
    int32_t bytesReceived;
};
// Under DsMutex, one walk in list order: every active request is polled; one in state 3 gives a
// progress report, one in state 7 leaves the list for the reports.
void AsyncRequestList_Collect(std::vector<AsyncReport>& reports);

// The builtin variable async_load: the map of the asynchronous event that runs, else -1.
int32_t& Async_LoadMap();
