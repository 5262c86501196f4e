// Workshop items: created and updated through an update handle, subscribed to, asked about, and
// shared content downloaded into the save area. Asynchronous answers come as events of subtype 69.
#include <string>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Steam/Steam_Builtins.h"
#include "Files/Steam/Steam_UGC.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
// A download keeps at most this much of the name it was given.
constexpr size_t kDestinationBytes = 1023;
constexpr size_t kDownloadPathBytes = 2048;

constexpr const char* kUpdateStatus[] = {"Invalid",          "PreparingConfig",      "PreparingContent",
                                         "UploadingContent", "UploadingPreviewFile", "CommittingChanges"};

// "result": the library's code, 0 on an I/O failure.
template <typename Record>
int32_t ResultOf(const Record* r) {
    return r ? r->result : 0;
}

void OnCreated(const UGCRequest& request, const void* record) {
    const auto* r = static_cast<const CreateItemResultRecord*>(record);
    const int map = UGC_EventMap(request, "ugc_create_item");
    DsMapAdd_Double(map, "result", ResultOf(r));
    DsMapAdd_Double(map, "legal_agreement_required", r && r->legalAgreementRequired ? 1 : 0);
    DsMapAdd_Int64(map, "published_file_id", r ? static_cast<int64_t>(r->publishedFileId) : 0);
    Steam_PostEvent(map);
}

void OnSubmitted(const UGCRequest& request, const void* record) {
    const auto* r = static_cast<const SubmitItemUpdateResultRecord*>(record);
    const int map = UGC_EventMap(request, "ugc_update_item");
    DsMapAdd_Double(map, "result", ResultOf(r));
    DsMapAdd_Double(map, "legal_agreement_required", r && r->legalAgreementRequired ? 1 : 0);
    Steam_PostEvent(map);
}

void Subscription(const UGCRequest& request, const void* record, const char* eventType) {
    const auto* r = static_cast<const SubscriptionResultRecord*>(record);
    const int map = UGC_EventMap(request, eventType);
    DsMapAdd_Double(map, "result", ResultOf(r));
    DsMapAdd_Int64(map, "published_file_id", r ? static_cast<int64_t>(r->publishedFileId) : 0);
    Steam_PostEvent(map);
}

void OnSubscribed(const UGCRequest& request, const void* record) {
    Subscription(request, record, "ugc_subscribe_item");
}

void OnUnsubscribed(const UGCRequest& request, const void* record) {
    Subscription(request, record, "ugc_unsubscribe_item");
}

void OnDownloaded(const UGCRequest& request, const void* record) {
    const auto* r = static_cast<const DownloadUGCResultRecord*>(record);
    const int map = UGC_EventMap(request, "ugc_download");
    DsMapAdd_Double(map, "result", ResultOf(r));
    DsMapAdd_String(map, "original_filename", r ? UGC_Text(r->fileName).c_str() : "");
    DsMapAdd_String(map, "dest_filename", request.destination.c_str());
    DsMapAdd_Int64(map, "ugc_handle", static_cast<int64_t>(request.handle));
    Steam_PostEvent(map);
}

// The map argument cleared for new keys; -1 when the index is negative (no map wanted).
int ClearedMap(const ScriptValue* args, int n) {
    const int map = GetArgInt32(args, n);
    if (map >= 0) DsMap_Clear(map);
    return map;
}

double Bit(uint32_t state, uint32_t bit) {
    return (state & bit) ? 1 : 0;
}
} // namespace

STEAM_BUILTIN(F_SteamUGCCreateItem) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const auto app = static_cast<AppId>(GetArgInt32(args, 0));
    const int32_t fileType = GetArgInt32(args, 1);
    UGC_Request(result, OnCreated, [&] { return ugc->CreateItem(app, fileType); });
}

STEAM_BUILTIN(F_SteamUGCStartItemUpdate) {
    ISteamUGC* ugc = UGC_Interface(result, MakeUndefined());
    if (ugc)
        result = MakeInt64(static_cast<int64_t>(
            ugc->StartItemUpdate(static_cast<AppId>(GetArgInt32(args, 0)), UGC_HandleArgument(args, 1))));
}

STEAM_BUILTIN(F_SteamUGCSetItemTitle) {
    if (ISteamUGC* ugc = UGC_Interface(result)) result = UGC_Flag(ugc->SetItemTitle(UGC_HandleArgument(args, 0), UGC_TextArgument(args, 1).c_str()));
}

STEAM_BUILTIN(F_SteamUGCSetItemDescription) {
    if (ISteamUGC* ugc = UGC_Interface(result))
        result = UGC_Flag(ugc->SetItemDescription(UGC_HandleArgument(args, 0), UGC_TextArgument(args, 1).c_str()));
}

STEAM_BUILTIN(F_SteamUGCSetItemVisibility) {
    if (ISteamUGC* ugc = UGC_Interface(result))
        result = UGC_Flag(ugc->SetItemVisibility(UGC_HandleArgument(args, 0), GetArgInt32(args, 1)));
}

// The strings of the array's first row, in order; anything else is skipped. Without one (or
// without an array, or a row) the answer is 0 and nothing is called.
STEAM_BUILTIN(F_SteamUGCSetItemTags) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    result = MakeReal(0);
    const ScriptValue& tags = args[1];
    if (tags.Kind() != VALUE_ARRAY || !tags.arr || tags.arr->rowCount < 1) return;
    const ArrayRow& row = tags.arr->rows[0];
    std::vector<const char*> texts;
    for (int32_t i = 0; i < row.length; ++i)
        if (row.items[i].Kind() == VALUE_STRING) {
            const char* text = Value_GetStringText(row.items[i]);
            texts.push_back(text ? text : "");
        }
    if (texts.empty()) return;
    result = UGC_Flag(ugc->SetItemTags(UGC_HandleArgument(args, 0), texts.data(), static_cast<int32_t>(texts.size())));
}

// The folder from the save area, else the program folder.
STEAM_BUILTIN(F_SteamUGCSetItemContent) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const std::string name = UGC_TextArgument(args, 1);
    std::string folder = MapSavePath(name.c_str());
    if (!File_DirectoryExists(folder.c_str())) folder = MapBundlePath(name.c_str());
    if (!File_DirectoryExists(folder.c_str())) {
        ErrorConsole->Output("ERROR:failed to find content directory %s\n", name.c_str());
        result = MakeReal(0);
        return;
    }
    ErrorConsole->Output("Found content directory: %s\n", folder.c_str());
    const bool set = ugc->SetItemContent(UGC_HandleArgument(args, 0), folder.c_str());
    ErrorConsole->Output("SetItemContent result=%d\n", set ? 1 : 0);
    result = UGC_Flag(set);
}

STEAM_BUILTIN(F_SteamUGCSetItemPreview) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const std::string name = UGC_TextArgument(args, 1);
    const std::string file = MapExistingPath(name.c_str());
    if (file.empty()) {
        ErrorConsole->Output("ERROR:failed to find preview file %s\n", name.c_str());
        result = MakeReal(0);
        return;
    }
    ErrorConsole->Output("found preview file: %s\n", file.c_str());
    const bool set = ugc->SetItemPreview(UGC_HandleArgument(args, 0), file.c_str());
    ErrorConsole->Output("SetItemPreview result=%d\n", set ? 1 : 0);
    result = UGC_Flag(set);
}

STEAM_BUILTIN(F_SteamUGCSubmitItemUpdate) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const uint64_t update = UGC_HandleArgument(args, 0);
    const std::string note = UGC_TextArgument(args, 1);
    UGC_Request(result, OnSubmitted, [&] { return ugc->SubmitItemUpdate(update, note.c_str()); });
}

STEAM_BUILTIN(F_SteamUGCGetItemUpdateProgress) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    uint64_t processed = 0, total = 0;
    const int32_t status = ugc->GetItemUpdateProgress(UGC_HandleArgument(args, 0), &processed, &total);
    if (const int map = ClearedMap(args, 1); map >= 0) {
        const bool named = status >= 0 && status < static_cast<int32_t>(std::size(kUpdateStatus));
        DsMapAdd_Double(map, "status_code", status);
        DsMapAdd_String(map, "status_string", named ? kUpdateStatus[status] : "unknown");
        DsMapAdd_Double(map, "bytes_processed", static_cast<double>(processed));
        DsMapAdd_Double(map, "bytes_total", static_cast<double>(total));
    }
    result = MakeReal(1);
}

STEAM_BUILTIN(F_SteamUGCSubscribeItem) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const uint64_t file = UGC_HandleArgument(args, 0);
    UGC_Request(result, OnSubscribed, [&] { return ugc->SubscribeItem(file); });
}

STEAM_BUILTIN(F_SteamUGCUnsubscribeItem) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const uint64_t file = UGC_HandleArgument(args, 0);
    UGC_Request(result, OnUnsubscribed, [&] { return ugc->UnsubscribeItem(file); });
}

STEAM_BUILTIN(F_SteamUGCNumSubscribedItems) {
    if (ISteamUGC* ugc = UGC_Interface(result)) result = MakeReal(ugc->GetNumSubscribedItems());
}

STEAM_BUILTIN(F_SteamUGCGetSubscribedItems) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const uint32_t n = ugc->GetNumSubscribedItems();
    const int list = GetArgInt32(args, 0);
    result = MakeReal(0);
    if (list < 0) return;
    DsList_Clear(list);
    if (n == 0) return;
    const std::vector<PublishedFileId> files = UGC_SubscribedItems(*ugc, n);
    for (const PublishedFileId file : files)
        DsList_AddInt64(list, static_cast<int64_t>(file));
    result = MakeReal(static_cast<double>(files.size()));
}

STEAM_BUILTIN(F_SteamUGCGetItemInstallInfo) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const uint64_t file = UGC_HandleArgument(args, 0);
    const uint32_t state = ugc->GetItemState(file);
    uint64_t size = 0;
    uint32_t stamp = 0;
    char folder[512] = {};
    const bool installed = ugc->GetItemInstallInfo(file, &size, folder, sizeof folder, &stamp);
    folder[sizeof folder - 1] = '\0';
    if (const int map = ClearedMap(args, 1); map >= 0 && installed) {
        DsMapAdd_Double(map, "size_on_disk", static_cast<double>(size));
        DsMapAdd_Double(map, "legacy_item", Bit(state, kItemStateLegacy));
        DsMapAdd_String(map, "folder", folder);
    }
    if (installed) UGC_WhitelistFolder(folder, state);
    result = UGC_Flag(installed);
}

STEAM_BUILTIN(F_SteamUGCGetItemUpdateInfo) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const uint64_t file = UGC_HandleArgument(args, 0);
    uint64_t downloaded = 0, total = 0;
    const bool known = ugc->GetItemDownloadInfo(file, &downloaded, &total);
    const uint32_t state = ugc->GetItemState(file);
    if (const int map = ClearedMap(args, 1); map >= 0 && known) {
        DsMapAdd_Double(map, "needs_update", Bit(state, kItemStateNeedsUpdate));
        DsMapAdd_Double(map, "is_downloading", Bit(state, kItemStateDownloading));
        DsMapAdd_Double(map, "bytes_downloaded", static_cast<double>(downloaded));
        DsMapAdd_Double(map, "bytes_total", static_cast<double>(total));
        DsMapAdd_Double(map, "is_legacy", Bit(state, kItemStateLegacy));
        DsMapAdd_Double(map, "is_download_pending", Bit(state, kItemStateDownloadPending));
        DsMapAdd_Double(map, "is_installed", Bit(state, kItemStateInstalled));
    }
    result = UGC_Flag(known);
}

// The name is mapped into the save area as every game write is: one that would leave it answers
// -1 and nothing is downloaded. The event names the file as the game gave it.
STEAM_BUILTIN(F_SteamUGCDownload) {
    ISteamRemoteStorage* storage = Steam_Context().remoteStorage;
    result = MakeReal(-1);
    if (!storage) return;
    const uint64_t file = UGC_HandleArgument(args, 0);
    const std::string name = UGC_TextArgument(args, 1);
    const std::string path = MapSavePath(name.c_str());
    if (path.empty() || path.size() >= kDownloadPathBytes) return;
    UGC_Request(
        result, OnDownloaded, [&] { return storage->UGCDownloadToLocation(file, path.c_str(), 0); }, file,
        name.substr(0, kDestinationBytes));
}
