// The rooms' contents, made from content/rooms: views, colour and background slots from the
// records, instances from the placements, the controllers and the level map, tiles from the tile
// grids and the terrain the map draws. Every fault names the file and the line (and the cell).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Tool/Model.h"
#include "Tool/RoomSource.h"

struct BuiltInstance {
    std::string object;
    int objectIndex = -1;
    int x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    int id = 0;
    std::string where; // "file:line" or "file: cell (column, row)", for the checks' messages
};

struct BuiltTile {
    int background = -1;
    int x = 0, y = 0, left = 0, top = 0, width = 0, height = 0, depth = 0;
    int id = 0;
};

struct BuiltView {
    bool visible = false;
    int x = 0, y = 0, width = 960, height = 540;
    int portX = 0, portY = 0, portWidth = 960, portHeight = 540;
    int borderX = 32, borderY = 32, speedX = -1, speedY = -1;
    int follow = -1; // an object index
};

struct BuiltBackground {
    bool visible = false, foreground = false;
    int index = -1;
    int x = 0, y = 0;
    bool tileX = false, tileY = false;
    int speedX = 0, speedY = 0;
};

// A level's map as the check reads it: a terrain per 32-pixel cell, the liquid's kind and whether it
// is an area the player swims in (or dies in, for lava).
struct LevelMap {
    std::string file;
    int gridLine = 0; // the line of the map's first row
    int columns = 0, rows = 0;
    std::vector<Terrain> cells; // row by row
    std::string liquid;         // water, syrup, lava or empty
    bool area = false;
    Terrain At(int column, int row) const {
        if (column < 0 || column >= columns || row < 0) return Terrain::None;
        if (row >= rows) return Terrain::None;
        return cells[static_cast<size_t>(row) * columns + column];
    }
};

struct BuiltRoom {
    std::string name;
    int colour = 0;
    bool showColour = true;
    BuiltView views[8];
    BuiltBackground backgrounds[8];
    std::vector<BuiltInstance> instances;
    std::vector<BuiltTile> tiles;
    std::optional<LevelMap> level;
};

// Every room of the game, in room order, with instance ids from 100001 and tile ids from 10000001
// numbered over the whole game in room and placement order.
std::vector<BuiltRoom> Rooms_Build(const Game& game, const Legend& legend, const std::string& contentDir);

// One room from its source (exposed for the tests).
BuiltRoom Room_Build(const Game& game, const Legend& legend, const RoomAsset& room, const RoomSource& source);

// The collision box of an object's mask at (x, y): inclusive pixel edges.
struct PixelBox {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Overlaps(const PixelBox& o) const {
        return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};
// The object or background a record names; the record fails when there is none.
const ObjectAsset& Room_Object(const Game& game, const ManifestRecord& r, const std::string& name);
const BackgroundAsset& Room_Background(const Game& game, const ManifestRecord& r, const std::string& name);
// The sprite an object collides with (its mask, else its sprite); null when it has none.
const SpriteAsset* Room_MaskSprite(const Game& game, const std::string& object);
PixelBox Room_Box(const SpriteAsset& sprite, double x, double y, float scaleX = 1, float scaleY = 1);
