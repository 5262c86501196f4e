/*
 * Builds small game files in memory with GameDataBuilder and makes damaged copies of them.
 * EveryChunkGame and BytecodeGame give well-formed files whose records refer to each other by
 * index, so their tables have to be changed together. DamagedCopy takes such a file and applies
 * one random damage; its choices come from the caller's generator, so the same generator state
 * gives the same damage again.
 */
#include "support/SampleGames.h"

#include <cstring>

#include "Builder/GameDataBuilder.h"

// The indices must agree across the lists: roomOrder names the two rooms, and the frames 0 and 1
// of sprites and background are the two texture page entries, one on each page. The std::nullopt
// among the sprites and shaders is a list slot without a record. In sHero, right 9 and bottom 1
// are the last column and row of 10 by 2 pixels, and its mask is made from 10 * 2 = 20 set pixels.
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
        .SpriteRecords({SpriteDef{.name = "sHero", .width = 10, .height = 2, .right = 9, .bottom = 1,
                                  .frames = {0, 1}, .masks = {PackMask(10, 2, std::vector<uint8_t>(20, 1))}},
                        std::nullopt,
                        SpriteDef{.name = "sRun", .width = 2, .height = 2, .frames = {1}, .extended = true,
                                  .playbackSpeed = 15}})
        .BackgroundRecords({BackgroundDef{.name = "bSky", .entry = 0, .tileVersion = 2, .tileWidth = 1,
                                          .tileHeight = 1, .columns = 2, .framesPerTile = 1, .tileCount = 2,
                                          .tileFrames = {0, 1}}})
        .Paths({PathDef{
            .name = "pLoop", .kind = 1, .closed = true, .points = {{0, 0, 100}, {64, 0, 50}, {64, 64, 100}}}})
        .Fonts({"fMain"})
        .Shaders({ShaderDef{.name = "shTint",
                            .glslVertex = "attribute vec3 cv_Position;\nvoid main() { gl_Position = vec4(cv_Position, 1.0); }\n",
                            .glslFragment = "void main() { gl_FragColor = vec4(1.0); }\n",
                            .attributes = {"cv_Position"}},
                  std::nullopt})
        .Objects({ObjectDef{.name = "oHero"}})
        .Rooms({RoomDef{.name = "rFirst", .instances = {RoomInstanceDef{}}, .tiles = {RoomTileDef{}}},
                RoomDef{.name = "rSecond"}})
        .TexturePageEntries({TexturePageEntryDef{.page = 0}, TexturePageEntryDef{.page = 1}})
        .TexturePages(
            {TexturePageDef{.image = TinyPng(2, 2)}, TexturePageDef{.mips = 2, .image = TinyPng(1, 1)}})
        .Build();
}

std::vector<uint8_t> BytecodeGame(int version) {
    // Instructions that carry a 4-byte operand (old and new numbering alike: type 5).
    constexpr uint32_t kInstruction = 0x45050000;
    // The occurrences below are pairs of code entry and word index, and each must hit an
    // instruction, not its operand. Here the instructions with operands sit at words 0, 2 and 5,
    // since 0x11000000 at word 4 has no operand: "score" uses word 0, "hp" word 2 and
    // "show_message" word 5. Adding or removing a word shifts these.
    const std::vector<uint32_t> first = {kInstruction, 0, kInstruction, 0, 0x11000000, kInstruction, 0};
    // Instructions at words 0 and 2, used by "score" and "show_message" as {1, 0} and {1, 2}.
    const std::vector<uint32_t> second = {kInstruction, 0, kInstruction, 0};
    return GameDataBuilder()
        .Header({.version = version, .name = "Bytecode"})
        .Code({CodeDef{.name = "gml_Script_first", .words = first, .localsCount = 1, .argumentCount = 1},
               CodeDef{.name = "gml_Object_oHero_Create_0", .words = second}})
        .Variables({.globalCount = 1,
                    .instanceCount = 1,
                    .localCount = 1,
                    .variables = {{.name = "score", .scope = -5, .id = 0, .occurrences = {{0, 0}, {1, 0}}},
                                  {.name = "hp", .scope = -1, .id = 0, .occurrences = {{0, 2}}},
                                  {.name = "i", .scope = -7, .id = 0, .occurrences = {}}}})
        .Functions({{.name = "show_message", .occurrences = {{0, 5}, {1, 2}}}},
                   {{.script = "gml_Script_first", .names = {"i"}}})
        .Build();
}

std::vector<uint8_t> DamagedCopy(const std::vector<uint8_t>& good, std::mt19937& random) {
    std::vector<uint8_t> file = good;
    // A random offset past the 8-byte head (tag and size) with `room` bytes left to write. For a
    // file of 108 bytes and room 4 it is 8 to 103, so the write ends at byte 107 at the latest.
    // The file must be longer than 8 + room bytes, or the divisor is zero or wraps round.
    const auto at = [&](size_t room) { return 8 + random() % (file.size() - 8 - room); };
    switch (random() % 3) {
    case 0:
        // Exactly one bit is flipped, so the byte is sure to differ.
        file[at(1)] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
    case 1: {
        // Values at the edges of what a count or offset can be: zero and small numbers, the signed
        // and unsigned limits, the file's size, its last word and some offset inside it.
        const uint32_t values[] = {0,
                                   1,
                                   3,
                                   0x7FFFFFFF,
                                   0xFFFFFFFF,
                                   0x80000000,
                                   static_cast<uint32_t>(good.size()),
                                   static_cast<uint32_t>(good.size() - 4),
                                   static_cast<uint32_t>(random() % good.size())};
        const uint32_t value = values[random() % std::size(values)];
        // Copied bytewise, because the offset need not be a multiple of 4.
        std::memcpy(file.data() + at(4), &value, 4);
        break;
    }
    default: {
        // The new length is drawn from the old size: at least 8, so the head stays, and at least
        // one byte shorter than before.
        file.resize(at(0));
        // The size field counts the bytes after the head: a file cut to 50 bytes stores 42. The
        // damage then lies in the chunks, not in a size that disagrees with the file.
        const auto size = static_cast<uint32_t>(file.size() - 8);
        std::memcpy(file.data() + 4, &size, 4);
        break;
    }
    }
    return file;
}
