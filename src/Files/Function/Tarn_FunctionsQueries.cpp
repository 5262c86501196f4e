// What the host says of itself: the display adapters and an id for this game on this machine, the
// language and region, the game's configuration, the runner's clock, the platform and device codes,
// the screen's DPI, the network and the window's focus.
#include <cstdio>
#include <string>
#include <vector>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Function/Tarn_FunctionsBuiltins.h"
#include "Files/Function/Win32/Tarn_FunctionsM.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Runner/Runner_LinkWeak.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Digest.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_Timing.h"
#include "Files/Support/Support_Various.h"
#include "Files/Support/Win32/Support_MachineM.h"

// Rows of this family whose builtins live with the stubs and the GUI settings.
TARN_BUILTIN(F_StubZero);
TARN_BUILTIN(F_DisplaySetGuiSize);
TARN_BUILTIN(F_DisplaySetGuiMaximise);
TARN_BUILTIN(F_DisplayGetGuiWidth);
TARN_BUILTIN(F_DisplayGetGuiHeight);

namespace {
// How many of the 20 digest bytes are kept for the id; 16 bytes make 32 hex characters.
constexpr size_t kUdidBytes = 16;
// The text by which GetMachineGuid reports that it has no id; OsInfo_DeviceId compares against it.
constexpr const char* kNoMachineId = "NOT SUPPORTED";

// Writes the braced 8-4-4-4-12 form with leading zeros, so a Data1 of 1A becomes 0000001A. That is
// 38 characters and a closing zero, which fits the 40.
std::string GuidText(const GUID& g) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2,
                  g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                  g.Data4[7]);
    return text;
}

// The format must hold exactly one %d, for which the index is cast to int. Index 1 in the first
// format below gives "video_adapter_1_name".
std::string Key(const char* format, size_t i) {
    char key[256];
    std::snprintf(key, sizeof key, format, static_cast<int>(i));
    return key;
}
} // namespace

// Makes a new map with five entries for each adapter and returns its id. The groups hold bare
// pointers, so the strings behind them must stay in place until the map is made.
int OsInfo_AddVideoAdapters() {
    const D3DDeviceState& d = GR_D3D_State();
    std::vector<std::string> texts; // keys and string values, kept while the groups point at them
    std::vector<DsMapGroup> groups;
    // Without this room a growing vector would move its strings and leave earlier key pointers
    // stale. Two adapters reserve 16 and use 10; more than eight entries per adapter would need a
    // larger factor.
    texts.reserve(d.adapters.size() * 8);
    // A null text makes a numeric entry; otherwise the entry is a string and real is just a
    // filler.
    auto add = [&](std::string key, double real, const std::string* text) {
        texts.push_back(std::move(key));
        groups.push_back({texts.back().c_str(), real, text ? text->c_str() : nullptr});
    };
    // Sized once, before the loop, so that the addresses of its strings stay good while groups
    // points at them.
    std::vector<std::string> guids(d.adapters.size());
    for (size_t i = 0; i < d.adapters.size(); ++i) {
        const AdapterInfo& a = d.adapters[i];
        // Zeroed first, so without a Direct3D object the versions are 0 and the identifier is a
        // GUID of zeros.
        D3DADAPTER_IDENTIFIER9 id{};
        if (d.d3d) d.d3d->GetAdapterIdentifier(static_cast<UINT>(i), 0, &id);
        guids[i] = GuidText(id.DeviceIdentifier);
        add(Key("video_adapter_%d_name", i), 0, &a.description);
        add(Key("video_adapter_%d_device_name", i), 0, &a.deviceName);
        // The 64-bit driver version is stored as two halves, since a double holds whole numbers
        // exactly only up to 53 bits.
        add(Key("video_adapter_%d_driver_version_high", i), id.DriverVersion.HighPart, nullptr);
        add(Key("video_adapter_%d_driver_version_low", i), id.DriverVersion.LowPart, nullptr);
        add(Key("video_adapter_%d_device_identifier", i), 0, &guids[i]);
    }
    return DsMap_CreateWithValues(groups.data(), static_cast<int>(groups.size()));
}

// Combines the machine's id with the game's guid, so two games on one machine get different ids
// while one game keeps its own between runs.
std::string OsInfo_DeviceId() {
    const std::string machine = GetMachineGuid();
    // Returned as it is, because hashing it would turn a missing id into one that looks real.
    if (machine == kNoMachineId) return machine;
    uint8_t code[20];
    const uint64_t* guid = Runner_Game().header.guid;
    // The size is taken from the array in the header; sizeof guid would give only the size of the
    // pointer.
    HMAC_SHA1(machine.data(), machine.size(), guid, sizeof Runner_Game().header.guid, code);
    char text[2 * kUdidBytes + 1];
    Digest_HexText(code, kUdidBytes, text);
    return text;
}

TARN_BUILTIN(F_OsGetInfo) {
    const int map = OsInfo_AddVideoAdapters();
    // Worked out before the lock is taken, so the data structures are not held during the machine
    // lookup and the hashing.
    const std::string udid = OsInfo_DeviceId();
    {
        const DSLock lock;
        // The map is looked up again by its id, and the lock is held for as long as the pointer is
        // used.
        if (CDS_Map* m = DS_GetMap(map)) m->AddEntry("udid", 0, udid.c_str());
    }
    result = MakeReal(map);
}

TARN_BUILTIN(F_OsGetLanguage) {
    SetStringValue(result, OS_GetLanguage());
}

TARN_BUILTIN(F_OsGetRegion) {
    SetStringValue(result, OS_GetRegion().c_str());
}

TARN_BUILTIN(F_OsGetConfig) {
    SetStringValue(result, Runner_Game().header.configName.c_str());
}

TARN_BUILTIN(F_GetTimer) {
    result = MakeReal(static_cast<double>(Timing_Time()));
}

TARN_BUILTIN(F_CodeIsCompiled) {
    // Tests only whether Game_LinkInit is there; it is not called.
    result = MakeReal(Game_LinkInit ? 1 : 0);
}

TARN_BUILTIN(F_DisplayGetDpiX) {
    result = MakeReal(Display_GetDPIX());
}

TARN_BUILTIN(F_DisplayGetDpiY) {
    result = MakeReal(Display_GetDPIY());
}

// Registered from the power family's table, not from the one below.
TARN_BUILTIN(F_OsIsNetworkConnected) {
    result = MakeReal(OS_IsNetworkConnected() ? 1 : 0);
}

// Registered from the pause family's table, not from the one below.
TARN_BUILTIN(F_WindowHasFocus) {
    result = MakeReal(Window_HasFocus() ? 1 : 0);
}

TARN_BUILTIN(F_OsGetDevice) {
    result = MakeReal(OS_GetDevice());
}

namespace {
// Names bound to F_StubZero stay known to scripts although no query of their own stands behind
// them.
constexpr BuiltinRow kQueries[] = {
    {"Tarn_GetTimer", F_GetTimer, 0, false},
    {"Tarn_GetConfig", F_OsGetConfig, 0, false},
    {"Tarn_GetPlatform", F_StubZero, 0, false},
    {"Tarn_GetDevice", F_OsGetDevice, 0, false},
    {"Tarn_GetCPUDetails", F_StubZero, 0, false},
    {"get_timer", F_GetTimer, 0, false},
    {"os_get_config", F_OsGetConfig, 0, false},
    {"os_get_info", F_OsGetInfo, 0, false},
    {"os_get_language", F_OsGetLanguage, 0, false},
    {"os_get_region", F_OsGetRegion, 0, false},
    {"code_is_compiled", F_CodeIsCompiled, 0, false},
    {"display_get_dpi_x", F_DisplayGetDpiX, 0, false},
    {"display_get_dpi_y", F_DisplayGetDpiY, 0, false},
    {"display_set_gui_size", F_DisplaySetGuiSize, 2, false},
    {"display_set_gui_maximise", F_DisplaySetGuiMaximise, 2, false},
    {"display_get_gui_width", F_DisplayGetGuiWidth, 0, false},
    {"display_get_gui_height", F_DisplayGetGuiHeight, 0, false},
    {"os_request_permission", F_StubZero, 1, false},
    {"os_check_permission", F_StubZero, 1, false},
};
} // namespace

const DeviceFamily kQueryFamily =
    Family("timer, platform, device and OS queries, DPI and GUI size", kQueries);
