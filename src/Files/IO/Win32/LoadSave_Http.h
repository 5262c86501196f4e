// HTTP requests for game code: each request is an asynchronous request served by a worker of its
// own through the internet layer (src/Shim/WinINet), at most eight at a time; requests beyond that
// wait in the request list until a worker ends. The step reaps ended workers in every asynchronous
// phase; the request then finishes (state 7) and its process function builds the event's map.
// A worker runs on a thread that is made at its first use and then parked between requests, since
// a thread made for every request costs more than a small transfer.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "Files/IO/LoadSaveFOpen.h"
#include "Shim/WinINet/WinINet.h"

inline constexpr int kHttpMaxThreads = 8;
inline constexpr int32_t kHttpResultBufferSize = 0x20000;
inline constexpr int32_t kHttpStateSending = 5;
inline constexpr int32_t kHttpStateSendingPost = 6;
inline constexpr int32_t kHttpStateWaitingPost = 8;
inline constexpr int32_t kHttpStateWaitingGet = 9;
inline constexpr int32_t kHttpStateWaitingRequest = 10;
inline constexpr size_t kHttpErrorTextSize = 512;

class HTTP_REQ_CONTEXT_WIN32 : public HTTP_REQ_CONTEXT {
public:
    // Put at the front of the request list with a result buffer of kHttpResultBufferSize bytes.
    HTTP_REQ_CONTEXT_WIN32(const char* url, const uint8_t* body, size_t bodyLength, AsyncProcessFn process,
                           AsyncCleanupFn cleanup, void* userData);

    std::string body;      // sent as it is
    std::string errorText; // "<call>: <text>" of the first failure, at most 512 bytes
    std::atomic<bool> threadEnded{false};

    // The bytes received as a text that ends at the first NUL (the buffer always has room for the
    // terminator); "" without a buffer.
    const char* ResultText();
};

class HTTP_REQ_CONTEXT_FULL : public HTTP_REQ_CONTEXT_WIN32 {
public:
    HTTP_REQ_CONTEXT_FULL(const char* url, const char* method, const char* headerText, const uint8_t* body,
                          size_t bodyLength, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData);

    std::string method;
    std::string headerText; // "Key: value" CR LF lines
};

// Start a request on the main thread; false when it had to wait for a thread (states 9, 8, 10).
// A session that cannot open starts nothing ("InternetOpen" on the debug console).
bool HttpGet(const char* url, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData);
bool HttpPost(const char* url, const char* body, AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData);
// A negative body length takes the body's text length.
bool HttpRequest(const char* url, const char* method, const char* headerText, const uint8_t* body,
                 AsyncProcessFn process, AsyncCleanupFn cleanup, void* userData, int64_t bodyLength);

using HttpThreadProc = void (*)(HTTP_REQ_CONTEXT_WIN32* request);
void HttpThread_Get(HTTP_REQ_CONTEXT_WIN32* request);
void HttpThread_Post(HTTP_REQ_CONTEXT_WIN32* request);
void HttpThread_Request(HTTP_REQ_CONTEXT_WIN32* request);

// False when eight workers are busy. A worker's thread that cannot start is reported ("Create
// Http Thread") and its request finishes at once with that error (true).
bool HTTP_StartThread(HTTP_REQ_CONTEXT_WIN32* request, HttpThreadProc procedure);
// Starts the oldest waiting request.
void HttpStartPending();
// Once per asynchronous phase: every ended worker is joined, its request finishes (its error on
// the debug console once game code has used HTTP), and a waiting request takes the free place.
void HttpReapThreads();
// At shutdown, before the request list is freed: every transfer is stopped and every worker's
// thread joined.
void Http_Shutdown();
// Set: every running transfer stops at its next progress check, and new ones stop at once.
void Http_CancelTransfers(bool cancel);
bool Http_TransfersCancelled();
// Busy workers.
int Http_ThreadCount();

// The HTTP builtins' flag; set by each of them first.
void Http_SetInUse();
bool Http_InUse();

// "InternetCanonicalizeUrl" and the rest: the error kept by the request (the first one only).
void HttpSetError(HTTP_REQ_CONTEXT_WIN32& request, const char* call, const std::string& text);
// The same on the debug console.
void HttpReportError(const char* call, const std::string& text);
// The URL's parts; false (the request's error set) when it is not an http or https URL.
bool HttpCrackUrl(HTTP_REQ_CONTEXT_WIN32& request, InetUrl& parts);
// Runs the transfer into the request: status, headers, state 3 and the body.
void HttpReadResponse(HTTP_REQ_CONTEXT_WIN32& request, const InetRequest& transfer);
// Under DsMutex: each line holding ": " becomes a string key and value of the request's header map
// (the first of equal keys wins); other lines are skipped.
void HttpParseResponseHeaders(HTTP_REQ_CONTEXT* request, const std::string& rawHeaders);

// The size to grow a result buffer of `size` bytes to for `needed` bytes (by half, or to what is
// needed); -1 when more than INT32_MAX would be needed.
int64_t Http_GrownSize(int64_t size, int64_t needed);
// What a server's Content-Length reserves at most before the bytes arrive.
inline constexpr int64_t kHttpUpFrontLimit = 16 << 20;

// Tests make thread starts fail through this; the default starts a std::thread running the body.
using HttpThreadLauncher = std::thread (*)(void (*body)(void*), void* argument);
void Http_SetThreadLauncher(HttpThreadLauncher launcher);
