// The legacy tile builtins of the graphics group: the current room's tiles one by one (by id) and by
// layer (all tiles of exactly one depth).
#include <iterator>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Run/Run_Instances.h"

namespace {
// The tile an id names in the current room; "Tile does not exist." when there is none.
CRoomTile* TileArgument(ScriptValue* args) {
    CRoom* room = Run_CurrentRoom();
    // No current room and an unknown id both end as a negative index, so they share one error.
    const int index = room ? room->FindTile(GetArgInt32(args, 0)) : -1;
    if (index < 0) {
        ShowRuntimeError("Tile does not exist.", false);
        return nullptr;
    }
    // Points into the room's own list, so writes through it change the tile in place. Use it at
    // once: adding or deleting tiles may move the elements.
    return &room->tiles[static_cast<size_t>(index)];
}

// A getter: the field of the tile as a real, 0 for a missing tile.
template <auto Field>
GRAPHICS_BUILTIN(F_TileGet) {
    // The field is a template argument, so each getter in the table is its own instance, such as
    // F_TileGet<&CRoomTile::x>. A result of 0 can be a real field value or a missing tile; only
    // the reported error tells them apart.
    const CRoomTile* tile = TileArgument(args);
    result = MakeReal(tile ? static_cast<double>(tile->*Field) : 0.0);
}

// A setter: changes the tile with the arguments after the id.
template <typename Change>
void ChangeTile(ScriptValue* args, Change&& change) {
    // The remaining arguments are read inside the callback, so for a missing tile they are not
    // read and nothing is written.
    if (CRoomTile* tile = TileArgument(args)) change(*tile);
}

GRAPHICS_BUILTIN(F_TileAdd) {
    const int background = GetArgInt32(args, 0);
    // The background is checked before the room. Both failures give -1, but only a missing
    // background reports an error.
    if (!Background_Exists(background)) {
        ShowRuntimeError("Background does not exist.", false);
        result = MakeReal(-1);
        return;
    }
    CRoom* room = Run_CurrentRoom();
    if (!room) {
        result = MakeReal(-1);
        return;
    }
    // Scale, blend, alpha and visibility are not arguments, so they keep whatever a fresh
    // CRoomTile starts with.
    CRoomTile tile;
    tile.background = background;
    tile.left = GetArgInt32(args, 1);
    tile.top = GetArgInt32(args, 2);
    tile.width = GetArgInt32(args, 3);
    tile.height = GetArgInt32(args, 4);
    tile.x = GetArgFloat(args, 5);
    tile.y = GetArgFloat(args, 6);
    tile.depth = GetArgFloat(args, 7);
    const int index = room->AddTileRecord(tile);
    // The id comes from the stored record, as the local tile was never given one here.
    // AddTileRecord returns a list position, which is not what the other builtins take as an id.
    result = MakeReal(room->tiles[static_cast<size_t>(index)].id);
}

GRAPHICS_BUILTIN(F_TileDelete) {
    CRoom* room = Run_CurrentRoom();
    // Deleting an unknown tile reports nothing, unlike the getters and setters. FindTile's
    // negative index goes straight to DeleteTile, which therefore has to accept it.
    if (room) room->DeleteTile(room->FindTile(GetArgInt32(args, 0)));
}

GRAPHICS_BUILTIN(F_TileExists) {
    CRoom* room = Run_CurrentRoom();
    // Asks FindTile directly instead of going through TileArgument, since a missing tile is an
    // ordinary answer here and not an error.
    result = MakeReal(room && room->FindTile(GetArgInt32(args, 0)) >= 0 ? 1.0 : 0.0);
}

GRAPHICS_BUILTIN(F_TileGetVisible) {
    const CRoomTile* tile = TileArgument(args);
    // Hidden and missing tiles both give 0; the missing one also reports the error.
    result = MakeReal(tile && tile->visible ? 1.0 : 0.0);
}

GRAPHICS_BUILTIN(F_TileSetPosition) {
    // Capturing args by value copies only the pointer. That is enough because the callback runs
    // before ChangeTile returns.
    ChangeTile(args, [args](CRoomTile& tile) {
        tile.x = GetArgFloat(args, 1);
        tile.y = GetArgFloat(args, 2);
    });
}

GRAPHICS_BUILTIN(F_TileSetVisible) {
    ChangeTile(args, [args](CRoomTile& tile) { tile.visible = GetArgBool(args, 1); });
}

GRAPHICS_BUILTIN(F_TileSetBackground) {
    ChangeTile(args, [args](CRoomTile& tile) { tile.background = GetArgInt32(args, 1); });
}

GRAPHICS_BUILTIN(F_TileSetRegion) {
    // Replaces the whole source rectangle, in the same order as tile_add: left, top, width,
    // height. The tile's position and scale stay as they are.
    ChangeTile(args, [args](CRoomTile& tile) {
        tile.left = GetArgInt32(args, 1);
        tile.top = GetArgInt32(args, 2);
        tile.width = GetArgInt32(args, 3);
        tile.height = GetArgInt32(args, 4);
    });
}

GRAPHICS_BUILTIN(F_TileSetDepth) {
    // Layers are nothing but equal depths, so this also moves the tile to another layer for the
    // tile_layer builtins.
    ChangeTile(args, [args](CRoomTile& tile) { tile.depth = GetArgFloat(args, 1); });
}

GRAPHICS_BUILTIN(F_TileSetScale) {
    ChangeTile(args, [args](CRoomTile& tile) {
        tile.xScale = GetArgFloat(args, 1);
        tile.yScale = GetArgFloat(args, 2);
    });
}

GRAPHICS_BUILTIN(F_TileSetBlend) {
    ChangeTile(args, [args](CRoomTile& tile) { tile.blend = GetArgInt32(args, 1); });
}

GRAPHICS_BUILTIN(F_TileSetAlpha) {
    ChangeTile(args, [args](CRoomTile& tile) { tile.alpha = GetArgFloat(args, 1); });
}

// A layer operation on the current room with the layer's depth read first.
template <typename Operation>
void OnLayer(ScriptValue* args, Operation&& operation) {
    // Without a current room the operation is skipped silently and no argument is read. Builtins
    // with a result must therefore set it before the call.
    if (CRoom* room = Run_CurrentRoom()) operation(*room, GetArgFloat(args, 0));
}

GRAPHICS_BUILTIN(F_TileLayerHide) {
    OnLayer(args, [](CRoom& room, float depth) { room.HideTileLayer(depth); });
}

GRAPHICS_BUILTIN(F_TileLayerShow) {
    OnLayer(args, [](CRoom& room, float depth) { room.ShowTileLayer(depth); });
}

GRAPHICS_BUILTIN(F_TileLayerDelete) {
    OnLayer(args, [](CRoom& room, float depth) { room.DeleteTileLayer(depth); });
}

GRAPHICS_BUILTIN(F_TileLayerShift) {
    // Argument 0 was already taken as the depth by OnLayer, so the callback's own arguments start
    // at 1.
    OnLayer(args, [args](CRoom& room, float depth) {
        room.ShiftTileLayer(depth, GetArgFloat(args, 1), GetArgFloat(args, 2));
    });
}

GRAPHICS_BUILTIN(F_TileLayerDeleteAt) {
    OnLayer(args, [args](CRoom& room, float depth) {
        room.DeleteTilesAt(depth, GetArgFloat(args, 1), GetArgFloat(args, 2));
    });
}

GRAPHICS_BUILTIN(F_TileLayerDepth) {
    // A tile carries only its depth as layer, so moving a layer onto a depth already in use merges
    // the two, and a later call cannot separate them by depth.
    OnLayer(args, [args](CRoom& room, float depth) { room.SetTileLayerDepth(depth, GetArgFloat(args, 1)); });
}

GRAPHICS_BUILTIN(F_TileLayerFind) {
    // Set first because OnLayer may not run the callback at all, and the callback writes only on a
    // hit. It is captured by reference so that the found id reaches the caller.
    result = MakeReal(-1);
    OnLayer(args, [&result, args](CRoom& room, float depth) {
        const int index = room.FindTileAt(depth, GetArgFloat(args, 1), GetArgFloat(args, 2));
        if (index >= 0) result = MakeReal(room.tiles[static_cast<size_t>(index)].id);
    });
}

GRAPHICS_BUILTIN(F_TileGetCount) {
    const CRoom* room = Run_CurrentRoom();
    result = MakeReal(room ? room->TileCount() : 0);
}

GRAPHICS_BUILTIN(F_TileGetId) {
    const CRoom* room = Run_CurrentRoom();
    const int index = GetArgInt32(args, 0);
    // The argument is a position in the room's list, not an id. With three tiles, 0 to 2 give ids
    // and 3 or -1 gives -1. The room and range tests must stand before the element access.
    result = MakeReal(room && index >= 0 && index < room->TileCount() ? room->tiles[static_cast<size_t>(index)].id
                                                                      : -1);
}

// The ids of the tiles the test picks, in list order, as a new array; [0] when it picks none.
template <typename Pick>
void TileIds(ScriptValue& result, const CRoom& room, Pick&& pick) {
    // Collected as doubles because Array_FromReals takes reals. The vector ends with this
    // function, so the result relies on the elements being copied into the array.
    std::vector<double> ids;
    for (const CRoomTile& tile : room.tiles)
        if (pick(tile)) ids.push_back(tile.id);
    // In practice this serves the depth form: F_TileGetIds returns early for a room without tiles
    // and otherwise picks each one.
    if (ids.empty()) ids.push_back(0);
    Array_FromReals(result, ids.data(), static_cast<int32_t>(ids.size()));
}

// Both array forms leave the result undefined in a room without tiles.
GRAPHICS_BUILTIN(F_TileGetIds) {
    const CRoom* room = Run_CurrentRoom();
    if (!room || room->TileCount() == 0) return;
    if (argc != 0) {
        ShowRuntimeError("Incorrect argument count", false);
        return;
    }
    TileIds(result, *room, [](const CRoomTile&) { return true; });
}

GRAPHICS_BUILTIN(F_TileGetIdsAtDepth) {
    const CRoom* room = Run_CurrentRoom();
    if (!room || room->TileCount() == 0) return;
    const float depth = GetArgFloat(args, 0);
    // An exact comparison, with no tolerance. It works for fractions because depths set by script
    // and the depth asked for both pass through GetArgFloat: 0.1 is rounded the same way on both
    // sides.
    TileIds(result, *room, [depth](const CRoomTile& tile) { return tile.depth == depth; });
}

constexpr BuiltinRow kTileRows[] = {
    {"tile_add", F_TileAdd, 8, false},
    {"tile_delete", F_TileDelete, 1, false},
    {"tile_exists", F_TileExists, 1, false},
    {"tile_get_x", F_TileGet<&CRoomTile::x>, 1, false},
    {"tile_get_y", F_TileGet<&CRoomTile::y>, 1, false},
    {"tile_get_left", F_TileGet<&CRoomTile::left>, 1, false},
    {"tile_get_top", F_TileGet<&CRoomTile::top>, 1, false},
    {"tile_get_width", F_TileGet<&CRoomTile::width>, 1, false},
    {"tile_get_height", F_TileGet<&CRoomTile::height>, 1, false},
    {"tile_get_depth", F_TileGet<&CRoomTile::depth>, 1, false},
    {"tile_get_visible", F_TileGetVisible, 1, false},
    {"tile_get_xscale", F_TileGet<&CRoomTile::xScale>, 1, false},
    {"tile_get_yscale", F_TileGet<&CRoomTile::yScale>, 1, false},
    {"tile_get_blend", F_TileGet<&CRoomTile::blend>, 1, false},
    {"tile_get_alpha", F_TileGet<&CRoomTile::alpha>, 1, false},
    {"tile_get_background", F_TileGet<&CRoomTile::background>, 1, false},
    {"tile_set_position", F_TileSetPosition, 3, false},
    {"tile_set_visible", F_TileSetVisible, 2, false},
    {"tile_set_background", F_TileSetBackground, 2, false},
    {"tile_set_region", F_TileSetRegion, 5, false},
    {"tile_set_depth", F_TileSetDepth, 2, false},
    {"tile_set_scale", F_TileSetScale, 3, false},
    {"tile_set_blend", F_TileSetBlend, 2, true},
    {"tile_set_alpha", F_TileSetAlpha, 2, false},
    {"tile_layer_hide", F_TileLayerHide, 1, false},
    {"tile_layer_show", F_TileLayerShow, 1, false},
    {"tile_layer_delete", F_TileLayerDelete, 1, false},
    {"tile_layer_shift", F_TileLayerShift, 3, false},
    {"tile_layer_delete_at", F_TileLayerDeleteAt, 3, false},
    {"tile_layer_depth", F_TileLayerDepth, 2, false},
    {"tile_layer_find", F_TileLayerFind, 3, false},
    {"tile_get_count", F_TileGetCount, 0, false},
    {"tile_get_id", F_TileGetId, 1, false},
    {"tile_get_ids", F_TileGetIds, 0, false},
    {"tile_get_ids_at_depth", F_TileGetIdsAtDepth, 1, false},
};
// Stops the build when a row is added or dropped without changing this number.
static_assert(std::size(kTileRows) == 35);
} // namespace

void Graphics_AddTileFunctions() {
    Function_AddRows(kTileRows);
}
