// A layer-mode room drawn by the whole runner in-process: background elements solid, stretched and
// tiled; a sprite and a tile element; an instance; two tilemaps of the same cells (mirrored,
// flipped, rotated, mirrored-then-rotated, animated, out-of-range), one on a plain texture-page
// entry (the fast path) and one on a cropped entry (the slow path), which must give the same pixels.
// The frame is compared with a golden image.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepServices.h"
#include "Win32/WinMain.h"
#include "support/GoldenFrame.h"
#include "support/ImageFiles.h"
#include "support/InProcessRunner.h"
#include "support/OffscreenDevice.h"
#include "support/RunnerDevice.h"

namespace {

using tarn::test::DecodeImageFile;
using tarn::test::WritePngPixels;

constexpr int kWindowWidth = 320, kWindowHeight = 240;
constexpr int kCaptureStep = 3;
constexpr int kTile = 8;
constexpr int kFastY = 80, kSlowY = 120, kMapX = 24;
constexpr uint32_t kMirror = 0x10000000, kFlip = 0x20000000, kRotate = 0x40000000;

struct Seen {
    int step = 0;
    std::vector<uint32_t> frame;
    float tilemapFrame = -1;
    void (*drawRoom)() = nullptr;
} g_seen;

// The page: eight 8 x 8 tiles in a 32 x 16 tileset (each its own colour with a white mark in its
// top-left corner and a black one top-right, so turns and mirrors show), a 16 x 16 box sprite and a
// 16 x 16 ring sprite (clear inside).
uint32_t TileColour(int tile) {
    constexpr uint32_t kColours[8] = {0xFF000000u, 0xFF2020E0u, 0xFF20C020u, 0xFFE02020u,
                                      0xFF20E0E0u, 0xFFE020E0u, 0xFF808080u, 0xFFE0E020u};
    return kColours[tile];
}

uint32_t PagePixel(int x, int y) {
    if (x < 32 && y < 16) {
        const int tile = x / kTile + (y / kTile) * 4, tx = x % kTile, ty = y % kTile;
        if (ty < 2 && tx < 3) return 0xFFFFFFFFu;
        if (ty < 3 && tx >= 6) return 0xFF000000u;
        return TileColour(tile);
    }
    if (x >= 32 && x < 48 && y < 16) return (x - 32) < 4 && y < 4 ? 0xFF104010u : 0xFF40A0F0u;
    if (x >= 48 && y < 16) {
        const int fx = x - 48;
        return fx < 2 || fx > 13 || y < 2 || y > 13 ? 0xFFF0F0F0u : 0x00000000u;
    }
    return 0x00000000u;
}

std::vector<uint8_t> PagePng() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) pixels.push_back(PagePixel(x, y));
    return WritePngPixels(64, 32, pixels);
}

void CloseWindow() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void CapturingDrawRoom() {
    g_seen.drawRoom();
    g_seen.frame = ReadScreen(0, 0, kWindowWidth, kWindowHeight);
    if (CRoom* room = Run_CurrentRoom())
        for (const CLayer* l = room->layers.list.first; l; l = l->next)
            if (const auto* map = Layer_As<CLayerTilemapElement>(l->elements.first)) g_seen.tilemapFrame = map->map.frame;
    Step_Services().drawRoom = g_seen.drawRoom;
    CloseWindow();
}

void WatchStep() {
    if (++g_seen.step == kCaptureStep) {
        g_seen.drawRoom = Step_Services().drawRoom;
        Step_Services().drawRoom = CapturingDrawRoom;
    }
}

// Eight tiles with two frames each; tile 5 alternates with tile 6.
BackgroundDef Tileset(const char* name, int entry) {
    std::vector<uint32_t> frames;
    for (uint32_t tile = 0; tile < 8; ++tile) {
        frames.push_back(tile);
        frames.push_back(tile == 5 ? 6 : tile);
    }
    return BackgroundDef{.name = name, .entry = entry, .tileVersion = 2, .tileWidth = kTile, .tileHeight = kTile,
                         .columns = 4, .framesPerTile = 2, .tileCount = 8, .frameLength = 1000000 / 60,
                         .tileFrames = frames};
}

const std::vector<uint32_t> kCells = {1, 2, 3, 4, 1 | kMirror, 1 | kFlip,
                                      1 | kRotate, 1 | kMirror | kRotate, 5, 0, 99, 2 | kFlip | kMirror};

std::vector<uint8_t> Game() {
    RoomDef room{.name = "rLayers", .width = kWindowWidth, .height = kWindowHeight, .colour = 0x000000,
                 .flags = 2u << 16};
    room.instances = {{.x = 200, .y = 60, .object = 0, .id = 100001}};
    room.layers = {
        RoomLayerDef{.name = "Solid", .id = 1, .type = 1, .depth = 1000, .bgSprite = -1, .bgColour = 0xFF402010},
        RoomLayerDef{.name = "Ring", .id = 2, .type = 1, .depth = 950, .bgSprite = 1, .bgStretch = 1},
        RoomLayerDef{.name = "Strip", .id = 3, .type = 1, .depth = 900, .y = 200, .bgSprite = 0, .bgHTiled = 1},
        RoomLayerDef{.name = "Assets",
                     .id = 4,
                     .type = 3,
                     .depth = 500,
                     .tiles = {RoomLayerTileDef{.x = 120, .y = 40, .sprite = 0, .width = 8, .height = 8,
                                                .scaleX = 2, .scaleY = 2}},
                     .sprites = {RoomLayerSpriteDef{.name = "sBig", .sprite = 0, .x = 40, .y = 40, .scaleX = 2,
                                                    .scaleY = 2}}},
        RoomLayerDef{.name = "Fast", .id = 5, .type = 4, .depth = 100, .x = kMapX, .y = kFastY, .tileset = 0,
                     .width = 6, .height = 2, .cells = kCells},
        RoomLayerDef{.name = "Slow", .id = 6, .type = 4, .depth = 90, .x = kMapX, .y = kSlowY, .tileset = 1,
                     .width = 6, .height = 2, .cells = kCells},
        RoomLayerDef{.name = "Instances", .id = 7, .type = 2, .depth = 0, .instances = {100001}},
    };
    return GameDataBuilder()
        .Header({.name = "LayerDrawGame", .majorVersion = 2, .windowWidth = kWindowWidth,
                 .windowHeight = kWindowHeight})
        .SpriteRecords({SpriteDef{.name = "sBox", .width = 16, .height = 16, .right = 15, .bottom = 15, .frames = {2}},
                        SpriteDef{.name = "sRing", .width = 16, .height = 16, .right = 15, .bottom = 15,
                                  .frames = {3}}})
        .BackgroundRecords({Tileset("tsPlain", 0), Tileset("tsCropped", 1)})
        .Objects({ObjectDef{.name = "oBox", .sprite = 0}})
        .Rooms({room})
        // 0 the tileset as it stands; 1 the same image in a frame one column wider (cropped);
        // 2 the box; 3 the ring.
        .TexturePageEntries({TexturePageEntryDef{0, 0, 32, 16, 0, 0, 32, 16, 32, 16, 0},
                             TexturePageEntryDef{0, 0, 32, 16, 0, 0, 32, 16, 33, 16, 0},
                             TexturePageEntryDef{32, 0, 16, 16, 0, 0, 16, 16, 16, 16, 0},
                             TexturePageEntryDef{48, 0, 16, 16, 0, 0, 16, 16, 16, 16, 0}})
        .TexturePages({TexturePageDef{.image = PagePng()}})
        .Build();
}

class LayerDrawRun : public ::testing::Test {
protected:
    LayerDrawRun() {
        g_seen = Seen{};
        Step_Services().updateInput = WatchStep;
    }
    tarn::test::InProcessRunner runner_;
};

TEST_F(LayerDrawRun, ALayerRoomDrawsAsTheGoldenFrame) {
    const std::vector<uint8_t> data = Game();
    const std::string game = runner_.folder.Write("game.win", std::string(data.begin(), data.end()));
    ASSERT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow"}), 0);
    ASSERT_EQ(g_seen.frame.size(), static_cast<size_t>(kWindowWidth * kWindowHeight));
    const auto at = [](int x, int y) { return g_seen.frame[static_cast<size_t>(y * kWindowWidth + x)]; };

    // The slow path gives the fast path's pixels, cell for cell.
    int differing = 0;
    for (int y = 0; y < 2 * kTile; ++y)
        for (int x = kMapX; x < kMapX + 6 * kTile; ++x)
            if (!PixelNear(at(x, kSlowY + y), at(x, kFastY + y), 1)) ++differing;
    EXPECT_EQ(differing, 0) << "slow and fast tilemap paths differ";
    // Cell 8 is the animated tile; cells 9 and 10 (empty, out of range) show what lies below.
    EXPECT_EQ(at(kMapX + 3 * kTile + 4, kFastY + kTile + 4), at(kMapX + 4 * kTile + 4, kFastY + kTile + 4));
    EXPECT_GE(g_seen.tilemapFrame, 0);

    tarn::test::ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, "layer_draw", kWindowWidth, kWindowHeight, g_seen.frame);
}

} // namespace
