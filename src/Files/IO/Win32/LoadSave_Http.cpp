// Starting HTTP requests and the table of their worker threads (main thread only).
#include "Files/IO/Win32/LoadSave_Http.h"

#include <array>
#include <cstring>
#include <system_error>

#include "Files/Base/Console.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
struct HttpThreadEntry {
    std::thread thread;
    HTTP_REQ_CONTEXT_WIN32* request = nullptr;
};

struct HttpThreadTable {
    std::array<HttpThreadEntry, kHttpMaxThreads> entries;
    int count = 0;
};

HttpThreadTable g_threads;
bool g_inUse = false;

std::thread LaunchThread(HttpThreadProc procedure, HTTP_REQ_CONTEXT_WIN32* request) {
    return std::thread([procedure, request] {
        procedure(request);
        request->threadEnded.store(true, std::memory_order_release);
    });
}
HttpThreadLauncher g_launch = LaunchThread;

bool OpenSession() {
    std::string error;
    if (Inet_Open(error)) return true;
    HttpReportError("InternetOpen", error);
    return false;
}

// Starts the request's worker, or leaves it waiting in the given state.
bool StartOrWait(HTTP_REQ_CONTEXT_WIN32* request, HttpThreadProc procedure, int32_t waitingState) {
    if (HTTP_StartThread(request, procedure)) return true;
    request->state.store(waitingState, std::memory_order_release);
    return false;
}

HttpThreadProc ProcedureOf(int32_t waitingState) {
    switch (waitingState) {
    case kHttpStateWaitingPost:
        return HttpThread_Post;
    case kHttpStateWaitingRequest:
        return HttpThread_Request;
    default:
        return HttpThread_Get;
    }
}

bool IsWaiting(int32_t state) {
    return state == kHttpStateWaitingPost || state == kHttpStateWaitingGet || state == kHttpStateWaitingRequest;
}
} // namespace

HTTP_REQ_CONTEXT_WIN32::HTTP_REQ_CONTEXT_WIN32(const char* address, const uint8_t* bytes, size_t bodyLength,
                                               AsyncProcessFn process, AsyncCleanupFn cleanup, void* data)
    : HTTP_REQ_CONTEXT(address, kHttpResultBufferSize, process, cleanup, data, false),
      body(bytes ? reinterpret_cast<const char*>(bytes) : "", bytes ? bodyLength : 0) {}

HTTP_REQ_CONTEXT_FULL::HTTP_REQ_CONTEXT_FULL(const char* address, const char* verb, const char* headers,
                                             const uint8_t* bytes, size_t bodyLength, AsyncProcessFn process,
                                             AsyncCleanupFn cleanup, void* data)
    : HTTP_REQ_CONTEXT_WIN32(address, bytes, bodyLength, process, cleanup, data), method(verb ? verb : ""),
      headerText(headers ? headers : "") {}

bool HttpGet(const char* url, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData) {
    if (!OpenSession()) return true;
    auto* request = MemNew<HTTP_REQ_CONTEXT_WIN32>(url, nullptr, 0, process, cleanup, userData);
    return StartOrWait(request, HttpThread_Get, kHttpStateWaitingGet);
}

bool HttpPost(const char* url, const char* body, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData) {
    if (!OpenSession()) return true;
    const char* text = body ? body : "";
    auto* request = MemNew<HTTP_REQ_CONTEXT_WIN32>(url, reinterpret_cast<const uint8_t*>(text), std::strlen(text),
                                                   process, cleanup, userData);
    return StartOrWait(request, HttpThread_Post, kHttpStateWaitingPost);
}

bool HttpRequest(const char* url, const char* method, const char* headerText, const uint8_t* body,
                 AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData, int64_t bodyLength) {
    if (!OpenSession()) return true;
    if (bodyLength < 0) bodyLength = body ? static_cast<int64_t>(std::strlen(reinterpret_cast<const char*>(body))) : 0;
    auto* request = MemNew<HTTP_REQ_CONTEXT_FULL>(url, method, headerText, body, static_cast<size_t>(bodyLength),
                                                  process, cleanup, userData);
    return StartOrWait(request, HttpThread_Request, kHttpStateWaitingRequest);
}

bool HTTP_StartThread(HTTP_REQ_CONTEXT_WIN32* request, HttpThreadProc procedure) {
    if (g_threads.count == kHttpMaxThreads) return false;
    try {
        g_threads.entries[g_threads.count] = {g_launch(procedure, request), request};
        ++g_threads.count;
    } catch (const std::system_error& error) {
        HttpReportError("Create Http Thread", error.what());
        HttpSetError(*request, "Create Http Thread", error.what());
        request->state.store(kAsyncStateFinished, std::memory_order_release);
    }
    return true;
}

void HttpStartPending() {
    HTTP_REQ_CONTEXT_WIN32* oldest = nullptr;
    int32_t state = 0;
    {
        const DSLock lock;
        for (HTTP_REQ_CONTEXT* request = AsyncRequestList(); request; request = request->next) {
            const int32_t seen = request->state.load(std::memory_order_acquire);
            if (!request->active || !IsWaiting(seen)) continue;
            oldest = static_cast<HTTP_REQ_CONTEXT_WIN32*>(request); // only HTTP requests wait so
            state = seen;
        }
    }
    if (!oldest) return;
    oldest->state.store(kAsyncStateStarted, std::memory_order_release);
    HTTP_StartThread(oldest, ProcedureOf(state));
}

void HttpReapThreads() {
    for (int i = 0; i < g_threads.count; ++i) {
        HttpThreadEntry& entry = g_threads.entries[i];
        HTTP_REQ_CONTEXT_WIN32* request = entry.request;
        if (!request->threadEnded.load(std::memory_order_acquire)) continue;
        entry.thread.join();
        if (!request->errorText.empty() && g_inUse) DebugConsole->Output("HttpError:%s\n", request->errorText.c_str());
        request->state.store(kAsyncStateFinished, std::memory_order_release);
        // The last entry moves here and is looked at in the next step.
        if (i != --g_threads.count) entry = std::move(g_threads.entries[g_threads.count]);
        if (g_threads.count > kHttpMaxThreads - 2) HttpStartPending();
    }
}

void Http_Shutdown() {
    Http_CancelTransfers(true);
    for (int i = 0; i < g_threads.count; ++i) {
        HttpThreadEntry& entry = g_threads.entries[i];
        entry.thread.join();
        entry.request->state.store(kAsyncStateFinished, std::memory_order_release);
        entry = {};
    }
    g_threads.count = 0;
    Http_CancelTransfers(false);
    g_inUse = false;
}

int Http_ThreadCount() {
    return g_threads.count;
}

void Http_SetInUse() {
    g_inUse = true;
}

bool Http_InUse() {
    return g_inUse;
}

void HttpReportError(const char* call, const std::string& text) {
    DebugConsole->Output("%s: %s\n", call, text.c_str());
}

void HttpSetError(HTTP_REQ_CONTEXT_WIN32& request, const char* call, const std::string& text) {
    if (!request.errorText.empty()) return;
    request.errorText = std::string(call) + ": " + text;
    if (request.errorText.size() > kHttpErrorTextSize) request.errorText.resize(kHttpErrorTextSize);
}

void Http_SetThreadLauncher(HttpThreadLauncher launcher) {
    g_launch = launcher ? launcher : LaunchThread;
}
