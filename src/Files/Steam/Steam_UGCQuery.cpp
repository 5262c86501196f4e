// Workshop queries: built over a user's items or over all items, narrowed, sent, and answered with
// the matching items' details in one event; one item's details asked for the same way.
#include <algorithm>

#include "Files/Code/Code_Arguments.h"
#include "Files/Steam/Steam_Builtins.h"
#include "Files/Steam/Steam_UGC.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
// A query answers one page: a count returned beyond it is not read.
constexpr uint32_t kMaxResultsPerPage = 50;

uint32_t Unsigned(const ScriptValue* args, int n) {
    return static_cast<uint32_t>(GetArgInt32(args, n));
}

bool Bool(const ScriptValue* args, int n) {
    return GetArgReal(args, n) != 0;
}

// What the creators that default their ids need besides the UGC interface: this user's account id
// and this app; without the user or the utils interface the answer is the not-initialised one.
struct Defaults {
    uint32_t account;
    AppId app;
};
bool DefaultsOf(ScriptValue& result, Defaults& defaults) {
    ISteamUser* user = Steam_Context().user;
    ISteamUtils* utils = Steam_Context().utils;
    if (!user || !utils) {
        result = MakeInt64(-1);
        return false;
    }
    defaults = {static_cast<uint32_t>(user->GetSteamID()), utils->GetAppID()};
    return true;
}

ScriptValue QueryHandle(UGCQueryHandle handle) {
    return MakeInt64(static_cast<int64_t>(handle));
}

void OnQueryCompleted(const UGCRequest& request, const void* record) {
    const auto* r = static_cast<const UGCQueryCompletedRecord*>(record);
    ISteamUGC& ugc = *Steam_Context().ugc;
    const int32_t code = r ? r->result : 0;
    const uint32_t count = r ? std::min(r->numResultsReturned, kMaxResultsPerPage) : 0;
    const int map = UGC_EventMap(request, "ugc_query");
    DsMapAdd_Double(map, "result", code);
    DsMapAdd_Double(map, "num_results", count);
    DsMapAdd_Double(map, "total_matching", r ? r->totalMatchingResults : 0);
    DsMapAdd_Int64(map, "ugc_query_handle", static_cast<int64_t>(request.handle));
    DsMapAdd_Double(map, "cached_data", r && r->cachedData ? 1 : 0);
    if (code == 1 && count > 0) {
        const int list = DsList_Create();
        DsMapAdd_List(map, "results_list", list);
        for (uint32_t i = 0; i < count; ++i) {
            UGCDetailsRecord details{};
            if (!ugc.GetQueryUGCResult(request.handle, i, &details)) continue;
            const int item = DsMap_Create();
            UGC_FillItemDetailsMap(item, details);
            DsList_AddMap(list, item);
        }
    }
    ugc.ReleaseQueryUGCRequest(request.handle);
    Steam_PostEvent(map);
}

void OnDetails(const UGCRequest& request, const void* record) {
    const auto* r = static_cast<const RequestUGCDetailsResultRecord*>(record);
    const int32_t code = r ? r->details.result : 0;
    const int map = UGC_EventMap(request, "ugc_item_details");
    DsMapAdd_Double(map, "result", code);
    DsMapAdd_Double(map, "cached_data", r && r->cachedData ? 1 : 0);
    if (code == 1) UGC_FillItemDetailsMap(map, r->details);
    Steam_PostEvent(map);
}

// A setter on the query handle in the first argument: 1 or 0 from the library.
template <typename Set>
void QuerySetter(ScriptValue& result, const ScriptValue* args, Set set) {
    if (ISteamUGC* ugc = UGC_Interface(result)) result = UGC_Flag(set(*ugc, UGC_HandleArgument(args, 0)));
}

} // namespace

void UGC_FillItemDetailsMap(int map, const UGCDetailsRecord& d) {
    const auto real = [map](const char* key, double value) { DsMapAdd_Double(map, key, value); };
    const auto int64 = [map](const char* key, uint64_t value) { DsMapAdd_Int64(map, key, static_cast<int64_t>(value)); };
    const auto text = [map](const char* key, const std::string& value) { DsMapAdd_String(map, key, value.c_str()); };
    int64("published_file_id", d.publishedFileId);
    real("result", d.result);
    real("file_type", d.fileType);
    real("creator_app_id", d.creatorAppId);
    real("consumer_app_id", d.consumerAppId);
    text("title", UGC_Text(d.title));
    text("description", UGC_Text(d.description));
    int64("steam_id_owner", d.owner);
    real("time_created", d.timeCreated);
    real("time_updated", d.timeUpdated);
    real("time_added_to_user_list", d.timeAddedToUserList);
    real("visibility", d.visibility);
    real("banned", d.banned ? 1 : 0);
    real("accepted_for_use", d.acceptedForUse ? 1 : 0);
    real("tags_truncated", d.tagsTruncated ? 1 : 0);
    text("tags", UGC_Text(d.tags));
    int64("handle_file", d.file);
    int64("handle_preview_file", d.previewFile);
    text("filename", UGC_Text(d.fileName));
    real("file_size", d.fileSize);
    real("preview_file_size", d.previewFileSize);
    text("url", UGC_Text(d.url));
    real("votes_up", d.votesUp);
    real("votes_down", d.votesDown);
    real("score", d.score);
    real("num_children", d.numChildren);
    real("account_id_owner", static_cast<uint32_t>(d.owner));
}

STEAM_BUILTIN(F_SteamUGCCreateQueryUser) {
    ISteamUGC* ugc = UGC_Interface(result, MakeInt64(-1));
    Defaults defaults;
    if (!ugc || !DefaultsOf(result, defaults)) return;
    result = QueryHandle(ugc->CreateQueryUserUGCRequest(defaults.account, GetArgInt32(args, 0), GetArgInt32(args, 1),
                                                        GetArgInt32(args, 2), 0, defaults.app, Unsigned(args, 3)));
}

STEAM_BUILTIN(F_SteamUGCCreateQueryUserEx) {
    if (ISteamUGC* ugc = UGC_Interface(result, MakeInt64(-1)))
        result = QueryHandle(ugc->CreateQueryUserUGCRequest(Unsigned(args, 4), GetArgInt32(args, 0),
                                                            GetArgInt32(args, 1), GetArgInt32(args, 2),
                                                            Unsigned(args, 5), Unsigned(args, 6), Unsigned(args, 3)));
}

STEAM_BUILTIN(F_SteamUGCCreateQueryAll) {
    ISteamUGC* ugc = UGC_Interface(result, MakeInt64(-1));
    Defaults defaults;
    if (!ugc || !DefaultsOf(result, defaults)) return;
    result = QueryHandle(
        ugc->CreateQueryAllUGCRequest(GetArgInt32(args, 0), GetArgInt32(args, 1), 0, defaults.app, Unsigned(args, 2)));
}

STEAM_BUILTIN(F_SteamUGCCreateQueryAllEx) {
    if (ISteamUGC* ugc = UGC_Interface(result, MakeInt64(-1)))
        result = QueryHandle(ugc->CreateQueryAllUGCRequest(GetArgInt32(args, 0), GetArgInt32(args, 1),
                                                           Unsigned(args, 3), Unsigned(args, 4), Unsigned(args, 2)));
}

STEAM_BUILTIN(F_SteamUGCQuerySetCloudFilenameFilter) {
    const std::string name = UGC_TextArgument(args, 1);
    QuerySetter(result, args, [&](ISteamUGC& ugc, UGCQueryHandle q) { return ugc.SetCloudFileNameFilter(q, name.c_str()); });
}

STEAM_BUILTIN(F_SteamUGCQuerySetMatchAnyTag) {
    QuerySetter(result, args, [&](ISteamUGC& ugc, UGCQueryHandle q) { return ugc.SetMatchAnyTag(q, Bool(args, 1)); });
}

STEAM_BUILTIN(F_SteamUGCQuerySetSearchText) {
    const std::string text = UGC_TextArgument(args, 1);
    QuerySetter(result, args, [&](ISteamUGC& ugc, UGCQueryHandle q) { return ugc.SetSearchText(q, text.c_str()); });
}

STEAM_BUILTIN(F_SteamUGCQuerySetRankedByTrendDays) {
    QuerySetter(result, args,
                [&](ISteamUGC& ugc, UGCQueryHandle q) { return ugc.SetRankedByTrendDays(q, Unsigned(args, 1)); });
}

STEAM_BUILTIN(F_SteamUGCQueryAddRequiredTag) {
    const std::string tag = UGC_TextArgument(args, 1);
    QuerySetter(result, args, [&](ISteamUGC& ugc, UGCQueryHandle q) { return ugc.AddRequiredTag(q, tag.c_str()); });
}

STEAM_BUILTIN(F_SteamUGCQueryAddExcludedTag) {
    const std::string tag = UGC_TextArgument(args, 1);
    QuerySetter(result, args, [&](ISteamUGC& ugc, UGCQueryHandle q) { return ugc.AddExcludedTag(q, tag.c_str()); });
}

STEAM_BUILTIN(F_SteamUGCQuerySetReturnLongDescription) {
    QuerySetter(result, args,
                [&](ISteamUGC& ugc, UGCQueryHandle q) { return ugc.SetReturnLongDescription(q, Bool(args, 1)); });
}

STEAM_BUILTIN(F_SteamUGCQuerySetReturnTotalOnly) {
    QuerySetter(result, args, [&](ISteamUGC& ugc, UGCQueryHandle q) { return ugc.SetReturnTotalOnly(q, Bool(args, 1)); });
}

STEAM_BUILTIN(F_SteamUGCQuerySetAllowCachedResponse) {
    QuerySetter(result, args,
                [&](ISteamUGC& ugc, UGCQueryHandle q) { return ugc.SetAllowCachedResponse(q, Unsigned(args, 1)); });
}

// A query whose send gave no call handle is never answered: it is released at once.
STEAM_BUILTIN(F_SteamUGCSendQuery) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const UGCQueryHandle query = UGC_HandleArgument(args, 0);
    const auto send = [&] {
        const SteamAPICall call = ugc->SendQueryUGCRequest(query);
        if (!call) ugc->ReleaseQueryUGCRequest(query);
        return call;
    };
    UGC_Request(result, OnQueryCompleted, send, query, {}, true);
}

STEAM_BUILTIN(F_SteamUGCRequestItemDetails) {
    ISteamUGC* ugc = UGC_Interface(result);
    if (!ugc) return;
    const PublishedFileId file = UGC_HandleArgument(args, 0);
    const uint32_t maxAge = Unsigned(args, 1);
    UGC_Request(result, OnDetails, [&] { return ugc->RequestUGCDetails(file, maxAge); });
}
