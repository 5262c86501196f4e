// The grids of a room: a level map compiled into instances (walls merged into few scaled oWall
// rectangles, a platform per 64 x 32 piece, ladders per cell, moving platforms between the walls
// that end their track, liquids per 64-pixel block with the scaled areas the player swims or burns
// in, and the legend's objects), and the tiles that show its invisible walls and platforms, picked
// from the level's tile set by each cell's neighbours; tile grids and object grids of other rooms.
#pragma once

#include "Tool/RoomBuild.h"

void Level_Build(const Game& game, const Legend& legend, const RoomAsset& asset, const RoomGrid& grid,
                 const ManifestRecord& level, BuiltRoom& room);
void Level_TileGrid(const Game& game, const Legend& legend, const RoomGrid& grid, BuiltRoom& room);
void Level_ObjectGrid(const Game& game, const Legend& legend, const RoomGrid& grid, BuiltRoom& room);

// The tile of an autotile block for a cell whose four neighbours match as given (bits: 1 north,
// 2 east, 4 south, 8 west): its column and row in a tile set `setColumns` cells wide.
std::pair<int, int> Level_AutoTile(int block, int mask, int setColumns);
