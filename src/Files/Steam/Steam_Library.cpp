// The client library: loaded with dlopen from the program folder, then through the search path;
// entry points by dlsym. The texts keep the library's original name.
#include <dlfcn.h>

#include <string>

#include "Files/Base/Console.h"
#include "Files/Steam/Steam_Context.h"
#include "Files/Steam/Steam_Main.h"
#include "Win32/SavePrePend.h"

namespace {
constexpr const char* kLibraryName = "libsteam_api.so";
constexpr int kNotLoaded = 126;   // the error numbers the log gives, as on the original platform
constexpr int kNotFound = 127;

// Owned here: set by LoadSteamLib, closed and cleared by UnloadSteamLib. Null means there is
// nothing to close.
void* g_library = nullptr;

// Adds a closing slash where it is lacking: "/opt/game" gives "/opt/game/". A path that is still
// empty stays empty, since a lone slash would mean the root.
std::string Folder(const std::string& folder) {
    std::string path = folder.empty() ? Win32_ProgramFolder() : folder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

void* Open() {
    const SteamLocations& where = Steam_Locations();
    // RTLD_NOW binds the library's undefined symbols at once, so one that cannot be bound fails
    // here and not at a later call. RTLD_LOCAL keeps its symbols out of global lookup; dlsym
    // reaches them through the handle.
    void* library = dlopen((Folder(where.libraryFolder) + kLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library && where.searchPath) library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    return library;
}

template <typename Function>
void Resolve(Function& slot, const char* name, bool& missing) {
    slot = reinterpret_cast<Function>(dlsym(g_library, name));
    // A miss does not end the run of lookups, so the log names each absent function. `missing` is
    // set here and never cleared.
    if (slot) return;
    ErrorConsole->Output("ERROR: Failed to find function %s error %d\n", name, kNotFound);
    missing = true;
}

bool Steam_ResolveEntryPoints() {
    SteamEntryPoints& e = Steam_EntryPoints();
    bool missing = false;
    Resolve(e.init, "SteamAPI_Init", missing);
    Resolve(e.initSafe, "SteamAPI_InitSafe", missing);
    Resolve(e.client, "SteamClient", missing);
    Resolve(e.runCallbacks, "SteamAPI_RunCallbacks", missing);
    Resolve(e.shutdown, "SteamAPI_Shutdown", missing);
    Resolve(e.getUser, "SteamAPI_GetHSteamUser", missing);
    Resolve(e.getPipe, "SteamAPI_GetHSteamPipe", missing);
    Resolve(e.registerCallback, "SteamAPI_RegisterCallback", missing);
    Resolve(e.unregisterCallback, "SteamAPI_UnregisterCallback", missing);
    Resolve(e.registerCallResult, "SteamAPI_RegisterCallResult", missing);
    Resolve(e.unregisterCallResult, "SteamAPI_UnregisterCallResult", missing);
    // A library of another layout would be called wrongly: without our marker nothing is called.
    Resolve(e.interfaceVersion, "TarnSteam_InterfaceVersion", missing);
    // Tested before the version call below, whose own slot may be the null one.
    if (missing) return false;
    const int32_t version = e.interfaceVersion();
    if (version == kTarnSteamInterfaceVersion) return true;
    ErrorConsole->Output("ERROR: steam api interface version %d, expected %d\n", version, kTarnSteamInterfaceVersion);
    return false;
}
} // namespace

bool LoadSteamLib(const char*& failure) {
    g_library = Open();
    if (!g_library) {
        // dlerror describes the latest failure, so it is read before any other dl call. It may
        // answer null.
        const char* reason = dlerror();
        DebugConsole->Output("%s\n", reason ? reason : "");
        ErrorConsole->Output("ERROR: Failed to load steam_api.dll error %d\n", kNotLoaded);
        failure = "Error loading steam_api.dll";
        return false;
    }
    // On a mismatch the library is still loaded; Steam_Init then calls Fail, which unloads it.
    if (Steam_ResolveEntryPoints()) return true;
    failure = "Failed to find steam api functions";
    return false;
}

void UnloadSteamLib() {
    if (g_library) dlclose(g_library);
    g_library = nullptr;
    // The old pointers led into the library just closed, so none may stay behind.
    Steam_EntryPoints() = SteamEntryPoints{};
}
