#include "support/SampleGames.h"

#include "support/GameDataBuilder.h"

std::vector<uint8_t> EveryChunkGame(int version, int majorVersion) {
    return GameDataBuilder()
        .Header({.version = version,
                 .name = "Seed",
                 .majorVersion = majorVersion,
                 .displayName = "Seed Game",
                 .roomOrder = {0, 1}})
        .Options({.constants = {{"@@SleepMargin", "1"}}})
        .Languages({.keys = {"hello"}, .languages = {{"English", "en", {"Hello"}}}})
        .Extensions({ExtensionPackageDef{
            .folder = "Analytics",
            .name = "analytics",
            .files = {ExtensionFileDef{.fileName = "Analytics.dll",
                                       .functions = {ExtensionFunctionDef{.name = "analytics_event",
                                                                          .id = 1,
                                                                          .externalName = "analytics_event",
                                                                          .argKinds = {1, 2}}}}}}})
        .Sprites({"sHero", std::nullopt})
        .Backgrounds({"bSky"})
        .Paths({PathDef{
            .name = "pLoop", .kind = 1, .closed = true, .points = {{0, 0, 100}, {64, 0, 50}, {64, 64, 100}}}})
        .Fonts({"fMain"})
        .Objects({ObjectDef{.name = "oHero"}})
        .Rooms({RoomDef{.name = "rFirst", .instances = {RoomInstanceDef{}}, .tiles = {RoomTileDef{}}},
                RoomDef{.name = "rSecond"}})
        .TexturePageEntries({TexturePageEntryDef{.page = 0}, TexturePageEntryDef{.page = 1}})
        .TexturePages(
            {TexturePageDef{.image = TinyPng(2, 2)}, TexturePageDef{.mips = 2, .image = TinyPng(1, 1)}})
        .Build();
}
