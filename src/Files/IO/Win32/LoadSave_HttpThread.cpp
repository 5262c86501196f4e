// The worker threads of HTTP requests: each takes its URL apart, sends the request and reads the
// response into the request's result buffer. A worker is the only writer of its request until the
// step reaps it.
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "Files/IO/Win32/LoadSave_Http.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr const char* kFormType = "Content-Type: application/x-www-form-urlencoded";

std::atomic<bool> g_cancelled{false};

// Where the response goes: the header map, the result buffer and the counters.
class ResponseSink final : public InetSink {
public:
    explicit ResponseSink(HTTP_REQ_CONTEXT_WIN32& request) : request_(request) {}

    void OnHeaders(long status, const std::string& rawHeaders, int64_t contentLength) override {
        request_.httpStatus = static_cast<int32_t>(status);
        HttpParseResponseHeaders(&request_, rawHeaders);
        if (contentLength >= 0) {
            request_.contentLength.store(static_cast<int32_t>(std::min<int64_t>(contentLength, INT32_MAX)));
            // A server's length is only a hint: the block grows as bytes arrive.
            const int64_t upFront = std::min(contentLength + 1, kHttpUpFrontLimit);
            if (upFront > request_.resultBufferSize) Resize(upFront);
        }
        request_.state.store(kAsyncStateProgress, std::memory_order_release);
    }

    bool OnBody(const char* bytes, size_t size) override {
        const int64_t received = request_.bytesReceived.load(std::memory_order_relaxed);
        const int64_t needed = received + static_cast<int64_t>(size);
        // One byte more stays free for the terminator the string completion writes.
        if (needed + 1 > request_.resultBufferSize) {
            const int64_t grown = Http_GrownSize(request_.resultBufferSize, needed + 1);
            if (grown < 0 || !Resize(grown)) {
                tooLarge_ = true;
                return false;
            }
        }
        std::memcpy(request_.resultBuffer + received, bytes, size);
        request_.bytesReceived.store(static_cast<int32_t>(needed), std::memory_order_release);
        return true;
    }

    bool Cancelled() const override { return Http_TransfersCancelled(); }
    bool TooLarge() const { return tooLarge_; }

private:
    bool Resize(int64_t size) {
        auto* grown = static_cast<uint8_t*>(MEM_REALLOC(request_.resultBuffer, static_cast<size_t>(size)));
        if (!grown) return false;
        request_.resultBuffer = grown;
        request_.resultBufferSize = static_cast<int32_t>(size);
        return true;
    }

    HTTP_REQ_CONTEXT_WIN32& request_;
    bool tooLarge_ = false;
};

// Each line of a text split at every CR and LF; empty lines vanish.
template <typename Visit>
void ForEachLine(const std::string& text, Visit visit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start) visit(std::string_view(text.data() + start, end - start));
        start = end + 1;
    }
}

// The header text's lines; a Content-Length line is left to the transport, which sends the body's
// own length.
std::vector<std::string> HeaderLines(const std::string& text) {
    std::vector<std::string> lines;
    ForEachLine(text, [&lines](std::string_view line) {
        if (line.size() < 15 || strncasecmp(line.data(), "Content-Length:", 15) != 0) lines.emplace_back(line);
    });
    return lines;
}

// Steps 1 to 6 of every worker: the URL, the state while sending, the transfer.
void Send(HTTP_REQ_CONTEXT_WIN32& request, std::string method, std::vector<std::string> headers, bool acceptAny,
          int32_t sendingState) {
    InetUrl parts;
    if (!HttpCrackUrl(request, parts)) return;
    InetRequest transfer;
    transfer.url = &parts;
    transfer.method = std::move(method);
    transfer.headers = std::move(headers);
    transfer.acceptAny = acceptAny;
    transfer.body = reinterpret_cast<const uint8_t*>(request.body.data());
    transfer.bodyLength = request.body.size();
    if (sendingState != kAsyncStateStarted) request.state.store(sendingState, std::memory_order_release);
    HttpReadResponse(request, transfer);
}
} // namespace

void HttpThread_Get(HTTP_REQ_CONTEXT_WIN32* request) {
    Send(*request, "GET", {}, false, kHttpStateSending);
}

void HttpThread_Post(HTTP_REQ_CONTEXT_WIN32* request) {
    Send(*request, "POST", {kFormType}, true, kHttpStateSending);
}

void HttpThread_Request(HTTP_REQ_CONTEXT_WIN32* request) {
    auto& full = *static_cast<HTTP_REQ_CONTEXT_FULL*>(request);
    const bool get = full.method == "GET";
    const int32_t state = get ? kHttpStateSending : full.method == "POST" ? kHttpStateSendingPost : kAsyncStateStarted;
    Send(full, full.method, HeaderLines(full.headerText), !get, state);
}

bool HttpCrackUrl(HTTP_REQ_CONTEXT_WIN32& request, InetUrl& parts) {
    std::string error;
    if (Inet_CrackUrl(request.url.get(), parts, error)) return true;
    HttpSetError(request, "InternetCanonicalizeUrl", error);
    return false;
}

void HttpReadResponse(HTTP_REQ_CONTEXT_WIN32& request, const InetRequest& transfer) {
    ResponseSink sink(request);
    const InetResult result = Inet_Perform(transfer, sink);
    // No response at all is status 0, never the 200 the request starts with.
    request.httpStatus = static_cast<int32_t>(result.status);
    if (sink.TooLarge())
        HttpSetError(request, "InternetReadFile", Inet_TextOfFileTooLarge());
    else if (result.error.call)
        HttpSetError(request, result.error.call, result.error.text);
}

void HttpParseResponseHeaders(HTTP_REQ_CONTEXT* request, const std::string& rawHeaders) {
    const DSLock lock;
    ForEachLine(rawHeaders, [map = request->headerMap](std::string_view line) {
        const size_t colon = line.find(": ");
        if (colon == std::string_view::npos) return;
        DsMap_AddString(map, std::string(line.substr(0, colon)).c_str(), std::string(line.substr(colon + 2)).c_str());
    });
}

int64_t Http_GrownSize(int64_t size, int64_t needed) {
    if (needed > INT32_MAX) return -1;
    return std::min<int64_t>(std::max(size + size / 2, needed), INT32_MAX);
}

void Http_CancelTransfers(bool cancel) {
    g_cancelled.store(cancel, std::memory_order_release);
}

bool Http_TransfersCancelled() {
    return g_cancelled.load(std::memory_order_acquire);
}
