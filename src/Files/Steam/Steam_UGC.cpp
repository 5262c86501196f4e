// The workshop module: its notifications (items subscribed, unsubscribed and installed), the awaited
// calls of the item and query builtins, and the installed items' folders opened to the game's file
// functions, those subscribed at the start included.
#include "Files/Steam/Steam_UGC.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <string_view>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr size_t kFolderBytes = 1024;
// The most ids asked for at once: a count from the library beyond it is not room to allocate.
constexpr uint32_t kMaxSubscribedItems = 1u << 16;

// A folder the library names is opened to the game with everything inside it, so it must be one
// place below the root, named outright: absolute, no "." or ".." step (either separator), which
// would open its parents (or the whole file system) instead.
bool IsItemFolder(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    bool below = false;
    while (!path.empty()) {
        const size_t end = std::min(path.find_first_of("/\\"), path.size());
        const std::string_view step = path.substr(0, end);
        if (step == "." || step == "..") return false;
        below = below || !step.empty();
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return below;
}

void Notify(const char* eventType, PublishedFileId file) {
    const int map = DsMap_Create();
    DsMapAdd_String(map, "event_type", eventType);
    DsMapAdd_Int64(map, "published_file_id", static_cast<int64_t>(file));
    Steam_PostEvent(map);
}

// A notification of this app's item (another app's is ignored): logged, an installed item's folder
// opened, and its event posted.
void OnItem(const void* record, const char* change, const char* eventType) {
    const auto& r = *static_cast<const ItemNotificationRecord*>(record);
    if (!Steam_IsThisGame(r.appId)) return;
    const PublishedFileId file = r.publishedFileId;
    if (change) {
        ErrorConsole->Output("Steam UGC - an item was %s (%" PRId64 ")\n", change, static_cast<int64_t>(file));
    } else {
        ErrorConsole->Output("SteamUGC - an item was installed (%x)\n", static_cast<uint32_t>(file));
        if (ISteamUGC* ugc = Steam_Context().ugc) UGC_WhitelistItemFolder(*ugc, file);
    }
    Notify(eventType, file);
}

struct UGCCallbacks {
    SteamNotification subscribed{kItemSubscribed, this, [](void*, const void* record) {
                                     OnItem(record, "subscribed", "ugc_item_subscribed");
                                 }};
    SteamNotification unsubscribed{kItemUnsubscribed, this, [](void*, const void* record) {
                                       OnItem(record, "unsubscribed", "ugc_item_unsubscribed");
                                   }};
    SteamNotification installed{kItemInstalled, this, [](void*, const void* record) {
                                    OnItem(record, nullptr, "ugc_item_installed");
                                }};
};

struct UGCModule {
    UGCCallbacks callbacks;
    std::vector<MemPtr<UGCRequest>> requests;
};
MemPtr<UGCModule> g_ugc;

void Report(void* owner, const void* record, bool ioFailure) {
    const auto& request = *static_cast<const UGCRequest*>(owner);
    request.report(request, ioFailure ? nullptr : record);
}
} // namespace

void Steam_UGC_Init() {
    g_ugc = MakeMem<UGCModule>();
    if (ISteamUser* user = Steam_Context().user; user && user->BLoggedOn())
        ErrorConsole->Output("Logged in steam user id %" PRId64 "\n", static_cast<int64_t>(user->GetSteamID()));
    ISteamUGC* ugc = Steam_Context().ugc;
    if (!ugc) {
        ErrorConsole->Output("SteamUGC is NULL, stopping init\n");
        return;
    }
    const uint32_t n = ugc->GetNumSubscribedItems();
    ErrorConsole->Output("Found %u subscribed items\n", n);
    if (n == 0) return;
    for (const PublishedFileId file : UGC_SubscribedItems(*ugc, n))
        UGC_WhitelistItemFolder(*ugc, file);
}

// A query whose result never came still holds its handle in the library: it is given back.
void Steam_UGC_Shutdown() {
    ISteamUGC* ugc = Steam_Context().ugc;
    if (g_ugc && ugc)
        for (const MemPtr<UGCRequest>& request : g_ugc->requests)
            if (request->query && request->result->Armed() && !request->result->Done())
                ugc->ReleaseQueryUGCRequest(request->handle);
    g_ugc.reset();
}

ISteamUGC* UGC_Interface(ScriptValue& result, const ScriptValue& missing) {
    ISteamUGC* ugc = Steam_Context().ugc;
    if (!ugc) result = missing;
    return ugc;
}

ISteamUGC* UGC_Interface(ScriptValue& result) {
    return UGC_Interface(result, MakeReal(-1));
}

void UGC_Await(SteamAPICall call, UGCRequest request) {
    if (!g_ugc) return;
    std::vector<MemPtr<UGCRequest>>& requests = g_ugc->requests;
    std::erase_if(requests, [](const MemPtr<UGCRequest>& r) { return !r->result->Armed() || r->result->Done(); });
    requests.push_back(MakeMem<UGCRequest>(std::move(request)));
    UGCRequest& awaiting = *requests.back();
    awaiting.result = MakeMem<SteamCallResult>(call, &awaiting, Report);
}

int32_t UGC_TakeRequestId() {
    return AsyncRequestNextId(true);
}

int UGC_EventMap(const UGCRequest& request, const char* eventType) {
    const int map = DsMap_Create();
    DsMapAdd_Double(map, "id", request.id);
    DsMapAdd_String(map, "event_type", eventType);
    return map;
}

void UGC_WhitelistFolder(const char* folder, uint32_t state) {
    std::string path = folder;
    if (state & kItemStateLegacy) {
        const size_t separator = path.find_last_of("/\\");
        if (separator != std::string::npos) path.resize(separator);
    }
    if (path.empty() || UserFileList_ContainsPrefix(UserFileList_Write(), path.c_str())) return;
    if (!IsItemFolder(path)) {
        ErrorConsole->Output("Workshop Item folder refused: %s\n", path.c_str());
        return;
    }
    ErrorConsole->Output("Adding Workshop Item to whitelist: %s\n", path.c_str());
    UserFileList_Add(UserFileList_Write(), path.c_str(), true);
}

void UGC_WhitelistItemFolder(ISteamUGC& ugc, PublishedFileId file) {
    const uint32_t state = ugc.GetItemState(file);
    uint64_t size = 0;
    uint32_t stamp = 0;
    char folder[kFolderBytes] = {};
    if (!ugc.GetItemInstallInfo(file, &size, folder, sizeof folder, &stamp)) return;
    folder[sizeof folder - 1] = '\0';
    UGC_WhitelistFolder(folder, state);
}

std::vector<PublishedFileId> UGC_SubscribedItems(ISteamUGC& ugc, uint32_t n) {
    std::vector<PublishedFileId> files(std::min(n, kMaxSubscribedItems));
    const uint32_t got = ugc.GetSubscribedItems(files.data(), static_cast<uint32_t>(files.size()));
    files.resize(std::min<size_t>(got, files.size()));
    return files;
}

uint64_t UGC_HandleArgument(const ScriptValue* args, int n) {
    return static_cast<uint64_t>(GetArgInt64(args, n));
}

std::string UGC_TextArgument(const ScriptValue* args, int n) {
    const ArgumentText text(args, n);
    return text.Get() ? text.Get() : "";
}
