// The draw list of the running room for bench/love_rooms/: the room's backgrounds tiled over view 0
// (the room's rectangle without views), then every visible tile and instance sprite that meets it,
// deepest first (tiles before instances at one depth), then the foregrounds, one text line each:
//   page u v w h x y angle xscale yscale ox oy colour alpha
// page: the texture page's index; u v w h: the source rectangle on the page; x y: the point drawn at,
// in window pixels; angle: degrees counter-clockwise; ox oy: that point within the source rectangle
// (unscaled); colour: 0xRRGGBB. The pages themselves are written beside it as page<N>.png.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Room/Room_Class.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

struct DumpedPage {
    const uint8_t* image;
    uint32_t bound;
};

namespace game_room_dump {

struct Item {
    float depth;
    int order;
    std::string line;
};

inline int PageOf(const TexturePageEntry& entry) {
    const std::vector<int>& ids = Runner_Game().textureIds;
    const auto found = std::find(ids.begin(), ids.end(), static_cast<int>(entry.page));
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

inline unsigned RGB(uint32_t bgr) {
    return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

inline std::string Line(int page, float u, float v, float w, float h, float x, float y, float angle, float xs,
                        float ys, float ox, float oy, uint32_t colour, float alpha) {
    char text[256];
    std::snprintf(text, sizeof text, "%d %g %g %g %g %g %g %g %g %g %g %g %u %g", page, u, v, w, h, x, y, angle, xs,
                  ys, ox, oy, RGB(colour), alpha);
    return text;
}

inline bool Meets(float left, float top, float right, float bottom, const CRoomView& view) {
    return std::max(left, right) >= view.x && std::min(left, right) < view.x + view.width &&
           std::max(top, bottom) >= view.y && std::min(top, bottom) < view.y + view.height;
}

// A tile's part of its background, drawn at its place.
inline void AddTile(const CRoomTile& tile, const CRoomView& view, std::vector<Item>& items) {
    const CBackground* background = Background_Get(tile.background);
    const TexturePageEntry* entry = background ? background->Entry() : nullptr;
    if (!tile.visible || !entry || PageOf(*entry) < 0) return;
    const float right = tile.x + tile.width * tile.xScale, bottom = tile.y + tile.height * tile.yScale;
    if (!Meets(tile.x, tile.y, right, bottom, view)) return;
    items.push_back({tile.depth, static_cast<int>(items.size()),
                     Line(PageOf(*entry), entry->x + tile.left - entry->xOffset, entry->y + tile.top - entry->yOffset,
                          tile.width, tile.height, tile.x - view.x, tile.y - view.y, 0, tile.xScale, tile.yScale, 0,
                          0, static_cast<uint32_t>(tile.blend), tile.alpha)});
}

// An instance's sprite frame about its origin (the cull is by the scaled frame, unturned).
inline void AddInstance(const CInstance& instance, const CRoomView& view, std::vector<Item>& items) {
    const CSprite* sprite = instance.visible ? Sprite_Get(instance.spriteIndex) : nullptr;
    if (!sprite || sprite->frameCount <= 0) return;
    const int frame = static_cast<int>(std::floor(instance.imageIndex)) % sprite->frameCount;
    const TexturePageEntry* entry = sprite->FrameEntry(frame < 0 ? frame + sprite->frameCount : frame);
    if (!entry || PageOf(*entry) < 0) return;
    const float xs = instance.imageXScale, ys = instance.imageYScale;
    const float left = instance.x - sprite->xOrigin * xs, top = instance.y - sprite->yOrigin * ys;
    if (!Meets(left, top, left + sprite->width * xs, top + sprite->height * ys, view)) return;
    items.push_back({instance.depth, static_cast<int>(items.size()),
                     Line(PageOf(*entry), entry->x, entry->y, entry->cropWidth, entry->cropHeight,
                          instance.x - view.x, instance.y - view.y, instance.imageAngle, xs, ys,
                          static_cast<float>(sprite->xOrigin - entry->xOffset),
                          static_cast<float>(sprite->yOrigin - entry->yOffset), instance.imageBlend,
                          instance.imageAlpha)});
}

// A background slot as the room draw tiles it over the view: each tile (or the one image when it is
// not tiled) a line, the crop's top-left corner at the point drawn.
inline void AddBackground(const CRoomBackground& slot, const CRoomView& view, std::vector<std::string>& lines) {
    const CBackground* background = slot.visible ? Background_Get(slot.index) : nullptr;
    const TexturePageEntry* entry = background ? background->Entry() : nullptr;
    if (!entry || PageOf(*entry) < 0 || !(slot.xScale >= 0.0001f) || !(slot.yScale >= 0.0001f)) return;
    if (entry->frameWidth == 0 || entry->frameHeight == 0) return;
    const auto run = [](float at, double step, bool tiled, double start, double end) {
        if (!tiled) return std::pair<double, int64_t>{at, 1};
        const double first = start + std::fmod(at - start, step) - step;
        return std::pair<double, int64_t>{first, static_cast<int64_t>(std::trunc((end - start + step - 1) / step + 2))};
    };
    const double stepX = entry->frameWidth * static_cast<double>(slot.xScale);
    const double stepY = entry->frameHeight * static_cast<double>(slot.yScale);
    const auto [firstX, columns] = run(slot.x, stepX, slot.tileX, view.x, view.x + view.width);
    const auto [firstY, rows] = run(slot.y, stepY, slot.tileY, view.y, view.y + view.height);
    for (int64_t row = 0; row < rows; ++row)
        for (int64_t column = 0; column < columns; ++column) {
            const double x = firstX + entry->xOffset * static_cast<double>(slot.xScale) + column * stepX;
            const double y = firstY + entry->yOffset * static_cast<double>(slot.yScale) + row * stepY;
            lines.push_back(Line(PageOf(*entry), entry->x, entry->y, entry->cropWidth, entry->cropHeight,
                                 static_cast<float>(x - view.x), static_cast<float>(y - view.y), 0, slot.xScale,
                                 slot.yScale, 0, 0, static_cast<uint32_t>(slot.blend), slot.alpha));
        }
}

inline bool WriteBytes(const std::string& path, const void* bytes, size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

} // namespace game_room_dump

// Writes <folder>/<name>.txt for the running room; true when written.
inline bool GameRoomDump_Room(const std::string& folder, const std::string& name, CRoom& room) {
    using namespace game_room_dump;
    CRoomView view;
    view.width = 960;
    view.height = 540;
    if (room.viewsEnabled && room.views[0].visible) view = room.views[0];
    std::vector<Item> items;
    for (const CRoomTile& tile : room.tiles)
        AddTile(tile, view, items);
    const size_t tiles = items.size();
    room.active.ForEach([&](CInstance* instance) { AddInstance(*instance, view, items); });
    for (size_t i = tiles; i < items.size(); ++i)
        items[i].order += 1 << 24; // instances after tiles at one depth
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    std::vector<std::string> behind, before;
    for (const CRoomBackground& slot : room.backgrounds)
        AddBackground(slot, view, slot.foreground ? before : behind);
    std::string text;
    for (const std::string& line : behind)
        text += line + "\n";
    for (const Item& item : items)
        text += item.line + "\n";
    for (const std::string& line : before)
        text += line + "\n";
    return WriteBytes(folder + "/" + name + ".txt", text.data(), text.size());
}

// Writes <folder>/page<N>.png for every page; true when written.
inline bool GameRoomDump_Pages(const std::string& folder, const std::vector<DumpedPage>& pages) {
    for (size_t i = 0; i < pages.size(); ++i)
        if (!game_room_dump::WriteBytes(folder + "/page" + std::to_string(i) + ".png", pages[i].image, pages[i].bound))
            return false;
    return true;
}
