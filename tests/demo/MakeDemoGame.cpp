// Writes the small demonstration game: one 2000-pixel-wide room at 30 frames per second in a
// 640 x 360 window, seen through a view of 320 x 180 scaled into the window that follows a walker
// across a scrolling tiled sky, over a floor of legacy tiles, past animated boxes.
#include <cstdio>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "support/BytecodeAssembler.h"
#include "support/ImageFiles.h"

namespace {

// The texture page: a 32 x 32 sky, two 16 x 16 frames of a box (yellow, orange) one above the other,
// and a 16 x 32 tile sheet (grass over brick).
uint32_t PagePixel(int x, int y) {
    if (x < 32) return (x / 8 + y / 8) % 2 ? 0xFF5080D0u : 0xFF4070C0u;
    const bool edge = x % 16 == 0 || x % 16 == 15 || y % 16 == 0 || y % 16 == 15;
    if (x < 48) return edge ? 0xFF402000u : y < 16 ? 0xFFF0D030u : 0xFFF08020u;
    if (y < 16) return y < 4 ? 0xFF40C040u : 0xFF806030u;
    return edge ? 0xFF602010u : 0xFFA04030u;
}

std::vector<uint8_t> PagePng() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.push_back(PagePixel(x, y));
    return tarn::test::WritePngPixels(64, 32, pixels);
}

// The walker moves right by 2 a step and starts again at x 100 past x 1900.
void AddWalkerCode(tarn::test::BytecodeProgram& program) {
    program.Add("gml_Object_oWalker_Step_0", "push.v self.x\npush.d 2\nconv.d.v\nadd.v.v\npop.v.v self.x\n"
                                             "push.v self.x\npush.d 1900\nconv.d.v\nset.v.v ge\nbf done\n"
                                             "push.d 100\npop.v.d self.x\ndone:\n");
}

RoomDef DemoRoom() {
    RoomDef room{.name = "rDemo",
                 .caption = "Tarn demo",
                 .width = 2000,
                 .height = 360,
                 .speed = 30,
                 .colour = 0x000000,
                 .flags = 1};
    room.backgrounds[0] = {.visible = 1, .index = 0, .speedX = -1};
    room.views[0] = {.visible = 1,
                     .width = 320,
                     .height = 180,
                     .portWidth = 640,
                     .portHeight = 360,
                     .borderX = 140,
                     .follow = 0};
    room.instances.push_back({.x = 100, .y = 140, .object = 0, .id = 100001});
    int id = 100002;
    for (int x = 150; x < 2000; x += 120)
        room.instances.push_back({.x = x, .y = 100 + x % 40, .object = 1, .id = id++});
    int tile = 10000001;
    for (int x = 0; x < 2000; x += 16) {
        room.tiles.push_back({.x = x, .y = 148, .background = 1, .depth = 1000, .id = tile++});
        for (int y = 164; y < 180; y += 16)
            room.tiles.push_back({.x = x, .y = y, .background = 1, .top = 16, .depth = 1001, .id = tile++});
    }
    return room;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Variable_BuiltIn_Init(); // the code's builtin variables link by name
    tarn::test::BytecodeProgram program;
    AddWalkerCode(program);
    const SpriteDef box{.name = "sBox",
                        .width = 16,
                        .height = 16,
                        .right = 15,
                        .bottom = 15,
                        .originX = 8,
                        .originY = 16,
                        .frames = {1, 2}};
    GameDataBuilder builder;
    builder
        .Header({.name = "TarnDemo",
                 .windowWidth = 640,
                 .windowHeight = 360,
                 .displayName = std::string("Tarn demo"),
                 .roomOrder = {0}})
        .Options({.flags = 0x10 | 0x200, .windowColour = 0x402010})
        .SpriteRecords({box})
        .BackgroundRecords(
            {BackgroundDef{.name = "bSky", .entry = 0}, BackgroundDef{.name = "bTiles", .entry = 3}})
        .Objects({ObjectDef{.name = "oWalker", .sprite = 0, .depth = 0, .events = {{3, 0, 0}}},
                  ObjectDef{.name = "oBox", .sprite = 0, .depth = 10}})
        .Rooms({DemoRoom()})
        .TexturePageEntries({TexturePageEntryDef{0, 0, 32, 32, 0, 0, 32, 32, 32, 32, 0},
                             TexturePageEntryDef{32, 0, 16, 16, 0, 0, 16, 16, 16, 16, 0},
                             TexturePageEntryDef{32, 16, 16, 16, 0, 0, 16, 16, 16, 16, 0},
                             TexturePageEntryDef{48, 0, 16, 32, 0, 0, 16, 32, 16, 32, 0}})
        .TexturePages({TexturePageDef{.image = PagePng()}});
    const std::vector<uint8_t> data = program.WriteTo(builder).Build();
    Variable_BuiltIn_Free();
    FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
