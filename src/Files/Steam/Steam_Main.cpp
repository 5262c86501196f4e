// The start, tick and shutdown of the Steam glue, and the context its modules share.
#include "Files/Steam/Steam_Main.h"

#include <cstdio>
#include <string>

#include "Files/Base/Console.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Steam/Steam_Context.h"
#include "Win32/SavePrePend.h"

namespace {
// Turned on by WriteAppIdFile, so only for a positive app id, and off again in Steam_Shutdown.
// While it is off, Steam_Init stops before loading anything.
bool g_bSteamEnabled = false;
// True from the end of a successful Steam_Init until Steam_Shutdown. The guarded builtins, the
// tick and the shutdown all go by it.
bool g_bSteamInitialised = false;
bool g_bSteamInitFailed = false; // the latch: no second start

// Runs parallel to `slots` in SteamContext::Init: entry 5, the user stats version, fills slot 5,
// `userStats`. Change the order of one and the other must follow, or a pointer gets the wrong
// interface type.
constexpr const char* kVersions[20] = {
    "SteamUser018",
    "SteamFriends015",
    "SteamUtils007",
    "SteamMatchMaking009",
    "SteamMatchMakingServers002",
    "STEAMUSERSTATS_INTERFACE_VERSION011",
    "STEAMAPPS_INTERFACE_VERSION007",
    "SteamNetworking005",
    "STEAMREMOTESTORAGE_INTERFACE_VERSION013",
    "STEAMSCREENSHOTS_INTERFACE_VERSION002",
    "STEAMHTTP_INTERFACE_VERSION002",
    "STEAMUNIFIEDMESSAGES_INTERFACE_VERSION001",
    "SteamController003",
    "STEAMUGC_INTERFACE_VERSION007",
    "STEAMAPPLIST_INTERFACE_VERSION001",
    "STEAMMUSIC_INTERFACE_VERSION001",
    "STEAMMUSICREMOTE_INTERFACE_VERSION001",
    "STEAMHTMLSURFACE_INTERFACE_VERSION_003",
    "STEAMINVENTORY_INTERFACE_V001",
    "STEAMVIDEO_INTERFACE_V001",
};
// The index of "SteamUtils007", the one interface asked for by pipe alone, without a user handle.
constexpr int kUtilsVersion = 2;

void Log(const char* line) {
    ErrorConsole->Output("%s\n", line);
}

void Steam_WarningHook(int32_t, const char* text) {
    // The text goes through "%s", so a percent sign in it is not taken as a format. A null text
    // prints as nothing.
    ErrorConsole->Output("%s", text ? text : "");
}

// Step 2: the app id into "steam_appid.txt" of the program folder, as decimal text.
void WriteAppIdFile(int32_t appId) {
    const std::string& folder = Steam_Locations().programFolder;
    std::string base = folder.empty() ? Win32_ProgramFolder() : folder;
    // The slash comes back in the format below: "/opt/game//" becomes "/opt/game", and "/" becomes
    // empty, which gives "/steam_appid.txt".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    char path[1024];
    std::snprintf(path, sizeof path, "%s/steam_appid.txt", base.c_str());
    ErrorConsole->Output("steamfile:%s\n", path);
    // Set before the file is opened, so a folder that cannot be written does not stop the start.
    g_bSteamEnabled = true;
    const FilePtr file = OpenFileUTF8(path, "wb");
    if (!file) {
        ErrorConsole->Output("Failed to open %s\n", path);
        return;
    }
    std::fprintf(file.get(), "%d", appId);
}

// The common end of a failed start. It sets the latch and unloads; UnloadSteamLib copes with a
// library that never loaded, so both failure paths of Steam_Init can come here.
void Fail(const char* failure) {
    g_bSteamInitFailed = true;
    if (failure)
        ErrorConsole->Output("SteamInit failed: %s\n", failure);
    else
        Log("SteamInit failed with no msg");
    UnloadSteamLib();
}

void StartModules() {
    Steam_UserStats_Init();
    Steam_RemoteStorage_Init();
    Steam_Screenshots_Init();
    Steam_Friends_Init();
    Steam_UGC_Init();
}
} // namespace

SteamLocations& Steam_Locations() {
    // Built at the first call, so it is ready whichever source file asks first. The context and
    // entry points below work the same way.
    static SteamLocations locations;
    return locations;
}

SteamContext& Steam_Context() {
    static SteamContext context;
    return context;
}

SteamEntryPoints& Steam_EntryPoints() {
    static SteamEntryPoints entryPoints;
    return entryPoints;
}

void SteamContext::Init(ISteamClient& client, HSteamUser userHandle, HSteamPipe pipe) {
    // The addresses of this object's own pointers, in the order of kVersions, so that one loop can
    // fill members of different types.
    void** slots[20] = {
        reinterpret_cast<void**>(&user),       reinterpret_cast<void**>(&friends),
        reinterpret_cast<void**>(&utils),      &matchmaking,
        &matchmakingServers,                   reinterpret_cast<void**>(&userStats),
        reinterpret_cast<void**>(&apps),       &networking,
        reinterpret_cast<void**>(&remoteStorage), reinterpret_cast<void**>(&screenshots),
        &http,                                 &unifiedMessages,
        &controller,                           reinterpret_cast<void**>(&ugc),
        &appList,                              &music,
        &musicRemote,                          &htmlSurface,
        &inventory,                            &video,
    };
    for (int i = 0; i < 20; ++i) {
        void* answer = i == kUtilsVersion ? client.GetPipeInterface(pipe, kVersions[i])
                                          : client.GetUserInterface(userHandle, pipe, kVersions[i]);
        // The first refusal ends the filling. If entry 13 is refused, `ugc` and the six slots
        // after it keep their old value, while slots 0 to 12 are set. Users of an interface
        // therefore test its pointer first.
        if (!answer) return;
        *slots[i] = answer;
    }
}

bool Steam_IsInitialised() {
    return g_bSteamInitialised;
}

void Steam_Init() {
    if (g_bSteamInitialised || g_bSteamInitFailed) {
        Log("Steam already initialised");
        return;
    }
    const int32_t appId = Runner_Game().header.steamAppId;
    if (appId > 0) WriteAppIdFile(appId);
    if (!g_bSteamEnabled) return;
    Log("Steam_Init");
    const char* failure = nullptr;
    // `failure` is set on each path where LoadSteamLib answers false, so it can be printed here
    // without a test.
    if (!LoadSteamLib(failure)) {
        ErrorConsole->Output("Failed LoadSteamLib() call: %s\n", failure);
        Fail(failure);
        return;
    }
    const SteamEntryPoints& api = Steam_EntryPoints();
    if (!api.initSafe()) {
        Log("SteamAPI_InitSafe() failed");
        Fail("Steam must be running to play this game (SteamAPI_InitSafe() failed)");
        return;
    }
    // Starts from empty pointers, since Init leaves the slots after a refusal untouched.
    Steam_Context() = SteamContext{};
    ISteamClient* client = api.client();
    // Without a client the start still succeeds, with an empty context; the cloud builtins, for
    // example, then answer -1 from their own null tests.
    if (client) {
        Steam_Context().Init(*client, api.getUser(), api.getPipe());
        client->SetWarningMessageHook(Steam_WarningHook);
    }
    StartModules();
    g_bSteamInitialised = true;
    Log("g_bSteamInitialised being set to true");
    Log("Steam_Init");
    Log("LoadSteamLib and _steamInit both ok");
}

void Steam_Tick() {
    if (!g_bSteamInitialised) return;
    Steam_EntryPoints().runCallbacks();
    Steam_UserStats_Tick();
}

void Steam_Shutdown() {
    if (!g_bSteamInitialised) return;
    Log("Steam_Shutdown");
    // The modules go first, while the entry points still work: dropping a pending call result
    // unregisters it through them. The library's own shutdown follows, and the unloading comes
    // after that.
    Steam_UserStats_Shutdown();
    Steam_RemoteStorage_Shutdown();
    Steam_Screenshots_Shutdown();
    Steam_Friends_Shutdown();
    Steam_UGC_Shutdown();
    Steam_EntryPoints().shutdown();
    // The failure latch is not touched, so a later Steam_Init may start again.
    g_bSteamInitialised = false;
    g_bSteamEnabled = false;
    UnloadSteamLib();
    Steam_Context() = SteamContext{};
}

SteamNotification::SteamNotification(int32_t recordId, void* owner, Handler handler)
    : callback_{Run, recordId, this}, owner_(owner), handler_(handler) {
    Steam_EntryPoints().registerCallback(&callback_, recordId);
}

SteamNotification::~SteamNotification() {
    Steam_EntryPoints().unregisterCallback(&callback_);
}

void SteamNotification::Run(TarnSteamCallback* self, const void* record, bool, SteamAPICall) {
    const auto* binding = static_cast<const SteamNotification*>(self->owner);
    if (record) binding->handler_(binding->owner_, record);
}

SteamCallResult::SteamCallResult(SteamAPICall call, void* owner, Handler handler)
    : callback_{Run, 0, this}, call_(call), owner_(owner), handler_(handler) {
    // A zero handle has nothing to await: it is never registered, and the handler never runs.
    if (call_) Steam_EntryPoints().registerCallResult(&callback_, call_);
}

SteamCallResult::~SteamCallResult() {
    // Only a result still awaited is unregistered; after delivery `done_` is set and there is
    // nothing to take back.
    if (call_ && !done_) Steam_EntryPoints().unregisterCallResult(&callback_, call_);
}

void SteamCallResult::Run(TarnSteamCallback* self, const void* record, bool ioFailure, SteamAPICall) {
    auto* result = static_cast<SteamCallResult*>(self->owner);
    if (result->done_) return;
    result->done_ = true; // delivered once
    // A missing record counts as a failure, so a handler told of no failure may read its record
    // without a null test.
    result->handler_(result->owner_, record, ioFailure || !record);
}

int32_t Steam_PostEvent(int map) {
    return Async_CreateEventWithDsMap(map, kSteamEventSubtype)->id;
}

bool Steam_IsThisGame(uint64_t gameId) {
    ISteamUtils* utils = Steam_Context().utils;
    // The whole 64-bit id is compared: 1234 matches app 1234, but the same id with higher bits set
    // does not. Without the utils interface no game matches.
    return utils && gameId == utils->GetAppID();
}
