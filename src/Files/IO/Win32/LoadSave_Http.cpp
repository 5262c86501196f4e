// Starting HTTP requests and the table of their worker threads (main thread only).
#include "Files/IO/Win32/LoadSave_Http.h"

#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

#include "Files/Base/Console.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
// A thread that serves one request at a time, parked in between.
class HttpWorker {
public:
    HttpWorker() = default;
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;
    ~HttpWorker() { Stop(); }
    // False with the system's text when the thread cannot start.
    bool Start(std::string& error);
    void Serve(HttpThreadProc procedure, HTTP_REQ_CONTEXT_WIN32* request);
    // Once the current request (if any) has ended.
    void Stop();
    bool Started() const { return thread_.joinable(); }

private:
    static void Loop(void* self);

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    HttpThreadProc procedure_ = nullptr;
    HTTP_REQ_CONTEXT_WIN32* request_ = nullptr;
    bool stop_ = false;
};

struct HttpThreadEntry {
    MemPtr<HttpWorker> worker = MakeMem<HttpWorker>();
    HTTP_REQ_CONTEXT_WIN32* request = nullptr;
};

// The first `count` entries are busy; the rest hold parked workers (or none yet). At exit every
// transfer stops before the workers go.
struct HttpThreadTable {
    std::array<HttpThreadEntry, kHttpMaxThreads> entries;
    int count = 0;
    ~HttpThreadTable() { Http_CancelTransfers(true); }
};

HttpThreadTable& Threads() {
    static HttpThreadTable table;
    return table;
}
bool g_inUse = false;

std::thread LaunchThread(void (*body)(void*), void* argument) {
    return std::thread(body, argument);
}
HttpThreadLauncher g_launch = LaunchThread;

bool HttpWorker::Start(std::string& error) {
    try {
        thread_ = g_launch(Loop, this);
        return true;
    } catch (const std::system_error& failure) {
        error = failure.what();
        return false;
    }
}

void HttpWorker::Serve(HttpThreadProc procedure, HTTP_REQ_CONTEXT_WIN32* request) {
    {
        const std::lock_guard lock(mutex_);
        procedure_ = procedure;
        request_ = request;
    }
    wake_.notify_one();
}

void HttpWorker::Stop() {
    if (!Started()) return;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    stop_ = false;
}

void HttpWorker::Loop(void* self) {
    auto& worker = *static_cast<HttpWorker*>(self);
    std::unique_lock lock(worker.mutex_);
    for (;;) {
        worker.wake_.wait(lock, [&worker] { return worker.request_ || worker.stop_; });
        if (!worker.request_) return;
        HTTP_REQ_CONTEXT_WIN32* request = std::exchange(worker.request_, nullptr);
        const HttpThreadProc procedure = worker.procedure_;
        lock.unlock();
        procedure(request);
        request->threadEnded.store(true, std::memory_order_release);
        lock.lock();
    }
}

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

const char* HTTP_REQ_CONTEXT_WIN32::ResultText() {
    if (!resultBuffer) return "";
    resultBuffer[bytesReceived.load(std::memory_order_acquire)] = '\0';
    return reinterpret_cast<const char*>(resultBuffer);
}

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
    HttpThreadTable& table = Threads();
    if (table.count == kHttpMaxThreads) return false;
    HttpThreadEntry& entry = table.entries[table.count];
    std::string error;
    if (!entry.worker->Started() && !entry.worker->Start(error)) {
        HttpReportError("Create Http Thread", error);
        HttpSetError(*request, "Create Http Thread", error);
        request->state.store(kAsyncStateFinished, std::memory_order_release);
        return true;
    }
    entry.request = request;
    ++table.count;
    entry.worker->Serve(procedure, request);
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
    HttpThreadTable& table = Threads();
    for (int i = 0; i < table.count; ++i) {
        HttpThreadEntry& entry = table.entries[i];
        HTTP_REQ_CONTEXT_WIN32* request = entry.request;
        if (!request->threadEnded.load(std::memory_order_acquire)) continue;
        if (!request->errorText.empty() && g_inUse) DebugConsole->Output("HttpError:%s\n", request->errorText.c_str());
        request->state.store(kAsyncStateFinished, std::memory_order_release);
        entry.request = nullptr;
        // The last busy entry moves here (and is looked at in the next step); this worker parks there.
        std::swap(entry, table.entries[--table.count]);
        if (table.count > kHttpMaxThreads - 2) HttpStartPending();
    }
}

void Http_Shutdown() {
    Http_CancelTransfers(true);
    HttpThreadTable& table = Threads();
    for (HttpThreadEntry& entry : table.entries) {
        entry.worker->Stop();
        if (entry.request) entry.request->state.store(kAsyncStateFinished, std::memory_order_release);
        entry.request = nullptr;
    }
    table.count = 0;
    Http_CancelTransfers(false);
    g_inUse = false;
}

int Http_ThreadCount() {
    return Threads().count;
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
