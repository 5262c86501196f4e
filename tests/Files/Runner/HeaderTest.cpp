/*
 * Builds games with chosen header fields, loads them through both walks and compares what the
 * loader stored, mostly across format versions. A field that a version lacks must come out as its
 * default, and the fields after it move, so a wrong offset shows up as a wrong room order. Fields
 * are also changed by run-time settings, and some start services, which record their calls in
 * static variables that each test resets first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Builder/GameDataBuilder.h"
#include "Files/Room/Room_Main.h"
#include "support/LoadedGame.h"

namespace {
constexpr uint32_t kHeaderData = 16; // GEN8 is the first chunk

// Runs both walks and returns the same game, so that a test can load and read a field in one
// expression. The game must outlive the references taken from it.
LoadedGame& Load(LoadedGame& game) {
    EXPECT_TRUE(game.BothPasses()) << game.console.error.Text();
    return game;
}
} // namespace

TEST(GeneralInformation, RoomOrderLiesWhereTheFormatVersionSays) {
    // Offsets of the room count within the chunk. The step of 4 bytes at version 10 agrees with
    // the display name first read there, and the 8 bytes at version 12 with the 64-bit option
    // bits.
    const struct {
        int version;
        uint32_t roomCount;
    } cases[] = {{7, 36},   {8, 100},  {9, 100},  {10, 104}, {11, 112},
                 {12, 120}, {13, 124}, {14, 128}, {16, 128}};
    for (const auto& c : cases) {
        LoadedGame game(GameDataBuilder().Header({.version = c.version, .roomOrder = {3, 1, 2}}).Build());
        uint32_t count;
        // The position is checked in the built file first, so that builder and loader cannot both
        // be wrong in the same way and still agree.
        std::memcpy(&count, game.Data().data() + kHeaderData + c.roomCount, 4);
        ASSERT_EQ(count, 3u) << "version " << c.version;
        Load(game);
        EXPECT_EQ(Room_Order(), (std::vector<int>{3, 1, 2})) << "version " << c.version;
        EXPECT_EQ(game.Game().header.formatVersion, c.version);
    }
}

TEST(GeneralInformation, ReadsTheFieldsOfTheGamesFormat) {
    LoadedGame game(GameDataBuilder()
                        .Header({.version = 16,
                                 .debugOff = 1,
                                 .configName = "Release",
                                 .lastInstanceId = 100123,
                                 .lastTileId = 10000456,
                                 .gameId = 77,
                                 .name = "Platformer",
                                 .windowWidth = 960,
                                 .windowHeight = 540,
                                 .flags = 0x8B9,
                                 .displayName = "Tarn Quest",
                                 .optionBits = 0x4,
                                 .steamAppId = 4242,
                                 .roomOrder = {0, 1}})
                        .Build());
    static int registrations;
    registrations = 0;
    game.Services().initTslFunctions = [] { ++registrations; };
    const GameHeader& h = Load(game).Game().header;
    // Both walks have run, but the functions may be registered only once.
    EXPECT_EQ(registrations, 1);
    EXPECT_TRUE(h.debugOff);
    EXPECT_EQ(h.configName, "Release");
    EXPECT_EQ(h.gameName, "Platformer");
    EXPECT_EQ(h.displayName, "Tarn Quest");
    EXPECT_EQ(h.gameId, 77);
    EXPECT_EQ(h.guid[1], 0xFEDCBA9876543210ull);
    EXPECT_EQ(h.windowWidth, 960);
    EXPECT_EQ(h.windowHeight, 540);
    EXPECT_EQ(h.flags, 0x8B9u);
    // The application surface has no field in this test and starts at the window's size.
    EXPECT_EQ(h.applicationSurfaceWidth, 960);
    EXPECT_EQ(h.applicationSurfaceHeight, 540);
    EXPECT_EQ(h.optionBits, 0x4u);
    EXPECT_EQ(h.steamAppId, 4242);
    EXPECT_TRUE(h.newFormat);
    EXPECT_FALSE(h.layerMode);
    // 0x8B9 contains neither 0x1000 nor 0x8000, the two bits that turn on the script objects and
    // the lock in a later test.
    EXPECT_FALSE(h.scriptObjects);
    EXPECT_FALSE(h.dllLock);
    EXPECT_EQ(game.Game().lastInstanceId, 100123);
    EXPECT_EQ(game.Game().lastTileId, 10000456);
    EXPECT_EQ(h.gameSpeed, 0) << "no game speed outside layer mode";
}

TEST(GeneralInformation, DisplayNameDefaultsUnlessVersionTenGivesOne) {
    const struct {
        int version;
        std::optional<std::string> given;
        const char* expected;
    } cases[] = {
        {9, "Named", "Made with Corvant"}, {10, "Named", "Named"}, {16, std::nullopt, "Made with Corvant"}};
    for (const auto& c : cases) {
        LoadedGame game(GameDataBuilder().Header({.version = c.version, .displayName = c.given}).Build());
        EXPECT_EQ(Load(game).Game().header.displayName, c.expected) << "version " << c.version;
    }
}

TEST(GeneralInformation, OptionBitsAreAllOnesBelowVersionTwelve) {
    for (const int version : {11, 12}) {
        LoadedGame game(GameDataBuilder().Header({.version = version, .optionBits = 0x4}).Build());
        // With no field to read, all 64 bits are set, so a test of any single bit succeeds.
        EXPECT_EQ(Load(game).Game().header.optionBits, version < 12 ? ~uint64_t{0} : 0x4u);
    }
}

TEST(GeneralInformation, VersionSevenKeepsTheWindowDefaults) {
    LoadedGame game(
        GameDataBuilder().Header({.version = 7, .windowWidth = 1, .windowHeight = 2, .flags = 0xFF}).Build());
    const GameHeader& h = Load(game).Game().header;
    EXPECT_EQ(h.windowWidth, 800);
    EXPECT_EQ(h.windowHeight, 480);
    EXPECT_EQ(h.flags, 2u);
    EXPECT_EQ(h.gameName, "") << "the name lies past the room count in this version";
}

TEST(GeneralInformation, InAWindowClearsFullScreenAfterBothWalks) {
    LoadedGame game(GameDataBuilder().Header({.flags = 0x8B9}).Build());
    game.Settings().inAWindow = true;
    ASSERT_TRUE(game.FirstPass());
    EXPECT_EQ(game.Game().header.flags, 0x8B8u);
    // Sets the full-screen bit again, so that the second walk has to clear it itself instead of
    // profiting from the first.
    game.Game().header.flags |= 1;
    ASSERT_TRUE(game.FullPass());
    EXPECT_EQ(game.Game().header.flags, 0x8B8u);
}

TEST(GeneralInformation, FlagsSetTheDllLockAndTheScriptObjectRuntime) {
    static int setUps;
    setUps = 0;
    LoadedGame game(GameDataBuilder().Header({.flags = 0x1000 | 0x8000}).Build());
    game.Services().scriptObjectsInit = [] { ++setUps; };
    const GameHeader& h = Load(game).Game().header;
    EXPECT_TRUE(h.dllLock);
    EXPECT_TRUE(h.scriptObjects);
    // One set-up for two walks over the same header.
    EXPECT_EQ(setUps, 1);

    // No flags are given here, so the lock comes from the setting alone.
    LoadedGame steam(GameDataBuilder().Header({}).Build());
    steam.Settings().steam = true;
    EXPECT_TRUE(Load(steam).Game().header.dllLock);
}

TEST(GeneralInformation, LayerModeReadsTheGameSpeedAfterTheReservedBytes) {
    static double speed;
    speed = 0;
    // 30.5 has an exact binary form, so the float in the file and the double in the header can be
    // compared for equality.
    LoadedGame game(
        GameDataBuilder().Header({.majorVersion = 2, .roomOrder = {0, 1}, .gameSpeed = 30.5f}).Build());
    game.Services().setGameSpeed = [](double fps) { speed = fps; };
    const GameHeader& h = Load(game).Game().header;
    EXPECT_TRUE(h.layerMode);
    EXPECT_EQ(h.gameSpeed, 30.5);
    EXPECT_EQ(speed, 30.5);
}

TEST(GeneralInformation, AShortChunkIsRefused) {
    LoadedGame game(GameDataBuilder().Header({.version = 16}).Build());
    const uint32_t cut = 70; // the chunk now ends inside the flags word; the walk meets it first
    // Byte 12 is the size word of the first chunk: 8 bytes of FORM header and 4 of tag come before
    // it.
    std::memcpy(game.Data().data() + 12, &cut, 4);
    EXPECT_FALSE(game.FirstPass());
    EXPECT_NE(game.console.error.Text().find("Bad game data in chunk \"GEN8\" at offset"), std::string::npos)
        << game.console.error.Text();
}
