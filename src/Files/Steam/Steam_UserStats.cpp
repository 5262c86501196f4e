// Stats and achievements: asked for at the start, answered by the builtins once they arrived, and
// stored back from the step after a change (again after a refused store).
#include <memory>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Steam/Steam_Builtins.h"
#include "Files/Steam/Steam_Context.h"
#include "Platform/MemoryManager.h"

namespace {
// Turns true when this game's stats arrive with result 1 and stays so until the next
// Steam_UserStats_Init. While it is false, ReadyStats gives null, so the setters and getters
// answer 0 and the tick stores nothing.
bool g_bStatsReady = false;
// Changes not yet handed to StoreStats. Setters and resets raise it; the tick lowers it only when
// StoreStats returns true.
bool g_bStatsDirty = false;

void OnUserStatsReceived(void*, const void* record) {
    const auto& r = *static_cast<const UserStatsReceivedRecord*>(record);
    if (!Steam_IsThisGame(r.gameId)) return;
    if (r.result == 1) {
        ErrorConsole->Output("Received stats and achievements from Steam\n");
        g_bStatsReady = true;
    } else {
        ErrorConsole->Output("RequestStats - failed: %d\n", r.result);
    }
}

// Only logs. The dirty flag follows the return value of StoreStats in the tick, not the result in
// this later record.
void OnUserStatsStored(void*, const void* record) {
    const auto& r = *static_cast<const UserStatsStoredRecord*>(record);
    if (!Steam_IsThisGame(r.gameId)) return;
    ErrorConsole->Output("%s\n", r.result == 1   ? "StoreStats - success"
                                 : r.result == 8 ? "StoreStats - some failed to validate"
                                                 : "Error storing stats");
}

void OnUserAchievementStored(void*, const void* record) {
    if (Steam_IsThisGame(static_cast<const UserAchievementStoredRecord*>(record)->gameId))
        ErrorConsole->Output("achievement store SUCCESS\n");
}

// The module's three notification bindings.
struct UserStatCallbacks {
    // The handlers ignore their first parameter and work on this file's globals, so the bindings
    // carry no object.
    SteamNotification stored{kUserStatsStored, nullptr, OnUserStatsStored};
    SteamNotification achievementStored{kUserAchievementStored, nullptr, OnUserAchievementStored};
    SteamNotification received{kUserStatsReceived, nullptr, OnUserStatsReceived};
};
MemPtr<UserStatCallbacks> g_callbacks;

// The user-stats interface while the stats are ready; null otherwise.
ISteamUserStats* ReadyStats() {
    // The pointer is read from the context on each call and may be null even when the flag is set,
    // so callers test the result.
    return g_bStatsReady ? Steam_Context().userStats : nullptr;
}

// A change: 1 and dirty when Steam took it, 0 when it refused or the stats are not ready.
template <typename Change>
void Changed(ScriptValue& result, Change&& change) {
    ISteamUserStats* stats = ReadyStats();
    // The change runs only with an interface at hand; without one the test stops at the null
    // pointer and done is false.
    const bool done = stats && change(*stats);
    // Or-ing keeps an earlier change pending: an accepted stat followed by a refused achievement
    // gives true || false, so the stat is still stored.
    g_bStatsDirty = g_bStatsDirty || done;
    result = MakeReal(done ? 1 : 0);
}

// Gives the Steam calls a C string in every case: a null text is passed as an empty name.
const char* Name(const ArgumentText& text) {
    return text.Get() ? text.Get() : "";
}

// Does nothing until the stats are ready. Otherwise the dirty flag is raised, so the next tick
// sends the reset state with StoreStats.
void Reset(bool achievementsToo) {
    ISteamUserStats* stats = ReadyStats();
    if (!stats) return;
    stats->ResetAllStats(achievementsToo);
    g_bStatsDirty = true;
}
} // namespace

void Steam_UserStats_Init() {
    // The bindings are made before the request below, so its answer finds a handler.
    g_callbacks = MakeMem<UserStatCallbacks>();
    Steam_Leaderboards_Init();
    // Both flags are cleared before the request; clearing them afterwards could wipe out an answer
    // that had already set the ready flag.
    g_bStatsReady = false;
    g_bStatsDirty = false;
    if (ISteamUserStats* stats = Steam_Context().userStats) stats->RequestCurrentStats();
}

void Steam_UserStats_Tick() {
    // Leaderboards run every tick, so this call stays ahead of the early return for stats that are
    // not ready or not changed.
    Steam_Leaderboards_Tick();
    ISteamUserStats* stats = ReadyStats();
    if (!stats || !g_bStatsDirty) return;
    ErrorConsole->Output("StoreStats called\n");
    // A false return leaves the flag set and the next tick tries again. All changes made between
    // two ticks share one store.
    g_bStatsDirty = !stats->StoreStats();
}

void Steam_UserStats_Shutdown() {
    g_callbacks.reset();
    Steam_Leaderboards_Shutdown();
}

STEAM_BUILTIN(F_SteamSetAchievement) {
    const ArgumentText name(args, 0);
    // Capturing by reference is fine because Changed runs the lambda before it returns, while name
    // is still alive. The other setters rely on this too.
    Changed(result, [&](ISteamUserStats& s) { return s.SetAchievement(Name(name)); });
}

STEAM_BUILTIN(F_SteamClearAchievement) {
    const ArgumentText name(args, 0);
    Changed(result, [&](ISteamUserStats& s) { return s.ClearAchievement(Name(name)); });
}

STEAM_BUILTIN(F_SteamGetAchievement) {
    const ArgumentText name(args, 0);
    ISteamUserStats* stats = ReadyStats();
    bool achieved = false;
    // The flag counts only after GetAchievement succeeded. Stats not ready, a failed lookup and a
    // locked achievement all give 0.
    result = MakeReal(stats && stats->GetAchievement(Name(name), &achieved) && achieved ? 1 : 0);
}

STEAM_BUILTIN(F_SteamSetStatInt) {
    const ArgumentText name(args, 0);
    const int32_t value = GetArgInt32(args, 1);
    Changed(result, [&](ISteamUserStats& s) { return s.SetStatInt(Name(name), value); });
}

STEAM_BUILTIN(F_SteamSetStatFloat) {
    const ArgumentText name(args, 0);
    const float value = GetArgFloat(args, 1);
    Changed(result, [&](ISteamUserStats& s) { return s.SetStatFloat(Name(name), value); });
}

STEAM_BUILTIN(F_SteamSetStatAvgRate) {
    const ArgumentText name(args, 0);
    const float count = GetArgFloat(args, 1);
    const double duration = GetArgReal(args, 2);
    // Steam works the count and the duration into the stat's average itself; the script reads the
    // average back through the float getter.
    Changed(result, [&](ISteamUserStats& s) { return s.UpdateAvgRateStat(Name(name), count, duration); });
}

STEAM_BUILTIN(F_SteamGetStatInt) {
    const ArgumentText name(args, 0);
    ISteamUserStats* stats = ReadyStats();
    int32_t value = 0;
    // A failed read gives 0, the same as a stat that holds 0; F_SteamStatsReady tells whether the
    // stats have arrived at all.
    result = MakeReal(stats && stats->GetStatInt(Name(name), &value) ? value : 0);
}

// Also "steam_get_stat_avg_rate": the float form.
STEAM_BUILTIN(F_SteamGetStatFloat) {
    const ArgumentText name(args, 0);
    ISteamUserStats* stats = ReadyStats();
    float value = 0;
    result = MakeReal(stats && stats->GetStatFloat(Name(name), &value) ? value : 0);
}

// The result stays undefined.
STEAM_BUILTIN(F_SteamResetAllStats) {
    Reset(false);
}

STEAM_BUILTIN(F_SteamResetAllStatsAchievements) {
    Reset(true);
}

STEAM_BUILTIN(F_SteamStatsReady) {
    result = MakeReal(g_bStatsReady ? 1 : 0);
}
