// The HTTP builtins of the file group and their completions, which turn a finished request into
// the map of an asynchronous event (subtype 62) on the main thread.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_FileBuiltins.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/IO/Win32/LoadSave_Http.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
// What every completion reads of a finished request. The header map passes to the event's data
// (game code owns it from then on).
struct Response {
    double id;
    const char* url;
    double httpStatus;
    double headers;
    const uint8_t* bytes;
    int32_t received;
    bool failed; // a transfer that failed or was cut short, whatever arrived
};

Response TakeResponse(HTTP_REQ_CONTEXT* request) {
    const auto* http = static_cast<const HTTP_REQ_CONTEXT_WIN32*>(request);
    const Response response{static_cast<double>(request->id),
                            request->url ? request->url.get() : "",
                            static_cast<double>(request->httpStatus),
                            static_cast<double>(request->headerMap),
                            request->resultBuffer,
                            request->bytesReceived.load(std::memory_order_acquire),
                            !http->errorText.empty()};
    request->headerMap = -1;
    return response;
}

double StatusOf(const Response& response, bool done) {
    return done && !response.failed ? 0 : -1;
}

int CompleteToString(HTTP_REQ_CONTEXT* request, void*, int* map) {
    const Response response = TakeResponse(request);
    const DsMapGroup groups[] = {
        {"id", response.id, nullptr},
        {"url", 0, response.url},
        {"result", 0, static_cast<HTTP_REQ_CONTEXT_WIN32*>(request)->ResultText()},
        {"http_status", response.httpStatus, nullptr},
        {"response_headers", response.headers, nullptr},
        {"status", StatusOf(response, response.received > 0), nullptr},
    };
    *map = DsMap_CreateWithValues(groups, static_cast<int>(std::size(groups)));
    return kOtherAsyncHttp;
}

// The file's path (save-mapped) is the request's user data. A failed transfer writes nothing.
int CompleteToFile(HTTP_REQ_CONTEXT* request, void* data, int* map) {
    const Response response = TakeResponse(request);
    const std::string& path = *static_cast<const std::string*>(data);
    const bool written = !response.failed && SaveFile(path.c_str(), response.bytes, static_cast<size_t>(response.received));
    const DsMapGroup groups[] = {
        {"id", response.id, nullptr},
        {"url", 0, response.url},
        {"result", 0, path.c_str()},
        {"http_status", response.httpStatus, nullptr},
        {"response_headers", response.headers, nullptr},
        {"status", StatusOf(response, written), nullptr},
    };
    *map = DsMap_CreateWithValues(groups, static_cast<int>(std::size(groups)));
    return kOtherAsyncHttp;
}

void FreeFilePath(HTTP_REQ_CONTEXT* request) {
    MemDelete(static_cast<std::string*>(request->userData));
    request->userData = nullptr;
}

// The buffer's index is the request's user data; a buffer gone by now gets the string completion.
int CompleteToBuffer(HTTP_REQ_CONTEXT* request, void* data, int* map) {
    IBuffer* buffer = Buffer_Get(static_cast<int>(reinterpret_cast<intptr_t>(data)));
    if (!buffer) return CompleteToString(request, nullptr, map);
    const Response response = TakeResponse(request);
    if (response.received > 0) {
        const int64_t end = Buffer_CopyMemoryToBuffer(buffer, response.bytes, response.received, 0, response.received,
                                                      buffer->Position(), true, buffer->Kind() == kBufferWrap, false);
        if (end >= 0) buffer->Seek(0, static_cast<int32_t>(end));
    }
    const DsMapGroup groups[] = {
        {"id", response.id, nullptr},
        {"url", 0, response.url},
        {"result", static_cast<double>(buffer->Position()), nullptr},
        {"http_status", response.httpStatus, nullptr},
        {"response_headers", response.headers, nullptr},
        {"contentLength", static_cast<double>(response.received), nullptr},
        {"sizeDownloaded", static_cast<double>(response.received), nullptr},
        {"status", StatusOf(response, response.received > 0), nullptr},
    };
    *map = DsMap_CreateWithValues(groups, static_cast<int>(std::size(groups)));
    return kOtherAsyncHttp;
}

// The URL of an HTTP builtin: a string beginning with "http://" or "https://" (exact case); null
// for anything else.
const char* HttpUrl(const ScriptValue* args) {
    const char* url = args[0].Kind() == VALUE_STRING ? Value_GetStringText(args[0]) : nullptr;
    if (!url || (std::strncmp(url, "http://", 7) != 0 && std::strncmp(url, "https://", 8) != 0)) return nullptr;
    return url;
}

// The header lines of a header map in its walking order; a "Content-Length" entry gives the body
// length (-1 without one).
std::string HeaderText(int mapIndex, int64_t& bodyLength) {
    bodyLength = -1;
    std::string text;
    const DSLock lock;
    const CDS_Map* map = DS_GetMap(mapIndex);
    if (!map) return text;
    map->ForEachEntry([&](const DsMapEntry& entry) {
        const MemText key(Value_NewText(entry.key));
        const MemText value(Value_NewText(entry.value));
        text.append(key.get()).append(": ").append(value.get()).append("\r\n");
        if (std::strcmp(key.get(), "Content-Length") == 0) bodyLength = std::atoi(value.get());
    });
    return text;
}
} // namespace

void F_HttpGet(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    Http_SetInUse();
    result = MakeReal(-1);
    const char* url = HttpUrl(args);
    if (!url) return;
    result = MakeReal(AsyncRequestNextId());
    HttpGet(url, CompleteToString, nullptr, nullptr);
}

void F_HttpPostString(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    Http_SetInUse();
    result = MakeReal(-1);
    const char* url = HttpUrl(args);
    if (!url) return;
    const ArgumentText body(args, 1);
    result = MakeReal(AsyncRequestNextId());
    HttpPost(url, body.Get(), CompleteToString, nullptr, nullptr);
}

// A name that the save folder refuses starts nothing.
void F_HttpGetFile(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    Http_SetInUse();
    result = MakeReal(-1);
    const char* url = HttpUrl(args);
    const ArgumentText name(args, 1);
    std::string path = url && name.Get() ? MapSavePath(name.Get()) : std::string();
    if (path.empty()) return;
    File_CreateDirectoryFor(path.c_str());
    result = MakeReal(AsyncRequestNextId());
    HttpGet(url, CompleteToFile, FreeFilePath, MemNew<std::string>(std::move(path)));
}

// A text body is sent as it is. Otherwise the fourth argument names a buffer: one whose position
// is past 0 is sent from its start (at most its size), and the response comes back as a string;
// an empty one receives the response at its position.
void F_HttpRequest(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    Http_SetInUse();
    result = MakeReal(-1);
    const char* text = args[3].Kind() == VALUE_STRING ? Value_GetStringText(args[3]) : nullptr;
    const bool textBody = text && *text;
    const int bufferIndex = textBody ? -1 : GetArgInt32(args, 3);
    int64_t bodyLength = -1;
    const std::string headers = HeaderText(GetArgInt32(args, 2), bodyLength);
    const char* url = HttpUrl(args);
    if (!url) return;
    const ArgumentText method(args, 1);
    result = MakeReal(AsyncRequestNextId());
    if (textBody) {
        HttpRequest(url, method.Get(), headers.c_str(), reinterpret_cast<const uint8_t*>(text), CompleteToString,
                    nullptr, nullptr, -1);
        return;
    }
    const IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer && buffer->Position() != 0) {
        const int64_t size = buffer->Size();
        const int64_t length = bodyLength < 0 ? size : std::min(bodyLength, size);
        HttpRequest(url, method.Get(), headers.c_str(), buffer->Data(), CompleteToString, nullptr, nullptr, length);
        return;
    }
    HttpRequest(url, method.Get(), headers.c_str(), nullptr, CompleteToBuffer, nullptr,
                reinterpret_cast<void*>(static_cast<intptr_t>(bufferIndex)), 0);
}
