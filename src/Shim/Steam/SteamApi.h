// The Steam client library as the glue calls it: the entry points it looks up by name, the interface
// objects the client hands out, and the notification and call-result records it delivers. These are
// this project's own declarations: a library is usable only when it implements them (the tests' fake
// or a bridge), which it shows by answering kTarnSteamInterfaceVersion from TarnSteam_InterfaceVersion.
// A vendor build does not, and the glue never calls into it.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kTarnSteamInterfaceVersion = 2;

using HSteamUser = int32_t;
using HSteamPipe = int32_t;
using SteamAPICall = uint64_t;
using SteamId = uint64_t;
using AppId = uint32_t;

// A notification binding or an awaited call result: the library calls `run` with the record (and,
// for a call result, the I/O-failure flag and the call handle) inside SteamAPI_RunCallbacks.
struct TarnSteamCallback {
    void (*run)(TarnSteamCallback* self, const void* record, bool ioFailure, SteamAPICall call);
    int32_t recordId; // which record it takes
    void* owner;      // the glue's binding behind it
};

// Record ids.
enum SteamRecordId : int32_t {
    kUserStatsReceived = 1,
    kUserStatsStored = 2,
    kUserAchievementStored = 3,
    kGameOverlayActivated = 4,
    kScreenshotRequested = 5,
    kFileShareResult = 6,
    kPublishFileResult = 7,
    kLeaderboardFindResult = 8,
    kLeaderboardScoreUploaded = 9,
    kLeaderboardScoresDownloaded = 10,
    kItemSubscribed = 11,
    kItemUnsubscribed = 12,
    kItemInstalled = 13,
    kCreateItemResult = 14,
    kSubmitItemUpdateResult = 15,
    kSubscribeItemResult = 16,
    kUnsubscribeItemResult = 17,
    kDownloadUGCResult = 18,
    kUGCQueryCompleted = 19,
    kRequestUGCDetailsResult = 20,
};

// Notification records (the fields the glue reads). Results: 1 OK, 8 some failed to validate.
struct UserStatsReceivedRecord {
    uint64_t gameId;
    int32_t result;
};
struct UserStatsStoredRecord {
    uint64_t gameId;
    int32_t result;
};
struct UserAchievementStoredRecord {
    uint64_t gameId;
};
struct GameOverlayActivatedRecord {
    uint8_t active;
};
// Call results.
struct FileShareResultRecord {
    int32_t result;
};
struct PublishFileResultRecord {
    int32_t result;
    uint64_t publishedFileId;
};
using LeaderboardHandle = uint64_t;
using LeaderboardEntries = uint64_t;
struct LeaderboardFindResultRecord {
    LeaderboardHandle leaderboard;
    uint8_t found;
};
struct LeaderboardScoreUploadedRecord {
    uint8_t success;
    LeaderboardHandle leaderboard;
    int32_t score;
    uint8_t scoreChanged;
};
struct LeaderboardScoresDownloadedRecord {
    LeaderboardHandle leaderboard;
    LeaderboardEntries entries;
    int32_t entryCount;
};
struct LeaderboardEntryRecord {
    SteamId user;
    int32_t globalRank;
    int32_t score;
    int32_t detailCount;
    uint64_t content;
};

// Workshop items. Published file ids, UGC file handles, update handles and query handles are
// unsigned 64-bit.
using PublishedFileId = uint64_t;
using UGCHandle = uint64_t;
using UGCUpdateHandle = uint64_t;
using UGCQueryHandle = uint64_t;
// Item state bits.
enum SteamItemState : uint32_t {
    kItemStateSubscribed = 1,
    kItemStateLegacy = 2,
    kItemStateInstalled = 4,
    kItemStateNeedsUpdate = 8,
    kItemStateDownloading = 16,
    kItemStateDownloadPending = 32,
};
// Subscribed, unsubscribed and installed notifications.
struct ItemNotificationRecord {
    AppId appId;
    PublishedFileId publishedFileId;
};
struct CreateItemResultRecord {
    int32_t result;
    PublishedFileId publishedFileId;
    uint8_t legalAgreementRequired;
};
struct SubmitItemUpdateResultRecord {
    int32_t result;
    uint8_t legalAgreementRequired;
};
// Subscribe and unsubscribe results.
struct SubscriptionResultRecord {
    int32_t result;
    PublishedFileId publishedFileId;
};
inline constexpr size_t kSteamFileNameBytes = 260;
struct DownloadUGCResultRecord {
    int32_t result;
    UGCHandle file;
    AppId appId;
    int32_t sizeInBytes;
    char fileName[kSteamFileNameBytes]; // not always terminated: read within the array
    SteamId owner;
};
struct UGCQueryCompletedRecord {
    UGCQueryHandle handle;
    int32_t result;
    uint32_t numResultsReturned;
    uint32_t totalMatchingResults;
    uint8_t cachedData;
};
// One item's details. The texts are read within their arrays.
struct UGCDetailsRecord {
    PublishedFileId publishedFileId;
    int32_t result;
    int32_t fileType;
    AppId creatorAppId;
    AppId consumerAppId;
    char title[256];
    char description[8192];
    SteamId owner;
    uint32_t timeCreated;
    uint32_t timeUpdated;
    uint32_t timeAddedToUserList;
    int32_t visibility;
    uint8_t banned;
    uint8_t acceptedForUse;
    uint8_t tagsTruncated;
    char tags[1024];
    UGCHandle file;
    UGCHandle previewFile;
    char fileName[kSteamFileNameBytes];
    int32_t fileSize;
    int32_t previewFileSize;
    char url[256];
    uint32_t votesUp;
    uint32_t votesDown;
    float score;
    uint32_t numChildren;
};
struct RequestUGCDetailsResultRecord {
    UGCDetailsRecord details;
    uint8_t cachedData;
};

class ISteamUser {
public:
    virtual bool BLoggedOn() = 0;
    virtual SteamId GetSteamID() = 0;

protected:
    ~ISteamUser() = default;
};

class ISteamFriends {
public:
    virtual const char* GetPersonaName() = 0;
    virtual const char* GetFriendPersonaName(SteamId user) = 0;
    // True when the name must be fetched first (a notification follows); false when it is at hand.
    virtual bool RequestUserInformation(SteamId user, bool nameOnly) = 0;
    virtual void ActivateGameOverlay(const char* dialog) = 0;
    virtual void ActivateGameOverlayToUser(const char* dialog, SteamId user) = 0;
    virtual void ActivateGameOverlayToWebPage(const char* address) = 0;
    virtual void ActivateGameOverlayToStore(AppId app, int32_t flag) = 0;

protected:
    ~ISteamFriends() = default;
};

class ISteamUtils {
public:
    virtual AppId GetAppID() = 0;
    virtual bool IsOverlayEnabled() = 0;

protected:
    ~ISteamUtils() = default;
};

class ISteamUserStats {
public:
    virtual bool RequestCurrentStats() = 0;
    virtual bool SetAchievement(const char* name) = 0;
    virtual bool ClearAchievement(const char* name) = 0;
    virtual bool GetAchievement(const char* name, bool* achieved) = 0;
    virtual bool SetStatInt(const char* name, int32_t value) = 0;
    virtual bool SetStatFloat(const char* name, float value) = 0;
    virtual bool GetStatInt(const char* name, int32_t* value) = 0;
    virtual bool GetStatFloat(const char* name, float* value) = 0;
    virtual bool UpdateAvgRateStat(const char* name, float count, double duration) = 0;
    virtual bool ResetAllStats(bool achievementsToo) = 0;
    virtual bool StoreStats() = 0;
    virtual SteamAPICall FindLeaderboard(const char* name) = 0;
    // Sort 0 none, 1 ascending, 2 descending; display 0 none, 1 numeric, 2 seconds, 3 milliseconds.
    virtual SteamAPICall FindOrCreateLeaderboard(const char* name, int32_t sort, int32_t display) = 0;
    virtual const char* GetLeaderboardName(LeaderboardHandle leaderboard) = 0;
    // Method 1 keep best, 2 force update.
    virtual SteamAPICall UploadLeaderboardScore(LeaderboardHandle leaderboard, int32_t method, int32_t score,
                                                const int32_t* details, int32_t detailCount) = 0;
    // Kind 0 global, 1 around the user, 2 friends.
    virtual SteamAPICall DownloadLeaderboardEntries(LeaderboardHandle leaderboard, int32_t kind, int32_t start,
                                                    int32_t end) = 0;
    virtual bool GetDownloadedLeaderboardEntry(LeaderboardEntries entries, int32_t index, LeaderboardEntryRecord* entry,
                                               int32_t* details, int32_t maxDetails) = 0;

protected:
    ~ISteamUserStats() = default;
};

class ISteamApps {
public:
    virtual const char* GetCurrentGameLanguage() = 0;
    virtual const char* GetAvailableGameLanguages() = 0;

protected:
    ~ISteamApps() = default;
};

class ISteamScreenshots {
public:
    virtual void HookScreenshots(bool hook) = 0;
    // The screenshot's handle.
    virtual uint32_t AddScreenshotToLibrary(const char* file, const char* thumbnail, int32_t width,
                                            int32_t height) = 0;

protected:
    ~ISteamScreenshots() = default;
};

class ISteamRemoteStorage {
public:
    virtual bool FileWrite(const char* name, const void* bytes, int32_t length) = 0;
    // The count of bytes read.
    virtual int32_t FileRead(const char* name, void* buffer, int32_t length) = 0;
    virtual bool FileForget(const char* name) = 0;
    virtual bool FileDelete(const char* name) = 0;
    virtual SteamAPICall FileShare(const char* name) = 0;
    // Platforms -1: all.
    virtual bool SetSyncPlatforms(const char* name, int32_t platforms) = 0;
    virtual bool FileExists(const char* name) = 0;
    virtual bool FilePersisted(const char* name) = 0;
    virtual int32_t GetFileSize(const char* name) = 0;
    virtual bool GetQuota(int32_t* total, int32_t* available) = 0;
    virtual bool IsCloudEnabledForAccount() = 0;
    virtual bool IsCloudEnabledForApp() = 0;
    // Visibility 0 public; file type 0 community; tags null for none.
    virtual SteamAPICall PublishWorkshopFile(const char* file, const char* preview, AppId app, const char* title,
                                             const char* description, int32_t visibility, const char* const* tags,
                                             int32_t tagCount, int32_t fileType) = 0;
    // Priority 0: normal.
    virtual SteamAPICall UGCDownloadToLocation(UGCHandle file, const char* path, uint32_t priority) = 0;

protected:
    ~ISteamRemoteStorage() = default;
};

class ISteamUGC {
public:
    // Queries: list, match, sort and query types are the script's ugc_list_, ugc_match_,
    // ugc_sortorder_ and ugc_query_ values.
    virtual UGCQueryHandle CreateQueryUserUGCRequest(uint32_t accountId, int32_t listType, int32_t matchType,
                                                     int32_t sortOrder, AppId creatorApp, AppId consumerApp,
                                                     uint32_t page) = 0;
    virtual UGCQueryHandle CreateQueryAllUGCRequest(int32_t queryType, int32_t matchType, AppId creatorApp,
                                                    AppId consumerApp, uint32_t page) = 0;
    virtual SteamAPICall SendQueryUGCRequest(UGCQueryHandle query) = 0;
    virtual bool GetQueryUGCResult(UGCQueryHandle query, uint32_t index, UGCDetailsRecord* details) = 0;
    virtual bool ReleaseQueryUGCRequest(UGCQueryHandle query) = 0;
    virtual bool AddRequiredTag(UGCQueryHandle query, const char* tag) = 0;
    virtual bool AddExcludedTag(UGCQueryHandle query, const char* tag) = 0;
    virtual bool SetReturnLongDescription(UGCQueryHandle query, bool on) = 0;
    virtual bool SetReturnTotalOnly(UGCQueryHandle query, bool on) = 0;
    virtual bool SetAllowCachedResponse(UGCQueryHandle query, uint32_t maxAgeSeconds) = 0;
    virtual bool SetCloudFileNameFilter(UGCQueryHandle query, const char* fileName) = 0;
    virtual bool SetMatchAnyTag(UGCQueryHandle query, bool on) = 0;
    virtual bool SetSearchText(UGCQueryHandle query, const char* text) = 0;
    virtual bool SetRankedByTrendDays(UGCQueryHandle query, uint32_t days) = 0;
    virtual SteamAPICall RequestUGCDetails(PublishedFileId file, uint32_t maxAgeSeconds) = 0;

    // Items. File type 0 community, 1 microtransaction; visibility 0 public, 1 friends, 2 private.
    virtual SteamAPICall CreateItem(AppId consumerApp, int32_t fileType) = 0;
    virtual UGCUpdateHandle StartItemUpdate(AppId consumerApp, PublishedFileId file) = 0;
    virtual bool SetItemTitle(UGCUpdateHandle update, const char* title) = 0;
    virtual bool SetItemDescription(UGCUpdateHandle update, const char* description) = 0;
    virtual bool SetItemVisibility(UGCUpdateHandle update, int32_t visibility) = 0;
    virtual bool SetItemTags(UGCUpdateHandle update, const char* const* tags, int32_t count) = 0;
    virtual bool SetItemContent(UGCUpdateHandle update, const char* folder) = 0;
    virtual bool SetItemPreview(UGCUpdateHandle update, const char* file) = 0;
    virtual SteamAPICall SubmitItemUpdate(UGCUpdateHandle update, const char* changeNote) = 0;
    // The status: 0 invalid, 1 preparing config, 2 preparing content, 3 uploading content,
    // 4 uploading preview, 5 committing.
    virtual int32_t GetItemUpdateProgress(UGCUpdateHandle update, uint64_t* processed, uint64_t* total) = 0;
    virtual SteamAPICall SubscribeItem(PublishedFileId file) = 0;
    virtual SteamAPICall UnsubscribeItem(PublishedFileId file) = 0;
    virtual uint32_t GetNumSubscribedItems() = 0;
    // The count of ids written, at most `room`.
    virtual uint32_t GetSubscribedItems(PublishedFileId* files, uint32_t room) = 0;
    virtual uint32_t GetItemState(PublishedFileId file) = 0;
    // The folder (a file for a legacy item) into a buffer of folderBytes.
    virtual bool GetItemInstallInfo(PublishedFileId file, uint64_t* sizeOnDisk, char* folder, uint32_t folderBytes,
                                    uint32_t* timeStamp) = 0;
    virtual bool GetItemDownloadInfo(PublishedFileId file, uint64_t* downloaded, uint64_t* total) = 0;

protected:
    ~ISteamUGC() = default;
};

// The client object: interfaces by version string (null for one it does not have), and the hook its
// warnings go to.
class ISteamClient {
public:
    virtual void* GetUserInterface(HSteamUser user, HSteamPipe pipe, const char* version) = 0;
    virtual void* GetPipeInterface(HSteamPipe pipe, const char* version) = 0;
    virtual void SetWarningMessageHook(void (*hook)(int32_t severity, const char* text)) = 0;

protected:
    ~ISteamClient() = default;
};

// The entry points, as the library exports them (C linkage).
extern "C" {
using SteamAPI_InitFn = bool (*)();
using SteamAPI_InitSafeFn = bool (*)();
using SteamClientFn = ISteamClient* (*)();
using SteamAPI_RunCallbacksFn = void (*)();
using SteamAPI_ShutdownFn = void (*)();
using SteamAPI_GetHSteamUserFn = HSteamUser (*)();
using SteamAPI_GetHSteamPipeFn = HSteamPipe (*)();
using SteamAPI_RegisterCallbackFn = void (*)(TarnSteamCallback* callback, int32_t recordId);
using SteamAPI_UnregisterCallbackFn = void (*)(TarnSteamCallback* callback);
using SteamAPI_RegisterCallResultFn = void (*)(TarnSteamCallback* callback, SteamAPICall call);
using SteamAPI_UnregisterCallResultFn = void (*)(TarnSteamCallback* callback, SteamAPICall call);
using TarnSteam_InterfaceVersionFn = int32_t (*)();
}
