// The overlay, screenshots left to the game, and the user's names, ids and languages. Every builtin
// checks the interface it needs and answers its not-initialised value without one.
#include <string>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Steam/Steam_Builtins.h"
#include "Files/Steam/Steam_Context.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

namespace {
// The position is the number scripts pass to F_SteamActivateOverlay: 0 opens "Friends", 2 opens
// "Players". Reordering the list would change what existing scripts open.
constexpr const char* kDialogs[] = {"Friends", "Community", "Players", "Settings", "OfficialGameGroup",
                                    "Achievements"};

// Keeps the last overlay state Steam reported. The notification holds this object's address as its
// owner, so the object must stay where it was built, which is why it lives behind a MemPtr.
struct FriendsCallbacks {
    // Declared before the notification, so it is initialised before the binding registers and
    // outlives it on destruction.
    bool overlayActive = false;
    SteamNotification overlay{kGameOverlayActivated, this, [](void* owner, const void* record) {
                                  const bool active = static_cast<const GameOverlayActivatedRecord*>(record)->active;
                                  static_cast<FriendsCallbacks*>(owner)->overlayActive = active;
                                  ErrorConsole->Output("%s\n", active ? "Steam overlay now active"
                                                                      : "Steam overlay now inactive");
                              }};
};

// Turns the notification into a flag for scripts to poll; several requests before the next poll
// read as one.
struct ScreenshotCallbacks {
    bool requested = false;
    SteamNotification request{kScreenshotRequested, this, [](void* owner, const void*) {
                                  static_cast<ScreenshotCallbacks*>(owner)->requested = true;
                              }};
};

// Null before the module's init and after its shutdown, so the builtins test it before reading.
MemPtr<FriendsCallbacks> g_friends;
MemPtr<ScreenshotCallbacks> g_screenshots;

ScriptValue Flag(bool b) {
    return MakeReal(b ? 1 : 0);
}

// Library texts are outside input: null reads as empty.
ScriptValue Text(const char* text) {
    return MakeString(text ? text : "");
}

// The cast from signed to unsigned keeps all 64 bits, so an id that a script holds as a negative
// number still names the same user.
SteamId UserArgument(const ScriptValue* args, int n) {
    return static_cast<SteamId>(GetArgInt64(args, n));
}
} // namespace

// Building the object is what registers the overlay notification; nothing else has to be called.
void Steam_Friends_Init() {
    g_friends = MakeMem<FriendsCallbacks>();
}

// Destroying the object unregisters the notification; F_SteamIsOverlayActivated answers 0 from
// then on.
void Steam_Friends_Shutdown() {
    g_friends.reset();
}

void Steam_Screenshots_Init() {
    g_screenshots = MakeMem<ScreenshotCallbacks>();
    // Hooking makes Steam send the request to the game instead of taking the picture itself. The
    // listener is built first so that a request finds it registered.
    if (ISteamScreenshots* screenshots = Steam_Context().screenshots) screenshots->HookScreenshots(true);
}

void Steam_Screenshots_Shutdown() {
    g_screenshots.reset();
}

STEAM_BUILTIN(F_SteamActivateOverlay) {
    const int index = GetArgInt32(args, 0);
    ISteamFriends* friends = Steam_Context().friends;
    // Six dialogs give the valid indices 0 to 5; -1 or 6 opens nothing and answers 0.
    const bool valid = friends && index >= 0 && index < static_cast<int>(std::size(kDialogs));
    if (valid) friends->ActivateGameOverlay(kDialogs[index]);
    result = Flag(valid);
}

STEAM_BUILTIN(F_SteamIsOverlayEnabled) {
    ISteamUtils* utils = Steam_Context().utils;
    result = Flag(utils && utils->IsOverlayEnabled());
}

STEAM_BUILTIN(F_SteamIsOverlayActivated) {
    result = Flag(g_friends && g_friends->overlayActive);
}

STEAM_BUILTIN(F_SteamActivateOverlayBrowser) {
    const ArgumentText address(args, 0);
    ISteamFriends* friends = Steam_Context().friends;
    // A missing text is sent as an empty one. The answer says only that the interface was there,
    // not that a page opened.
    if (friends) friends->ActivateGameOverlayToWebPage(address.Get() ? address.Get() : "");
    result = Flag(friends);
}

STEAM_BUILTIN(F_SteamActivateOverlayUser) {
    const ArgumentText dialog(args, 0);
    ISteamFriends* friends = Steam_Context().friends;
    if (friends) friends->ActivateGameOverlayToUser(dialog.Get() ? dialog.Get() : "", UserArgument(args, 1));
    result = Flag(friends);
}

STEAM_BUILTIN(F_SteamActivateOverlayStore) {
    ISteamFriends* friends = Steam_Context().friends;
    if (friends) friends->ActivateGameOverlayToStore(static_cast<AppId>(GetArgInt32(args, 0)), 0);
    result = Flag(friends);
}

STEAM_BUILTIN(F_SteamGetPersonaName) {
    ISteamFriends* friends = Steam_Context().friends;
    result = friends ? Text(friends->GetPersonaName()) : MakeString("Unknown");
}

STEAM_BUILTIN(F_SteamGetUserPersonaName) {
    ISteamFriends* friends = Steam_Context().friends;
    if (!friends) {
        result = MakeReal(0);
        return;
    }
    const SteamId user = UserArgument(args, 0);
    // True means the data has still to be fetched; the second argument asks for the name without
    // the avatar.
    if (friends->RequestUserInformation(user, true)) {
        // Steam fetches the name first; no event follows for this id.
        result = MakeReal(AsyncRequestNextId(true));
        return;
    }
    // The name is at hand: the event's own request takes the id, so one call takes one id.
    const int map = DsMap_Create();
    DsMapAdd_String(map, "event_type", "user_persona_name");
    const char* name = friends->GetFriendPersonaName(user);
    DsMapAdd_String(map, "persona_name", name ? name : "");
    // Added as a 64-bit integer, since a double holds whole numbers exactly only up to 2^53 and
    // would change larger ids.
    DsMapAdd_Int64(map, "steamid", static_cast<int64_t>(user));
    const int32_t id = Steam_PostEvent(map);
    // The id exists only once the event is posted. The map can still be filled then, because the
    // event waits for the next asynchronous phase.
    DsMapAdd_Double(map, "id", id);
    result = MakeReal(id);
}

STEAM_BUILTIN(F_SteamIsUserLoggedOn) {
    ISteamUser* user = Steam_Context().user;
    result = user ? Flag(user->BLoggedOn()) : MakeReal(-1);
}

STEAM_BUILTIN(F_SteamGetUserSteamId) {
    ISteamUser* user = Steam_Context().user;
    // Stays an integer for the same precision reason; -1 means there is no user interface.
    result = MakeInt64(user ? static_cast<int64_t>(user->GetSteamID()) : -1);
}

STEAM_BUILTIN(F_SteamGetUserAccountId) {
    ISteamUser* user = Steam_Context().user;
    // The account id is the low 32 bits of the Steam id: 4294967303, which is 2^32 + 7, gives 7.
    // It fits a double exactly.
    result = MakeReal(user ? static_cast<double>(static_cast<uint32_t>(user->GetSteamID())) : -1);
}

STEAM_BUILTIN(F_SteamGetAppId) {
    ISteamUtils* utils = Steam_Context().utils;
    result = MakeReal(utils ? static_cast<double>(utils->GetAppID()) : -1);
}

STEAM_BUILTIN(F_SteamCurrentGameLanguage) {
    ISteamApps* apps = Steam_Context().apps;
    result = Text(apps ? apps->GetCurrentGameLanguage() : "");
}

STEAM_BUILTIN(F_SteamAvailableLanguages) {
    ISteamApps* apps = Steam_Context().apps;
    result = Text(apps ? apps->GetAvailableGameLanguages() : "");
}

STEAM_BUILTIN(F_SteamIsScreenshotRequested) {
    const bool requested = g_screenshots && g_screenshots->requested;
    // Cleared on reading, so each request is reported to one caller.
    if (requested) g_screenshots->requested = false;
    result = Flag(requested);
}

STEAM_BUILTIN(F_SteamSendScreenshot) {
    const ArgumentText file(args, 0);
    const char* name = file.Get() ? file.Get() : "";
    ISteamScreenshots* screenshots = Steam_Context().screenshots;
    // The file is resolved before the interface is tested, so a missing file is logged even when
    // Steam is absent.
    const std::string path = MapExistingPath(name); // the save area first
    if (path.empty()) {
        ErrorConsole->Output("steam_send_screenshot: failed to find file %s\n", name);
        result = MakeReal(-1);
        return;
    }
    // The null is the thumbnail path: no thumbnail is supplied.
    result = MakeReal(screenshots ? screenshots->AddScreenshotToLibrary(path.c_str(), nullptr, GetArgInt32(args, 1),
                                                                        GetArgInt32(args, 2))
                                  : -1);
}
