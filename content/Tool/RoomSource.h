// A room's readable file (content/rooms/<room>.txt): records of key=value fields, and grids of
// characters over the shared legend (content/rooms/legend.txt).
//
//     room        colour=0x303030 show=1
//     view        index=0 view=0,0,960,540 port=0,0,960,540 follow=oPlayer border=400,250
//     background  slot=0 image=bCeu3 at=0,0 tile=x front=0
//     place       object=oInit at=480,270
//     grid        kind=level rows=24            followed by 24 lines of the map
//     grid        kind=tiles depth=-4 tiles=bTilesMapa cell=64 origin=0,0 rows=9
//     grid        kind=objects cell=64 origin=0,-128 rows=12
//
// A level grid has 32-pixel cells over the whole room; a tile or object grid has cells of its own
// from its origin. Grid lines are taken as they stand ('#' is a wall there, not a comment).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Tool/Manifest.h"

struct RoomGrid {
    std::string kind; // level, tiles or objects
    const ManifestRecord* record = nullptr;
    int line = 0;     // of the first row
    std::vector<std::string> rows;
};

struct RoomSource {
    std::string file; // shown in errors
    std::vector<ManifestRecord> records;
    std::vector<RoomGrid> grids;
};

RoomSource RoomSource_Read(const std::string& path, const std::string& shownName);

// What a character of a grid stands for.
// Deep is liquid with no tile of its own (the room's background shows through it).
enum class Terrain { None, Wall, Platform, Ladder, Track, Mover, Surface, Body, Deep };

enum class Anchor {
    Centre, // the object's origin at the cell's centre
    Floor,  // centred across the cell, its collision box resting on the floor below the cell
    Corner, // the origin at the cell's top-left corner
};

struct LegendObject {
    std::string object;
    Anchor anchor = Anchor::Centre;
};

struct LegendTile {
    int block = -1;        // an autotile block of the layer's tile set, or
    int column = 0, row = 0; // a fixed cell
};

struct LegendLiquid {
    std::string surface, body, area;
};

// What the level check makes of the objects of a level, by name.
struct CheckRoles {
    std::string start;                 // the player
    std::string checkpoint;            // restart points: stood on, reached, and the finish reached from each
    std::vector<std::string> finish;   // what ends a level when touched (the portal, a boss)
    std::vector<std::string> goals;    // every one reached, and the finish from each
    std::vector<std::string> walkers;  // stand on floors
    std::vector<std::string> swimmers; // lie in water
    std::vector<std::string> solid;    // never overlap a wall
};

struct Legend {
    std::string file;
    std::map<char, Terrain> terrain;
    std::map<char, LegendObject> objects;
    std::map<char, LegendTile> tiles;
    std::map<std::string, LegendLiquid> liquids;
    std::map<Terrain, std::string> terrainObjects; // wall, platform, ladder, mover
    // The controllers of every level room, first in the room and in this order, at these places.
    std::vector<std::pair<std::string, std::pair<int, int>>> controllers;
    int terrainDepth = 1000;
    CheckRoles roles;
};

Legend Legend_Read(const std::string& contentDir);
