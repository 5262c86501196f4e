// What the workshop modules share: the interface check, the awaited calls whose results become
// events of subtype 69, the item folders opened to the file functions, and the item-details map.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/Code_Value.h"
#include "Files/Steam/Steam_Context.h"
#include "Platform/MemoryManager.h"

// The UGC interface; without one the result is the builtin's not-initialised answer and null comes
// back, so that the builtin calls nothing.
ISteamUGC* UGC_Interface(ScriptValue& result, const ScriptValue& missing);
ISteamUGC* UGC_Interface(ScriptValue& result);

// One awaited call: the request id its builtin answered and what its event needs besides the
// record. `report` gets the record (null on an I/O failure) once; the request goes after it.
struct UGCRequest {
    using Report = void (*)(const UGCRequest& request, const void* record);
    int32_t id = 0;
    Report report = nullptr;
    uint64_t handle = 0;     // the query or the UGC file asked about
    std::string destination; // a download's name as the builtin received it
    bool query = false;      // a sent query: released at shutdown if its result has not come
    MemPtr<SteamCallResult> result;
};
// Arms the request with the call handle (a zero handle is not armed: no event follows); requests
// already reported or never armed go first.
void UGC_Await(SteamAPICall call, UGCRequest request);
// A new request id taken from the asynchronous counter.
int32_t UGC_TakeRequestId();
// Takes the request id, makes the call and awaits its result; the id is the builtin's answer.
template <typename Call>
void UGC_Request(ScriptValue& result, UGCRequest::Report report, Call call, uint64_t handle = 0,
                 std::string destination = {}, bool query = false) {
    UGCRequest request;
    request.id = UGC_TakeRequestId();
    request.report = report;
    request.handle = handle;
    request.destination = std::move(destination);
    request.query = query;
    const int32_t id = request.id;
    UGC_Await(call(), std::move(request));
    result = MakeReal(id);
}
// A map for a result event: "id" and "event_type" in it.
int UGC_EventMap(const UGCRequest& request, const char* eventType);

// The item's folder opened to the file functions (a legacy item's folder is that of its file),
// added once as a prefix entry of the user-path list that the save mapping honours. A folder that
// is not absolute, is the root or has a "." or ".." step is refused with a line: it would open more
// than itself.
void UGC_WhitelistFolder(const char* folder, uint32_t state);
// The same from the item's state and install information.
void UGC_WhitelistItemFolder(ISteamUGC& ugc, PublishedFileId file);
// The ids of the subscribed items, n asked for; the library's answer kept to the room given.
std::vector<PublishedFileId> UGC_SubscribedItems(ISteamUGC& ugc, uint32_t n);

// Arguments: a file id or a handle (64-bit), a text ("" for none); answers 1 or 0.
uint64_t UGC_HandleArgument(const ScriptValue* args, int n);
std::string UGC_TextArgument(const ScriptValue* args, int n);
inline ScriptValue UGC_Flag(bool b) {
    return MakeReal(b ? 1 : 0);
}

// The 27 item-details keys in their order.
void UGC_FillItemDetailsMap(int map, const UGCDetailsRecord& details);
// A text the library wrote into an array, read within it.
template <size_t N>
std::string UGC_Text(const char (&text)[N]) {
    return std::string(text, strnlen(text, N));
}
