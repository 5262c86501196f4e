// What the glue's modules share: the acquired interfaces, the library's entry points, and the
// asynchronous event they post.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Shim/Steam/SteamApi.h"

// The twenty interfaces in the order they are asked for; those after the first null stay null.
struct SteamContext {
    ISteamUser* user = nullptr;
    ISteamFriends* friends = nullptr;
    ISteamUtils* utils = nullptr;
    void* matchmaking = nullptr;
    void* matchmakingServers = nullptr;
    ISteamUserStats* userStats = nullptr;
    ISteamApps* apps = nullptr;
    void* networking = nullptr;
    ISteamRemoteStorage* remoteStorage = nullptr;
    ISteamScreenshots* screenshots = nullptr;
    void* http = nullptr;
    void* unifiedMessages = nullptr;
    void* controller = nullptr;
    ISteamUGC* ugc = nullptr;
    void* appList = nullptr;
    void* music = nullptr;
    void* musicRemote = nullptr;
    void* htmlSurface = nullptr;
    void* inventory = nullptr;
    void* video = nullptr;

    // Asks the client for every interface in order, stopping at the first null answer.
    void Init(ISteamClient& client, HSteamUser userHandle, HSteamPipe pipe);
};
SteamContext& Steam_Context();

// The eleven entry points and the marker, in lookup order.
struct SteamEntryPoints {
    SteamAPI_InitFn init = nullptr;
    SteamAPI_InitSafeFn initSafe = nullptr;
    SteamClientFn client = nullptr;
    SteamAPI_RunCallbacksFn runCallbacks = nullptr;
    SteamAPI_ShutdownFn shutdown = nullptr;
    SteamAPI_GetHSteamUserFn getUser = nullptr;
    SteamAPI_GetHSteamPipeFn getPipe = nullptr;
    SteamAPI_RegisterCallbackFn registerCallback = nullptr;
    SteamAPI_UnregisterCallbackFn unregisterCallback = nullptr;
    SteamAPI_RegisterCallResultFn registerCallResult = nullptr;
    SteamAPI_UnregisterCallResultFn unregisterCallResult = nullptr;
    TarnSteam_InterfaceVersionFn interfaceVersion = nullptr;
};
SteamEntryPoints& Steam_EntryPoints();

// The library: loaded from the locations (false with the failure text set), its entry points
// resolved (every missing one logged; false when any is missing or the marker answers another
// version), unloaded.
bool LoadSteamLib(const char*& failure);
void UnloadSteamLib();

// A notification binding for the life of the object: registered when built, unregistered when
// destroyed. `Handle` gets the record.
class SteamNotification {
public:
    using Handler = void (*)(void* owner, const void* record);
    SteamNotification(int32_t recordId, void* owner, Handler handler);
    ~SteamNotification();
    SteamNotification(const SteamNotification&) = delete;
    SteamNotification& operator=(const SteamNotification&) = delete;

private:
    static void Run(TarnSteamCallback* self, const void* record, bool, SteamAPICall);
    TarnSteamCallback callback_; // its owner is this binding
    void* owner_;
    Handler handler_;
};

// An awaited call result for the life of the object: armed only for a non-zero handle (registered
// when built, unregistered when destroyed). `Handle` gets the record and the I/O-failure flag once.
class SteamCallResult {
public:
    using Handler = void (*)(void* owner, const void* record, bool ioFailure);
    SteamCallResult(SteamAPICall call, void* owner, Handler handler);
    ~SteamCallResult();
    SteamCallResult(const SteamCallResult&) = delete;
    SteamCallResult& operator=(const SteamCallResult&) = delete;
    bool Armed() const { return call_ != 0; }
    bool Done() const { return done_; }

private:
    static void Run(TarnSteamCallback* self, const void* record, bool ioFailure, SteamAPICall);
    TarnSteamCallback callback_; // its owner is this object
    SteamAPICall call_;
    void* owner_;
    Handler handler_;
    bool done_ = false;
};

// An event of subtype 69 (ev_steam) with the map, for the next asynchronous phase; the id its
// request took.
int32_t Steam_PostEvent(int map);
inline constexpr int kSteamEventSubtype = 69;

// The game id that marks this game's notifications: the app id in the low word, 0 above.
bool Steam_IsThisGame(uint64_t gameId);

// The modules' starts and shutdowns, in the order the start calls them.
void Steam_UserStats_Init();
void Steam_UserStats_Tick();
void Steam_UserStats_Shutdown();
// The leaderboard table and requests: made and freed with the stats module; the tick sends the finds
// that an I/O failure left for a retry.
void Steam_Leaderboards_Init();
void Steam_Leaderboards_Tick();
void Steam_Leaderboards_Shutdown();

// One downloaded score: the record an entries text is built from.
struct LeaderboardScore {
    std::string name; // the user's persona name
    int32_t score;
    int32_t rank;
    std::vector<int32_t> details; // at most 64
};
// The entries text: a fixed JSON shape, names with '"' and '\' escaped, details as base64 of
// their little-endian bytes.
std::string Leaderboard_EntriesText(const std::vector<LeaderboardScore>& scores);
void Steam_RemoteStorage_Init();
void Steam_RemoteStorage_Shutdown();
void Steam_Screenshots_Init();
void Steam_Screenshots_Shutdown();
void Steam_Friends_Init();
void Steam_Friends_Shutdown();
void Steam_UGC_Init();
void Steam_UGC_Shutdown();
