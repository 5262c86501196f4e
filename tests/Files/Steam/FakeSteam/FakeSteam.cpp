/*
 * Plays the Steam client library from one global control block, without Steam itself. The exported
 * C functions at the end are the way in: SteamClient yields the client object, whose interface
 * requests are logged and then resolved by version string to one of the static fakes. Those fakes
 * hold no state of their own; they read their answers from the control block and append many of
 * the requests they get to its log as text lines. Asynchronous requests only hand out a call
 * number. Nothing is delivered until notifications or results are queued in the control block and
 * SteamAPI_RunCallbacks is called.
 */
#include "FakeSteam.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// The one state shared by the fakes, the exported functions and whoever calls FakeSteam_Control.
// It is changed without any locking, so use it from one thread at a time.
FakeSteamControl g_control;

// Logging does not look at the failing switch, so a refused request still leaves its line.
// InterfaceFor counts lines in this log, which makes their wording and their order part of the
// behaviour.
void Log(std::string line) {
    g_control.log.push_back(std::move(line));
}

// Failing mode turns each yes into a no, while a no stays a no. Callers that change stored state
// check the switch themselves, because this shapes only the return value.
bool Answer(bool value) {
    return !g_control.failing && value;
}

// The pointer leads into the string passed in, so it lasts only as long as that string lives
// unchanged. An empty string gives a valid pointer to an empty text; null comes only from the two
// switches.
const char* TextOf(const std::string& text) {
    return g_control.nullTexts || g_control.failing ? nullptr : text.c_str();
}

// These overloads let LogCall mix texts and numbers in one argument list. For a const char* this
// exact match wins over the number template, which could not convert it. The text must not be
// null, since a std::string is built from it.
std::string ToText(const char* text) {
    return text;
}
std::string ToText(const std::string& text) {
    return text;
}
// Catches the arguments that are neither kind of text. A bool is promoted to int by
// std::to_string, so flags appear in the log as 1 or 0.
template <typename Number>
std::string ToText(Number n) {
    return std::to_string(n);
}

// Gives out consecutive call numbers: with nextCall at 12 the caller gets 12 and the next one 13.
// Under either switch the answer is 0 and the counter stays put, so numbering carries on from 12
// once the switch is off.
SteamAPICall NextCall() {
    return g_control.zeroHandles || g_control.failing ? 0 : g_control.nextCall++;
}

class FakeUser final : public ISteamUser {
public:
    bool BLoggedOn() override { return Answer(g_control.loggedOn); }
    SteamId GetSteamID() override { return g_control.failing ? 0 : g_control.userId; }
};

class FakeFriends final : public ISteamFriends {
public:
    const char* GetPersonaName() override { return TextOf(g_control.personaName); }
    const char* GetFriendPersonaName(SteamId user) override {
        Log("GetFriendPersonaName " + std::to_string(user));
        // A name set for this particular user wins; users without an entry share friendName.
        const auto named = g_control.personaNames.find(user);
        return TextOf(named != g_control.personaNames.end() ? named->second : g_control.friendName);
    }
    // True says that the name still has to be fetched, hence the negation. In failing mode the
    // answer is false, the same as for a name already at hand, so the return value alone does not
    // tell the two apart.
    bool RequestUserInformation(SteamId user, bool nameOnly) override {
        Log("RequestUserInformation " + std::to_string(user) + " " + std::to_string(nameOnly));
        return Answer(!g_control.nameAtHand);
    }
    void ActivateGameOverlay(const char* dialog) override { Log(std::string("ActivateGameOverlay ") + dialog); }
    void ActivateGameOverlayToUser(const char* dialog, SteamId user) override {
        Log(std::string("ActivateGameOverlayToUser ") + dialog + " " + std::to_string(user));
    }
    void ActivateGameOverlayToWebPage(const char* address) override {
        Log(std::string("ActivateGameOverlayToWebPage ") + address);
    }
    void ActivateGameOverlayToStore(AppId app, int32_t flag) override {
        Log("ActivateGameOverlayToStore " + std::to_string(app) + " " + std::to_string(flag));
    }
};

class FakeUtils final : public ISteamUtils {
public:
    AppId GetAppID() override { return g_control.failing ? 0 : g_control.appId; }
    bool IsOverlayEnabled() override { return Answer(g_control.overlayEnabled); }
};

// Achievements and stats are plain maps by name in the control block. A setter takes effect at
// once, without waiting for StoreStats, and a getter succeeds only for a name that was set here or
// put in the map beforehand.
class FakeUserStats final : public ISteamUserStats {
public:
    bool RequestCurrentStats() override {
        Log("RequestCurrentStats");
        return Answer(true);
    }
    bool SetAchievement(const char* name) override {
        Log(std::string("SetAchievement ") + name);
        // The request was logged above in either case; failing mode only keeps the map from
        // changing.
        if (!g_control.failing) g_control.achievements[name] = true;
        return Answer(true);
    }
    bool ClearAchievement(const char* name) override {
        Log(std::string("ClearAchievement ") + name);
        // Stores false instead of removing the entry, so a later GetAchievement succeeds and
        // reports false. With the entry gone it would return false itself, as for an unknown name.
        if (!g_control.failing) g_control.achievements[name] = false;
        return Answer(true);
    }
    bool GetAchievement(const char* name, bool* achieved) override {
        const auto found = g_control.achievements.find(name);
        // An unknown name and failing mode both return before the output is written, so the
        // caller's variable keeps its old value. The stat getters below follow the same rule.
        if (g_control.failing || found == g_control.achievements.end()) return false;
        *achieved = found->second;
        return true;
    }
    bool SetStatInt(const char* name, int32_t value) override {
        Log(std::string("SetStatInt ") + name + " " + std::to_string(value));
        if (!g_control.failing) g_control.statsInt[name] = value;
        return Answer(true);
    }
    bool SetStatFloat(const char* name, float value) override {
        // The value is left out of the line, unlike in SetStatInt; it can be read from statsFloat.
        Log(std::string("SetStatFloat ") + name);
        if (!g_control.failing) g_control.statsFloat[name] = value;
        return Answer(true);
    }
    bool GetStatInt(const char* name, int32_t* value) override {
        const auto found = g_control.statsInt.find(name);
        if (g_control.failing || found == g_control.statsInt.end()) return false;
        *value = found->second;
        return true;
    }
    bool GetStatFloat(const char* name, float* value) override {
        const auto found = g_control.statsFloat.find(name);
        if (g_control.failing || found == g_control.statsFloat.end()) return false;
        *value = found->second;
        return true;
    }
    // Only the name is recorded. The two numbers are ignored and no stat changes, so a following
    // GetStatFloat still sees the earlier value.
    bool UpdateAvgRateStat(const char* name, float, double) override {
        Log(std::string("UpdateAvgRateStat ") + name);
        return Answer(true);
    }
    // Records the request but leaves the maps as they are.
    bool ResetAllStats(bool achievementsToo) override {
        Log("ResetAllStats " + std::to_string(achievementsToo));
        return Answer(true);
    }
    bool StoreStats() override {
        Log("StoreStats");
        return Answer(g_control.storeAnswer);
    }
    SteamAPICall FindLeaderboard(const char* name) override {
        // The number is drawn before logging so that it can end the line. Whoever reads the log
        // can take it from there and queue a result for that call.
        const SteamAPICall call = NextCall();
        Log(std::string("Find ") + name + " " + std::to_string(call));
        return call;
    }
    SteamAPICall FindOrCreateLeaderboard(const char* name, int32_t sort, int32_t display) override {
        const SteamAPICall call = NextCall();
        Log(std::string("FindOrCreate ") + name + " " + std::to_string(sort) + " " + std::to_string(display) + " " +
            std::to_string(call));
        return call;
    }
    const char* GetLeaderboardName(LeaderboardHandle leaderboard) override {
        // The map runs from name to handle, so a lookup by handle walks all entries until one
        // matches. Binding by reference matters: the returned pointer leads into the map's own
        // key, where a copy would be gone on return.
        for (const auto& [name, handle] : g_control.boards)
            if (handle == leaderboard && !g_control.failing && !g_control.nullTexts) return name.c_str();
        return nullptr;
    }
    SteamAPICall UploadLeaderboardScore(LeaderboardHandle leaderboard, int32_t method, int32_t score,
                                        const int32_t* details, int32_t count) override {
        const SteamAPICall call = NextCall();
        std::string line = "Upload " + std::to_string(leaderboard) + " " + std::to_string(method) + " " +
                           std::to_string(score);
        // Details go between the score and the call number. Board 3, method 1, score 50, details 7
        // and 8 and call 12 give "Upload 3 1 50 7 8 12". With a count of 0 the details pointer is
        // not touched.
        for (int32_t i = 0; i < count; ++i)
            line += " " + std::to_string(details[i]);
        Log(line + " " + std::to_string(call));
        return call;
    }
    SteamAPICall DownloadLeaderboardEntries(LeaderboardHandle leaderboard, int32_t kind, int32_t start,
                                            int32_t end) override {
        const SteamAPICall call = NextCall();
        Log("Download " + std::to_string(leaderboard) + " " + std::to_string(kind) + " " + std::to_string(start) + " " +
            std::to_string(end) + " " + std::to_string(call));
        return call;
    }
    bool GetDownloadedLeaderboardEntry(LeaderboardEntries, int32_t index, LeaderboardEntryRecord* entry,
                                       int32_t* details, int32_t maxDetails) override {
        // The entries handle is ignored; each download reads the same boardEntries. The negative
        // check has to come before the cast to size_t below, which would turn -1 into a huge
        // index.
        if (g_control.failing || index < 0 || index >= static_cast<int32_t>(g_control.boardEntries.size())) return false;
        const FakeSteamControl::BoardEntry& e = g_control.boardEntries[static_cast<size_t>(index)];
        *entry = {e.user, e.rank, e.score, static_cast<int32_t>(e.details.size()), 0};
        // Copies no more than the caller has room for, while the record above carries the full
        // number of details. An entry with 5 details and maxDetails 3 reports 5 and fills 3.
        for (int32_t i = 0; i < maxDetails && i < static_cast<int32_t>(e.details.size()); ++i)
            details[i] = e.details[static_cast<size_t>(i)];
        return true;
    }
};

class FakeApps final : public ISteamApps {
public:
    const char* GetCurrentGameLanguage() override { return TextOf("english"); }
    const char* GetAvailableGameLanguages() override { return TextOf("english,german"); }

private:
    // Hides the namespace function of the same name on purpose of lifetime: that one takes a
    // std::string, so a literal would become a temporary and the returned pointer would dangle.
    // Here the literal's own pointer is passed on.
    const char* TextOf(const char* text) { return g_control.nullTexts || g_control.failing ? nullptr : text; }
};

class FakeScreenshots final : public ISteamScreenshots {
public:
    void HookScreenshots(bool hook) override { Log("HookScreenshots " + std::to_string(hook)); }
    uint32_t AddScreenshotToLibrary(const char* file, const char*, int32_t width, int32_t height) override {
        Log(std::string("AddScreenshotToLibrary ") + file + " " + std::to_string(width) + " " + std::to_string(height));
        return g_control.failing ? 0 : g_control.screenshotHandle;
    }
};

// Files live in g_control.files as name and content, so they can be put there or inspected without
// going through this interface. Sharing, publishing and downloading do not touch that map; they
// only log and return a call number.
class FakeRemoteStorage final : public ISteamRemoteStorage {
public:
    bool FileWrite(const char* name, const void* bytes, int32_t length) override {
        Log(std::string("FileWrite ") + name + " " + std::to_string(length));
        if (g_control.failing) return false;
        // The length is given explicitly, so zero bytes inside the data survive. An existing file
        // of that name is replaced whole.
        g_control.files[name] = std::string(static_cast<const char*>(bytes), static_cast<size_t>(length));
        return true;
    }
    int32_t FileRead(const char* name, void* buffer, int32_t length) override {
        const auto found = g_control.files.find(name);
        if (g_control.failing || found == g_control.files.end()) return 0;
        // Reads from the start and stops at the shorter of buffer and file: a 10-byte file read
        // with length 4 returns 4, with length 20 it returns 10. The rest of the buffer is left
        // alone. A missing file returns 0, just as an empty one does.
        const int32_t n = std::min<int32_t>(length, static_cast<int32_t>(found->second.size()));
        std::memcpy(buffer, found->second.data(), static_cast<size_t>(n));
        return n;
    }
    // The file stays in the map, so FileExists still finds it afterwards. Only FileDelete removes
    // an entry.
    bool FileForget(const char* name) override {
        Log(std::string("FileForget ") + name);
        return Answer(true);
    }
    bool FileDelete(const char* name) override { return Answer(g_control.files.erase(name) > 0); }
    SteamAPICall FileShare(const char* name) override {
        const SteamAPICall call = NextCall();
        Log(std::string("FileShare ") + name + " " + std::to_string(call));
        return call;
    }
    bool SetSyncPlatforms(const char* name, int32_t platforms) override {
        Log(std::string("SetSyncPlatforms ") + name + " " + std::to_string(platforms));
        return Answer(true);
    }
    bool FileExists(const char* name) override { return Answer(g_control.files.count(name) > 0); }
    // There is no separate upload state: a file counts as persisted as soon as it exists.
    bool FilePersisted(const char* name) override { return FileExists(name); }
    int32_t GetFileSize(const char* name) override {
        const auto found = g_control.files.find(name);
        return g_control.failing || found == g_control.files.end() ? 0 : static_cast<int32_t>(found->second.size());
    }
    // Both numbers are written in failing mode too; there only the return value changes.
    bool GetQuota(int32_t* total, int32_t* available) override {
        *total = 1000;
        *available = 600;
        return Answer(true);
    }
    bool IsCloudEnabledForAccount() override { return Answer(true); }
    bool IsCloudEnabledForApp() override { return Answer(true); }
    SteamAPICall PublishWorkshopFile(const char* file, const char* preview, AppId app, const char* title,
                                     const char*, int32_t visibility, const char* const*, int32_t,
                                     int32_t fileType) override {
        // The unnamed parameters, among them the tag list, do not reach the log.
        const SteamAPICall call = NextCall();
        Log(std::string("PublishWorkshopFile ") + file + " " + preview + " " + std::to_string(app) + " " + title + " " +
            std::to_string(visibility) + " " + std::to_string(fileType) + " " + std::to_string(call));
        return call;
    }
    SteamAPICall UGCDownloadToLocation(UGCHandle file, const char* path, uint32_t priority) override {
        const SteamAPICall call = NextCall();
        Log("UGCDownloadToLocation " + std::to_string(file) + " " + path + " " + std::to_string(priority) + " " +
            std::to_string(call));
        return call;
    }
};

// Every call is logged as its name and arguments; asynchronous ones end with their call handle.
template <typename... Parts>
void LogCall(const char* name, const Parts&... parts) {
    // The fold below runs from left to right and puts one space before each part, so app 7, file
    // type 0 and call 12 become "CreateItem 7 0 12". Without parts the line is the bare name.
    std::string line = name;
    ((line += " ", line += ToText(parts)), ...);
    Log(line);
}

// Most methods pass through one of two helpers at the end of the class: Set for requests answered
// on the spot and Call for those answered later by a call result. Query and update handles come
// from NextHandle, a sequence apart from the call numbers.
class FakeUGC final : public ISteamUGC {
public:
    UGCQueryHandle CreateQueryUserUGCRequest(uint32_t account, int32_t list, int32_t match, int32_t sort,
                                             AppId creator, AppId consumer, uint32_t page) override {
        const UGCQueryHandle handle = NextHandle();
        LogCall("CreateQueryUserUGCRequest", account, list, match, sort, creator, consumer, page, handle);
        return handle;
    }
    UGCQueryHandle CreateQueryAllUGCRequest(int32_t query, int32_t match, AppId creator, AppId consumer,
                                            uint32_t page) override {
        const UGCQueryHandle handle = NextHandle();
        LogCall("CreateQueryAllUGCRequest", query, match, creator, consumer, page, handle);
        return handle;
    }
    SteamAPICall SendQueryUGCRequest(UGCQueryHandle query) override { return Call("SendQueryUGCRequest", query); }
    bool GetQueryUGCResult(UGCQueryHandle query, uint32_t index, UGCDetailsRecord* details) override {
        LogCall("GetQueryUGCResult", query, index);
        // The range check comes before the element is read. An item whose result is not 1 is
        // refused like an index past the end, and the details stay unwritten in both cases.
        if (g_control.failing || index >= g_control.queryItems.size() || g_control.queryItems[index].result != 1)
            return false;
        *details = g_control.queryItems[index];
        return true;
    }
    bool ReleaseQueryUGCRequest(UGCQueryHandle query) override { return Set("ReleaseQueryUGCRequest", query); }
    bool AddRequiredTag(UGCQueryHandle q, const char* tag) override { return Set("AddRequiredTag", q, tag); }
    bool AddExcludedTag(UGCQueryHandle q, const char* tag) override { return Set("AddExcludedTag", q, tag); }
    bool SetReturnLongDescription(UGCQueryHandle q, bool on) override { return Set("SetReturnLongDescription", q, on); }
    bool SetReturnTotalOnly(UGCQueryHandle q, bool on) override { return Set("SetReturnTotalOnly", q, on); }
    bool SetAllowCachedResponse(UGCQueryHandle q, uint32_t age) override { return Set("SetAllowCachedResponse", q, age); }
    bool SetCloudFileNameFilter(UGCQueryHandle q, const char* name) override {
        return Set("SetCloudFileNameFilter", q, name);
    }
    bool SetMatchAnyTag(UGCQueryHandle q, bool on) override { return Set("SetMatchAnyTag", q, on); }
    bool SetSearchText(UGCQueryHandle q, const char* text) override { return Set("SetSearchText", q, text); }
    bool SetRankedByTrendDays(UGCQueryHandle q, uint32_t days) override { return Set("SetRankedByTrendDays", q, days); }
    SteamAPICall RequestUGCDetails(PublishedFileId file, uint32_t age) override {
        return Call("RequestUGCDetails", file, age);
    }

    SteamAPICall CreateItem(AppId app, int32_t fileType) override { return Call("CreateItem", app, fileType); }
    UGCUpdateHandle StartItemUpdate(AppId app, PublishedFileId file) override {
        const UGCUpdateHandle handle = NextHandle();
        LogCall("StartItemUpdate", app, file, handle);
        return handle;
    }
    bool SetItemTitle(UGCUpdateHandle u, const char* title) override { return Set("SetItemTitle", u, title); }
    bool SetItemDescription(UGCUpdateHandle u, const char* text) override { return Set("SetItemDescription", u, text); }
    bool SetItemVisibility(UGCUpdateHandle u, int32_t visibility) override {
        return Set("SetItemVisibility", u, visibility);
    }
    bool SetItemTags(UGCUpdateHandle u, const char* const* tags, int32_t count) override {
        std::string joined;
        // The array is flattened so that it fits one log argument. Handle 5 with the tags a and b
        // gives "SetItemTags 5 2 a,b". With a count of 0 the joined text is empty and the line
        // ends in a space.
        for (int32_t i = 0; i < count; ++i)
            joined += (i ? "," : "") + std::string(tags[i]);
        return Set("SetItemTags", u, count, joined);
    }
    bool SetItemContent(UGCUpdateHandle u, const char* folder) override { return Set("SetItemContent", u, folder); }
    bool SetItemPreview(UGCUpdateHandle u, const char* file) override { return Set("SetItemPreview", u, file); }
    SteamAPICall SubmitItemUpdate(UGCUpdateHandle u, const char* note) override {
        return Call("SubmitItemUpdate", u, note);
    }
    // Progress is fixed at 300 of 1000, whatever the handle; only the status can be chosen. In
    // failing mode all three are 0.
    int32_t GetItemUpdateProgress(UGCUpdateHandle u, uint64_t* processed, uint64_t* total) override {
        LogCall("GetItemUpdateProgress", u);
        *processed = g_control.failing ? 0 : 300;
        *total = g_control.failing ? 0 : 1000;
        return g_control.failing ? 0 : g_control.updateStatus;
    }
    SteamAPICall SubscribeItem(PublishedFileId file) override { return Call("SubscribeItem", file); }
    SteamAPICall UnsubscribeItem(PublishedFileId file) override { return Call("UnsubscribeItem", file); }
    uint32_t GetNumSubscribedItems() override {
        if (g_control.failing) return 0;
        // A reportedSubscribed of 0 or more replaces the real count, so the number announced can
        // differ from the list. With two items subscribed, -1 yields 2 and 5 yields 5.
        return static_cast<uint32_t>(g_control.reportedSubscribed >= 0 ? g_control.reportedSubscribed
                                                                        : static_cast<int64_t>(g_control.subscribed.size()));
    }
    uint32_t GetSubscribedItems(PublishedFileId* files, uint32_t room) override {
        LogCall("GetSubscribedItems", room);
        if (g_control.failing) return 0;
        // No more than room entries are written, whatever is returned below. With three items and
        // room for 2, two are copied and 2 is returned; with writtenSubscribed at 9, still two are
        // copied but 9 is returned.
        const size_t n = std::min<size_t>(room, g_control.subscribed.size());
        std::copy_n(g_control.subscribed.begin(), n, files);
        return static_cast<uint32_t>(g_control.writtenSubscribed >= 0 ? g_control.writtenSubscribed
                                                                       : static_cast<int64_t>(n));
    }
    uint32_t GetItemState(PublishedFileId file) override {
        const auto found = g_control.itemStates.find(file);
        return g_control.failing || found == g_control.itemStates.end() ? 0 : found->second;
    }
    bool GetItemInstallInfo(PublishedFileId file, uint64_t* size, char* folder, uint32_t bytes,
                            uint32_t* stamp) override {
        LogCall("GetItemInstallInfo", file, bytes);
        const auto found = g_control.installs.find(file);
        if (g_control.failing || found == g_control.installs.end()) return false;
        *size = found->second.size;
        *stamp = 1;
        // Two ways to fill the folder buffer. With the switch on, no terminator is written: 6
        // bytes and the folder "data" give "dataxx", so a reader has to stop at the buffer's size.
        // Otherwise snprintf terminates and cuts if need be: 4 bytes give "dat".
        if (g_control.unterminatedFolders) {
            std::memset(folder, 'x', bytes);
            std::memcpy(folder, found->second.folder.data(), std::min<size_t>(bytes, found->second.folder.size()));
        } else {
            std::snprintf(folder, bytes, "%s", found->second.folder.c_str());
        }
        return true;
    }
    bool GetItemDownloadInfo(PublishedFileId file, uint64_t* downloaded, uint64_t* total) override {
        // The stored pair is bytes downloaded first, total second. For an item without an entry
        // neither output is written.
        const auto found = g_control.itemDownloads.find(file);
        if (g_control.failing || found == g_control.itemDownloads.end()) return false;
        *downloaded = found->second.first;
        *total = found->second.second;
        return true;
    }

private:
    // Counts separately from NextCall and takes no notice of zeroHandles: only failing mode makes
    // a query or update handle 0.
    static UGCQueryHandle NextHandle() { return g_control.failing ? 0 : g_control.nextHandle++; }
    template <typename... Parts>
    static SteamAPICall Call(const char* name, const Parts&... parts) {
        // Drawn first and appended last, which gives these lines the call number at their end.
        const SteamAPICall call = NextCall();
        LogCall(name, parts..., call);
        return call;
    }
    template <typename... Parts>
    static bool Set(const char* name, const Parts&... parts) {
        LogCall(name, parts...);
        return Answer(true);
    }
};

// One static object per interface, so the pointers given out by InterfaceFor stay the same from
// one request to the next.
FakeRemoteStorage g_remoteStorage;
FakeUGC g_ugc;
FakeUser g_user;
FakeFriends g_friends;
FakeUtils g_utils;
FakeUserStats g_userStats;
FakeApps g_apps;
FakeScreenshots g_screenshots;
char g_otherInterface; // the interfaces the glue does not call through

void* InterfaceFor(const char* version) {
    // Counts the interface requests logged so far. The client logs before calling here, so the
    // current request is included: with interfaces at 3 the first three succeed and the fourth
    // gets null. Emptying the log starts the count again.
    const int asked = static_cast<int>(std::count_if(g_control.log.begin(), g_control.log.end(), [](const std::string& l) {
        return l.rfind("GetUserInterface ", 0) == 0 || l.rfind("GetPipeInterface ", 0) == 0;
    }));
    if (g_control.failing || asked > g_control.interfaces) return nullptr;
    const std::string v = version;
    // The pointer is converted to the interface type before it becomes void*. The receiver casts
    // the void* back to that same type, and only then is the round trip valid whatever the class
    // layout.
    if (v == "SteamUser018") return static_cast<ISteamUser*>(&g_user);
    if (v == "SteamFriends015") return static_cast<ISteamFriends*>(&g_friends);
    if (v == "SteamUtils007") return static_cast<ISteamUtils*>(&g_utils);
    if (v == "STEAMUSERSTATS_INTERFACE_VERSION011") return static_cast<ISteamUserStats*>(&g_userStats);
    if (v == "STEAMAPPS_INTERFACE_VERSION007") return static_cast<ISteamApps*>(&g_apps);
    if (v == "STEAMREMOTESTORAGE_INTERFACE_VERSION013") return static_cast<ISteamRemoteStorage*>(&g_remoteStorage);
    if (v == "STEAMSCREENSHOTS_INTERFACE_VERSION002") return static_cast<ISteamScreenshots*>(&g_screenshots);
    if (v == "STEAMUGC_INTERFACE_VERSION007") return static_cast<ISteamUGC*>(&g_ugc);
    return &g_otherInterface;
}

class FakeClient final : public ISteamClient {
public:
    void* GetUserInterface(HSteamUser user, HSteamPipe pipe, const char* version) override {
        // This line has to be logged before InterfaceFor runs, and has to begin with these words,
        // because the count there looks for them.
        Log("GetUserInterface " + std::to_string(user) + " " + std::to_string(pipe) + " " + version);
        return InterfaceFor(version);
    }
    void* GetPipeInterface(HSteamPipe pipe, const char* version) override {
        Log("GetPipeInterface " + std::to_string(pipe) + " " + version);
        return InterfaceFor(version);
    }
    // The hook is kept in the control block and not called anywhere here; whoever holds the
    // control block can call it to imitate a warning.
    void SetWarningMessageHook(void (*hook)(int32_t, const char*)) override {
        Log("SetWarningMessageHook");
        g_control.warningHook = hook;
    }
};
FakeClient g_client;
} // namespace

extern "C" {
// Returns the live state, not a copy, so a change takes effect with the next call. Here and below,
// C linkage keeps the names unmangled for lookup by name, and default visibility exports them even
// in a build that hides symbols.
__attribute__((visibility("default"))) FakeSteamControl* FakeSteam_Control() {
    return &g_control;
}

// Succeeds even in failing mode. SteamAPI_InitSafe ignores that switch as well and answers from
// initSafe alone.
__attribute__((visibility("default"))) bool SteamAPI_Init() {
    Log("SteamAPI_Init");
    return true;
}

__attribute__((visibility("default"))) bool SteamAPI_InitSafe() {
    Log("SteamAPI_InitSafe");
    return g_control.initSafe;
}

// Null in failing mode, so a caller gets no client to ask for interfaces. The call leaves no log
// line.
__attribute__((visibility("default"))) ISteamClient* SteamClient() {
    return g_control.failing ? nullptr : &g_client;
}

// Every queued notification to every binding of its record id, then the queue is empty.
__attribute__((visibility("default"))) void SteamAPI_RunCallbacks() {
    // Counted before the early return, so runs with nothing to deliver show up too.
    ++g_control.callbackRuns;
    if (g_control.queued.empty() && g_control.results.empty()) return;
    // The queue is taken over before any callback runs. A callback may queue more while the loop
    // is going, and that waits for the next run instead of disturbing this iteration. The clear is
    // needed because a moved-from vector is only guaranteed to be valid, not empty.
    const std::vector<FakeSteamControl::Queued> queued = std::move(g_control.queued);
    g_control.queued.clear();
    for (const FakeSteamControl::Queued& q : queued) {
        // A fresh copy of the list for each notification, because a callback may register or
        // unregister and so reallocate the original during the loop. One registered on the way is
        // first considered for the following notification.
        const std::vector<TarnSteamCallback*> bound = g_control.callbacks;
        for (TarnSteamCallback* callback : bound)
            if (callback->recordId == q.recordId) callback->run(callback, q.record.data(), g_control.failing, 0);
    }
    const std::vector<FakeSteamControl::QueuedResult> results = std::move(g_control.results);
    g_control.results.clear();
    // Results come after all notifications. Each goes to the single callback awaiting its call
    // number; if there is none, the result is dropped, as the queue is already empty and nothing
    // retries it.
    for (const FakeSteamControl::QueuedResult& r : results) {
        const auto found = g_control.awaited.find(r.call);
        if (found == g_control.awaited.end()) continue;
        // The pointer is taken out and the entry erased before the callback runs. A result is thus
        // delivered once, and the callback can register or unregister calls without affecting an
        // iterator still in use.
        TarnSteamCallback* callback = found->second;
        g_control.awaited.erase(found);
        callback->run(callback, r.record.data(), r.ioFailure || g_control.failing, r.call);
    }
}

__attribute__((visibility("default"))) void SteamAPI_Shutdown() {
    Log("SteamAPI_Shutdown");
}

// The fixed user 1 and pipe 2 are easy to recognise in the log: passed on to the client, they give
// lines starting "GetUserInterface 1 2".
__attribute__((visibility("default"))) HSteamUser SteamAPI_GetHSteamUser() {
    return 1;
}

#ifndef FAKE_STEAM_OMIT_TWO
// Defining FAKE_STEAM_OMIT_TWO builds a library without this symbol and without
// SteamAPI_UnregisterCallResult, so a lookup by name finds neither.
__attribute__((visibility("default"))) HSteamPipe SteamAPI_GetHSteamPipe() {
    return 2;
}
#endif

// The id given here is only logged. Delivery compares the recordId inside the callback object, so
// that field has to be set by the time notifications run, and the object has to outlive its
// registration.
__attribute__((visibility("default"))) void SteamAPI_RegisterCallback(TarnSteamCallback* callback, int32_t recordId) {
    Log("RegisterCallback " + std::to_string(recordId));
    g_control.callbacks.push_back(callback);
}

__attribute__((visibility("default"))) void SteamAPI_UnregisterCallback(TarnSteamCallback* callback) {
    Log("UnregisterCallback " + std::to_string(callback->recordId));
    // Removes each occurrence of the pointer, so one call undoes a double registration. An unknown
    // callback changes nothing but the log.
    std::erase(g_control.callbacks, callback);
}

__attribute__((visibility("default"))) void SteamAPI_RegisterCallResult(TarnSteamCallback* callback, SteamAPICall call) {
    Log("RegisterCallResult " + std::to_string(call));
    // One callback per call number: registering a second one for the same call replaces the first.
    g_control.awaited[call] = callback;
}

#ifndef FAKE_STEAM_OMIT_TWO
__attribute__((visibility("default"))) void SteamAPI_UnregisterCallResult(TarnSteamCallback*, SteamAPICall call) {
    Log("UnregisterCallResult " + std::to_string(call));
    // The entry is found by call number alone, whichever callback is passed. A result queued for
    // that call later is dropped, and a number nobody awaits is no error.
    g_control.awaited.erase(call);
}
#endif

#ifndef FAKE_STEAM_NO_MARKER
// Reports the interface version this library was built with. Defining FAKE_STEAM_NO_MARKER leaves
// the symbol out, so the library can also be built without the marker.
__attribute__((visibility("default"))) int32_t TarnSteam_InterfaceVersion() {
    return kTarnSteamInterfaceVersion;
}
#endif
}
