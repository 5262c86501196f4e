// What game code learns of its host: the language and region of the POSIX locale, the adapters and
// the game's id on this machine, the DPI, the clock, the configuration and the platform codes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <openssl/hmac.h>

#include <cmath>
#include <regex>
#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Win32/Tarn_FunctionsM.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Digest.h"
#include "Files/Support/Win32/Support_MachineM.h"
#include "Shim/D3D9/D3D9.h"
#include "support/BuiltinCall.h"
#include "support/DeviceServicesScope.h"
#include "support/DsMapRead.h"
#include "support/EventGame.h"
#include "support/FakeClock.h"
#include "support/GameFolders.h"
#include "support/ProcessEnvironment.h"
#include "support/RunnerDevice.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::CallReal;
using tarn::test::MapText;
using tarn::test::ScopedEnvironment;

// Loads a game that has nothing but a header and gives the tests control over the machine id. The
// adapters, the locale, the clock and the device are set up by the tests that need them.
class HostQueries : public ::testing::Test {
protected:
    HostQueries() { game.Load(GameDataBuilder().Header({}).Build()); }
    // The id source and the data structures are global. The maps are freed here as well, for a
    // test that stops at an assertion before destroying its own.
    ~HostQueries() override {
        Machine_SetGuidSource(nullptr);
        DS_FreeAll();
    }
    // The machine id the host reports (none: "NOT SUPPORTED", as without an id file).
    static void MachineId(const char* id) {
        // Static because the source is a lambda without captures that is called after this
        // function has returned. Calling MachineId again replaces the text.
        static std::string machine;
        machine = id ? id : "NOT SUPPORTED";
        Machine_SetGuidSource([] { return machine; });
    }
    // The game's id as os_get_info reports it. Each call makes a map that the caller owns, so the
    // text is copied out before the map is destroyed.
    std::string Udid() {
        const int map = static_cast<int>(CallReal("os_get_info"));
        const std::string udid = MapText(map, "udid");
        DsMap_Destroy(map);
        return udid;
    }

    // Declared before the game, so the folders are in place while it loads and are removed after
    // it.
    tarn::test::GameFolders folders;
    tarn::test::EventGame game;
    tarn::test::DeviceServicesScope services;
};

// LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty variable counts as not set, as
// the fil_PH row shows.
TEST_F(HostQueries, TheLanguageAndRegionComeFromThePosixLocale) {
    struct Case {
        const char *all, *messages, *lang, *language, *region;
    };
    // Some codes are replaced by another: nb and nn become no, km becomes kh, sr with the latin
    // modifier becomes hr, hsb becomes dsb, ckb becomes ku. A locale without a region, such as C
    // or eo, gives "--" and an empty region, even where the language itself is a real one.
    const Case cases[] = {
        {nullptr, nullptr, "da_DK.UTF-8", "da", "DK"},
        {nullptr, nullptr, "pt_BR", "pt", "BR"},
        {nullptr, nullptr, "nb_NO.UTF-8", "no", "NO"},
        {nullptr, nullptr, "nn_NO", "no", "NO"},
        {nullptr, nullptr, "km_KH", "kh", "KH"},
        {nullptr, nullptr, "sr_RS@latin", "hr", "RS"},
        {nullptr, nullptr, "hsb_DE", "dsb", "DE"},
        {nullptr, nullptr, "ckb_IQ", "ku", "IQ"},
        {nullptr, nullptr, "C", "--", ""},
        {nullptr, nullptr, "POSIX", "--", ""},
        {nullptr, nullptr, "C.UTF-8", "--", ""},
        {nullptr, nullptr, "eo", "--", ""},
        {nullptr, nullptr, nullptr, "--", ""},
        {nullptr, "de_AT.UTF-8", "fr_FR", "de", "AT"},
        {"ja_JP.UTF-8", "de_DE", "fr_FR", "ja", "JP"},
        {"", "", "fil_PH", "fil", "PH"},
    };
    for (const Case& c : cases) {
        // These scopes end with the loop body, so one row's variables do not reach the next.
        const ScopedEnvironment all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages),
            lang("LANG", c.lang);
        const std::string name = c.lang ? c.lang : "(none)";
        EXPECT_EQ(CallBuiltinByName("os_get_language"), c.language) << name;
        EXPECT_EQ(CallBuiltinByName("os_get_region"), c.region) << name;
    }
}

// The map has five keys per adapter and one udid: 6 entries with one adapter, 11 with two.
TEST_F(HostQueries, TheInfoMapHoldsEachAdaptersFiveKeysAndTheGamesId) {
    RunnerDevice device(64, 48);
    ASSERT_TRUE(device.Ok());
    MachineId("0123456789abcdef0123456789abcdef");
    const int map = static_cast<int>(CallReal("os_get_info"));
    EXPECT_EQ(tarn::test::MapSize(map), 6);
    EXPECT_EQ(MapText(map, "video_adapter_0_name"), GR_D3D_State().adapters[0].description);
    EXPECT_EQ(MapText(map, "video_adapter_0_device_name"), GR_D3D_State().adapters[0].deviceName);
    // Braces around upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
    const std::regex guid("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    EXPECT_TRUE(std::regex_match(MapText(map, "video_adapter_0_device_identifier"), guid));
    EXPECT_NE(MapText(map, "video_adapter_0_device_identifier"), "{00000000-0000-0000-0000-000000000000}")
        << "the context's vendor and renderer give it";
    EXPECT_GT(tarn::test::MapReal(map, "video_adapter_0_driver_version_high"), 0);
    // 16 bytes written as two hexadecimal digits each.
    EXPECT_EQ(MapText(map, "udid").size(), 32u);
    DsMap_Destroy(map);

    // A second adapter is put straight into the global list. As the graphics interface knows
    // nothing of it, its identifier is all zeros and its driver version 0, while its name still
    // comes through.
    GR_D3D_State().adapters.push_back(AdapterInfo{});
    GR_D3D_State().adapters.back().description = "second";
    const int two = static_cast<int>(CallReal("os_get_info"));
    EXPECT_EQ(tarn::test::MapSize(two), 11);
    EXPECT_EQ(MapText(two, "video_adapter_1_name"), "second");
    EXPECT_EQ(MapText(two, "video_adapter_1_device_identifier"), "{00000000-0000-0000-0000-000000000000}")
        << "an adapter the interface does not know";
    EXPECT_EQ(tarn::test::MapReal(two, "video_adapter_1_driver_version_low"), 0);
    // Taken out again, because the list is global and later tests count its entries through the
    // map.
    GR_D3D_State().adapters.pop_back();
}

// Up to four numbers are packed 16 bits each: the first two into the high part, the next two into
// the low part. Thus 535.54.03 gives 535 and 54 above, 3 and 0 below.
TEST_F(HostQueries, TheDriverVersionIsTheVendorsNumbersPacked) {
    struct Case {
        const char* text;
        uint32_t high, low;
    };
    // A vendor version later in the text is preferred to the leading one; "3.3" has no other and
    // is used itself. The suffix after the dash in the Mesa text is not read. A number too large
    // for 16 bits stops at 0xFFFF, so 99999 becomes 65535, and a fifth number is dropped.
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 23.2.1-1ubuntu3", 23u << 16 | 2, 1u << 16},
        {"4.6.0 NVIDIA 535.54.03", 535u << 16 | 54, 3u << 16},
        {"3.3", 3u << 16 | 3, 0},
        {"4.1 Build 99999.7.1.2.3", 0xFFFFu << 16 | 7, 1u << 16 | 2},
    };
    for (const Case& c : cases) {
        const LARGE_INTEGER v = D3D9_DriverVersion(c.text);
        EXPECT_EQ(static_cast<uint32_t>(v.HighPart), c.high) << c.text;
        EXPECT_EQ(v.LowPart, c.low) << c.text;
    }
}

// Recomputes the id independently: HMAC-SHA1 with the machine id's text as the key and the 16
// bytes of the game's guid as the message.
TEST_F(HostQueries, TheUdidIsTheGamesIdKeyedWithTheMachineId) {
    const std::string machine = "4c4c4544004a5a10804eb4c04f4e5a31";
    MachineId(machine.c_str());
    // SHA-1 yields 20 bytes, of which the first 16 are used; as text they take 32 digits and a
    // terminating zero, hence the 33 characters below.
    uint8_t code[20];
    unsigned length = 0;
    const uint64_t* guid = Runner_Game().header.guid;
    // The two 64-bit halves are hashed as they lie in memory, so the byte order of the guid is
    // part of the id.
    HMAC(EVP_sha1(), machine.data(), static_cast<int>(machine.size()), reinterpret_cast<const uint8_t*>(guid),
         16, code, &length);
    char expected[33];
    Digest_HexText(code, 16, expected);
    const std::string first = Udid();
    EXPECT_EQ(first, expected);
    EXPECT_EQ(first.find(machine), std::string::npos) << "the machine id itself never leaves";
    EXPECT_EQ(Udid(), first) << "the same game always gets the same id";
    // Changing one bit in the second half is enough to show that this half is hashed too.
    Runner_Game().header.guid[1] ^= 1;
    EXPECT_NE(Udid(), first) << "another game another id";
    // Without a machine id nothing is hashed; the text itself is handed to the game.
    MachineId(nullptr);
    EXPECT_EQ(Udid(), "NOT SUPPORTED");
}

TEST_F(HostQueries, TheSmallQueries) {
    // Without SDL video the DPI falls back to 96. Another test in the same process may have
    // started video, and then the value depends on the display, hence the condition.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        EXPECT_EQ(CallReal("display_get_dpi_x"), 96);
        EXPECT_EQ(CallReal("display_get_dpi_y"), 96);
    }
    {
        // With a device the DPI is the machine's own, so the test can only ask for a whole number.
        RunnerDevice device(32, 32);
        const double dpi = CallReal("display_get_dpi_x");
        EXPECT_EQ(dpi, std::round(dpi));
    }
    {
        // The two timer names are mixed on purpose: a difference of exactly 2500 shows that both
        // read the same clock in the same unit.
        tarn::test::FakeClock clock(5'000);
        const double start = CallReal("get_timer");
        clock.Advance(2'500);
        EXPECT_EQ(CallReal("Tarn_GetTimer") - start, 2'500);
    }
    EXPECT_EQ(CallBuiltinByName("os_get_config"), "Default");
    EXPECT_EQ(CallBuiltinByName("Tarn_GetConfig"), "Default");
    EXPECT_EQ(CallReal("Tarn_GetPlatform"), 0);
    EXPECT_EQ(CallReal("Tarn_GetDevice"), -1);
    EXPECT_EQ(CallReal("Tarn_GetCPUDetails"), 0);
    EXPECT_EQ(CallReal("code_is_compiled"), 1)
        << "the tests link compiled code (tarn-runner: see BytecodeRunner)";
    EXPECT_EQ(CallReal("os_request_permission", {3}), 0);
    EXPECT_EQ(CallReal("os_check_permission", {3}), 0);
    EXPECT_EQ(CallReal("window_has_focus"), 0) << "no window";
    // Whether a network exists depends on the machine, so the test asks for a plain 0 or 1 and for
    // agreement with the function behind it.
    const double network = CallReal("os_is_network_connected");
    EXPECT_TRUE(network == 0 || network == 1);
    EXPECT_EQ(CallReal("os_is_network_connected"), OS_IsNetworkConnected() ? 1 : 0);
    EXPECT_GT(OS_GetVersion(), 65536);
}

} // namespace
