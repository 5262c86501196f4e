/*
 * Fetches an image over HTTP and passes the decoded pixels to the fill function chosen by the
 * builtin that asked. Resource_StartDownload puts a copy of the description on the heap, since the
 * caller's own is gone by the time the request ends. CompleteImage reads that copy and builds the
 * event's map, whether or not a picture came, and FreeDownload deletes it.
 */
#include "Files/Function/Function_ResourceDownload.h"

#include <cstring>
#include <iterator>

#include "Files/Base/Console.h"
#include "Files/Graphics_API/Image_Main.h"
#include "Files/IO/Win32/LoadSave_Http.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr int32_t kHttpOk = 200;

// Decodes what arrived into the asset, then builds the event's map.
int CompleteImage(HTTP_REQ_CONTEXT* request, void* data, int* map) {
    const ImageDownload& download = *static_cast<const ImageDownload*>(data);
    const char* url = request->url ? request->url.get() : "";
    const int32_t received = request->bytesReceived.load(std::memory_order_acquire);
    // An error page counts as arrived: a 404 with a body gives status 0 and http_status 404, but
    // is not decoded. No bytes, or an error text, gives status -1.
    const bool arrived = received > 0 && static_cast<HTTP_REQ_CONTEXT_WIN32*>(request)->errorText.empty();
    if (arrived && request->httpStatus == kHttpOk) {
        int width = 0, height = 0;
        const MemPtr<uint32_t> pixels(
            Image_DecodeAsset(request->resultBuffer, static_cast<size_t>(received), width, height));
        if (!pixels)
            ErrorConsole->Output(download.failureFormat, url);
        else
            download.fill(download, pixels.get(), width, height);
    }
    const DsMapGroup groups[] = {
        {"filename", 0, url},
        {"id", static_cast<double>(download.index), nullptr},
        {"http_status", static_cast<double>(request->httpStatus), nullptr},
        {"status", arrived ? 0.0 : -1.0, nullptr},
    };
    *map = DsMap_CreateWithValues(groups, static_cast<int>(std::size(groups)));
    return kOtherAsyncFirst;
}

void FreeDownload(HTTP_REQ_CONTEXT* request) {
    MemDelete(static_cast<ImageDownload*>(request->userData));
    request->userData = nullptr;
}
} // namespace

bool Resource_IsUrl(const char* name) {
    return name && (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0);
}

void Resource_StartDownload(const char* url, const ImageDownload& download) {
    Http_SetInUse();
    HttpGet(url, CompleteImage, FreeDownload, MemNew<ImageDownload>(download));
}
