// The Steam client library as the glue calls it: the entry points it looks up by name, the interface
// objects the client hands out, and the notification and call-result records it delivers. These are
// this project's own declarations: a library is usable only when it implements them (the tests' fake
// or a bridge), which it shows by answering kTarnSteamInterfaceVersion from TarnSteam_InterfaceVersion.
// A vendor build does not, and the glue never calls into it.
#pragma once

#include <cstdint>

inline constexpr int32_t kTarnSteamInterfaceVersion = 1;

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

protected:
    ~ISteamRemoteStorage() = default;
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
