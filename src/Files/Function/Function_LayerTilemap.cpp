// The tilemap builtins: tilemap elements, their cells by cell and by pixel, the masks, drawing, and
// the pure functions over one cell's tile data.
#include <cmath>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_LayerShared.h"
#include "Files/Graphics/Graphics_LayerDraw.h"
#include "Files/Run/Run_Instances.h"

namespace {

using M = CLayerTilemap;

// Both pointers are set or both are null, so testing map is enough. The map lies inside the
// element and has the same lifetime; the element is kept beside it because the pixel code needs
// its layer.
struct Found {
    CLayerTilemapElement* element = nullptr;
    CLayerTilemap* map = nullptr;
};

// The tilemap element argument; the line for a missing one when it has text.
Found FindTilemap(const ScriptValue* args, const char* missing = "") {
    auto* element = Layer_As<CLayerTilemapElement>(Layer_FindElement(Layer_GetTargetRoom(), GetArgInt32(args, 0)));
    if (!element) {
        if (*missing) LayerFn_Report(missing);
        return {};
    }
    return {element, &element->map};
}

// A map without cells is reported as corrupted (a non-fatal error); false then.
bool HasCells(const CLayerTilemap& map, const char* corrupted) {
    // CellOf and the fill in tilemap_clear don't test the pointer, so callers must pass this
    // check, or one like it, first.
    if (map.cells) return true;
    ShowRuntimeError(corrupted, false);
    return false;
}

const CBackground* Tileset(const CLayerTilemap& map, const char* missing) {
    const CBackground* tileset = Background_Get(map.tileset);
    if (!tileset && *missing) ShowRuntimeError(missing, false);
    return tileset;
}

// Tile data passes when its masked index is below the tile count.
bool Valid(const CLayerTilemap& map, const CBackground& tileset, uint32_t data) {
    // Bits cleared by the map's mask or the global mask don't count towards the index, so data
    // that fails under one mask can pass under another.
    const uint32_t index = data & map.mask & Layer_State().globalMask & kTileIndexMask;
    // The sign test comes first because a negative count cast to unsigned would be huge and let
    // nearly any index through. With 16 tiles, index 15 passes and 16 fails.
    return tileset.tileCount > 0 && index < static_cast<uint32_t>(tileset.tileCount);
}

// The cell under a pixel, in single precision: false outside the grid. `clamped` keeps the cell
// inside the grid; the raw column and row are the unclamped ones.
struct PixelCell {
    int32_t column = -1, row = -1;
    int32_t rawColumn = -1, rawRow = -1;
};
bool CellAtPixel(const CLayerTilemapElement& e, const CBackground& tileset, float x, float y, PixelCell& cell) {
    const CLayerTilemap& map = e.map;
    // The map's position is relative to its layer. With x 100, map.x 10 and layer x 20, px is 70,
    // and a tile width of 32 then gives column 2.
    const float px = x - (map.x + e.layer->x);
    const float py = y - (map.y + e.layer->y);
    const auto tw = static_cast<float>(tileset.tileWidth), th = static_cast<float>(tileset.tileHeight);
    // Written as a negated range, so NaN is refused as well. A zero tile size or map size makes
    // the range empty, so the divisions and clamps below don't meet it.
    if (!(px >= 0 && px < tw * static_cast<float>(map.width) && py >= 0 && py < th * static_cast<float>(map.height)))
        return false;
    // Multiplying by the rounded reciprocal can lift a pixel just short of the far edge to a
    // column equal to map.width, which is one past the last cell. The raw value keeps that; the
    // clamped one is what may index cells.
    cell.rawColumn = static_cast<int32_t>(std::floor(px * (1.0f / tw)));
    cell.rawRow = static_cast<int32_t>(std::floor(py * (1.0f / th)));
    cell.column = std::clamp(cell.rawColumn, 0, map.width - 1);
    cell.row = std::clamp(cell.rawRow, 0, map.height - 1);
    return true;
}

// The texts of one pixel builtin.
struct PixelTexts {
    // Goes into the wrong-count message; missing goes to the error console, and the last two
    // become non-fatal runtime errors.
    const char* name;
    const char* missing;
    const char* corrupted;
    const char* noTileset;
};

// Finds the map and the cell under (x, y) for a pixel builtin; false when any step fails.
bool PixelTarget(const ScriptValue* args, int xArg, const PixelTexts& t, Found& found, const CBackground*& tileset,
                 PixelCell& cell) {
    // xArg is the index of x, with y right after it: 2 for tilemap_set_at_pixel, whose argument 1
    // is the tile data, and 1 for the others.
    found = FindTilemap(args, t.missing);
    // CellAtPixel reads the layer's position, so an element without a layer stops here, with no
    // message. The cells are checked before the tileset, which decides the error shown when both
    // are missing.
    if (!found.map || !found.element->layer || !HasCells(*found.map, t.corrupted)) return false;
    tileset = Tileset(*found.map, t.noTileset);
    return tileset && CellAtPixel(*found.element, *tileset, GetArgFloat(args, xArg), GetArgFloat(args, xArg + 1), cell);
}

// Cells are stored row by row: in a map 10 wide, column 3 of row 2 is entry 23. There is no bounds
// check, so callers must pass a column and row inside the grid. Widening before the product avoids
// 32-bit overflow.
uint32_t& CellOf(CLayerTilemap& map, int32_t column, int32_t row) {
    return map.cells[static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(map.width)];
}

LAYER_BUILTIN(F_LayerTilemapCreate) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 6, "layer_tilemap_create")) return;
    CLayer* layer =
        LayerFn_FoundLayer(args, "layer_tilemap_create() - could not find specified layer in current room\n");
    if (!layer) return;
    auto* element = Layer_New<CLayerTilemapElement>();
    CLayerTilemap& map = element->map;
    map.x = GetArgFloat(args, 1);
    map.y = GetArgFloat(args, 2);
    map.tileset = GetArgInt32(args, 3);
    // CellOf and tilemap_clear rely on cells holding width times height entries, so the sizes go
    // through Layer_SizeTilemap and aren't written as plain fields.
    Layer_SizeTilemap(map, GetArgInt32(args, 4), GetArgInt32(args, 5));
    result = MakeReal(LayerFn_AddMade(layer, element));
}

LAYER_BUILTIN(F_TilemapSet) {
    result = MakeBool(false);
    if (!LayerFn_Count(argc == 4, "", "tilemap_set() - wrong number of arguments\n")) return;
    const Found found = FindTilemap(args, "tilemap_set() - couldn't find specified tilemap\n");
    if (!found.map) return;
    CLayerTilemap& map = *found.map;
    // Unlike HasCells, this treats a map without cells as an ordinary empty one and writes a
    // console line, not a runtime error.
    if (!map.cells) {
        LayerFn_Report("tilemap_set() - tilemap is 0 by 0, not setting anything\n");
        return;
    }
    // The data is argument 1 and the cell follows it. A cell outside the grid gives false with no
    // message.
    const int32_t column = GetArgInt32(args, 2), row = GetArgInt32(args, 3);
    if (column < 0 || column >= map.width || row < 0 || row >= map.height) return;
    const uint32_t data = GetArgUInt32(args, 1);
    const CBackground* tileset = Background_Get(map.tileset);
    // A map whose tileset can't be found skips the index check and takes the data as it is; the
    // pixel version fails there, since it needs the tile size to find the cell.
    if (tileset && !Valid(map, *tileset, data)) {
        LayerFn_Report("tilemap_set() - tile index outside tile set size\n");
        return;
    }
    // The masks served the check alone; the cell keeps the unmasked data.
    CellOf(map, column, row) = data;
    result = MakeBool(true);
}

constexpr PixelTexts kSetAtPixel{"tilemap_set_at_pixel", "tilemap_set_at_pixel() - couldn't find specified tilemap\n",
                                 "tilemap_set_at_pixel() - tilemap element corrupted\n",
                                 "tilemap_set_at_pixel() - could not find tileset for this map\n"};
constexpr PixelTexts kGetAtPixel{"tilemap_get_at_pixel", "tilemap_get_at_pixel() - couldn't find specified tilemap\n",
                                 "tilemap_get_at_pixel() - tilemap element corrupted",
                                 "tilemap_get_at_pixel() - could not find tileset for this map"};
// This text set and kCellY are bound to a reference template parameter, which needs objects with
// static storage, so they can't become ordinary locals.
constexpr PixelTexts kCellX{"tilemap_get_cell_x_at_pixel",
                            "tilemap_get_cell_x_at_pixel() - couldn't find specified tilemap\n",
                            "tilemap_get_cell_x_at_pixel() - tilemap element corrupted",
                            "tilemap_get_cell_x_at_pixel() - could not find tileset for this map"};
constexpr PixelTexts kCellY{"tilemap_get_cell_y_at_pixel",
                            "tilemap_get_cell_y_at_pixel() - couldn't find specified tilemap\n",
                            "tilemap_get_cell_y_at_pixel() - tilemap element corrupted",
                            "tilemap_get_cell_y_at_pixel() - could not find tileset for this map"};

LAYER_BUILTIN(F_TilemapSetAtPixel) {
    result = MakeBool(false);
    if (!LayerFn_Count(argc == 4, kSetAtPixel.name)) return;
    Found found;
    const CBackground* tileset = nullptr;
    PixelCell cell;
    if (!PixelTarget(args, 2, kSetAtPixel, found, tileset, cell)) return;
    const uint32_t data = GetArgUInt32(args, 1);
    if (!Valid(*found.map, *tileset, data)) {
        LayerFn_Report("tilemap_set_at_pixel() - tile index outside tile set count\n");
        return;
    }
    CellOf(*found.map, cell.column, cell.row) = data;
    result = MakeBool(true);
}

LAYER_BUILTIN(F_TilemapGetAtPixel) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 3, kGetAtPixel.name)) return;
    Found found;
    const CBackground* tileset = nullptr;
    PixelCell cell;
    if (PixelTarget(args, 1, kGetAtPixel, found, tileset, cell))
        result = MakeReal(CellOf(*found.map, cell.column, cell.row));
}

// Returns the raw column or row, where tilemap_get_at_pixel uses the clamped one, so at the far
// edge the number can equal the map's width or height.
template <const PixelTexts& Texts, bool Column>
LAYER_BUILTIN(F_TilemapCellAtPixel) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 3, Texts.name)) return;
    Found found;
    const CBackground* tileset = nullptr;
    PixelCell cell;
    if (PixelTarget(args, 1, Texts, found, tileset, cell)) result = MakeReal(Column ? cell.rawColumn : cell.rawRow);
}

LAYER_BUILTIN(F_TilemapGet) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 3, "tilemap_get")) return;
    const Found found = FindTilemap(args, "tilemap_get() - couldn't find specified tilemap\n");
    if (!found.map || !HasCells(*found.map, "tilemap_get() - tilemap element corrupted")) return;
    const int32_t column = GetArgInt32(args, 1), row = GetArgInt32(args, 2);
    if (column >= 0 && column < found.map->width && row >= 0 && row < found.map->height)
        result = MakeReal(CellOf(*found.map, column, row));
}

// Size is a member pointer, so one body serves tile width and height. A missing tilemap is silent
// here, while a missing tileset raises an error.
template <BuiltinText Name, int32_t CBackground::*Size>
LAYER_BUILTIN(F_TilemapTileSize) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, Name.text)) return;
    const Found found = FindTilemap(args);
    if (!found.map) return;
    char missing[96];
    std::snprintf(missing, sizeof missing, "%s() - could not find tileset for this map", Name.text);
    if (const CBackground* tileset = Tileset(*found.map, missing)) result = MakeReal(tileset->*Size);
}

LAYER_BUILTIN(F_TilemapClear) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, "tilemap_clear")) return;
    const Found found = FindTilemap(args);
    if (!found.map || !HasCells(*found.map, "tilemap_clear() - tilemap element corrupted")) return;
    // The value goes into the cells without the Valid check that tilemap_set makes, and the result
    // stays -1 after a successful fill.
    std::fill_n(found.map->cells, static_cast<size_t>(found.map->width) * static_cast<size_t>(found.map->height),
                GetArgUInt32(args, 1));
}

float CallerDepth(CInstance* self) {
    const CInstance* instance = Instance_OfSelf(self);
    return instance ? instance->depth : 0.0f;
}

LAYER_BUILTIN(F_DrawTilemap) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 3, "draw_tilemap")) return;
    const Found found = FindTilemap(args, "draw_tilemap() - couldn't find specified tilemap\n");
    if (!found.map || !HasCells(*found.map, "draw_tilemap() - tilemap element corrupted")) return;
    // The depth is the calling instance's, not that of the layer holding the map.
    Layer_DrawTilemap(RoomDraw_ViewBounds(), nullptr, *found.map, GetArgFloat(args, 1), GetArgFloat(args, 2),
                      CallerDepth(self));
}

LAYER_BUILTIN(F_DrawTile) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 5, "draw_tile")) return;
    // Argument 0 is a tileset index, not an element id, so no tilemap is involved.
    const int32_t index = GetArgInt32(args, 0);
    const CBackground* tileset = Background_Get(index);
    if (!tileset) {
        LayerFn_Report("draw_tile() - couldn't find specified tilemap\n");
        return;
    }
    const uint32_t data = GetArgUInt32(args, 1);
    // With no map there is no map mask, and the global mask isn't applied either: the bare index
    // must be below the tile count. The data is passed on whole, with its other bits.
    if (tileset->tileCount <= 0 || (data & kTileIndexMask) >= static_cast<uint32_t>(tileset->tileCount)) {
        LayerFn_Report("draw_tile() - tile index outside tile set count\n");
        return;
    }
    Tile_Draw(RoomDraw_ViewBounds(), index, data, GetArgInt32(args, 2), GetArgFloat(args, 3), GetArgFloat(args, 4),
              CallerDepth(self));
}

// Changes state shared by all maps: Valid combines it with each map's own mask. Cells already
// stored aren't rewritten.
LAYER_BUILTIN(F_TilemapSetGlobalMask) {
    result = MakeReal(-1);
    if (LayerFn_Count(argc == 1, "tilemap_set_global_mask")) Layer_State().globalMask = GetArgUInt32(args, 0);
}
LAYER_BUILTIN(F_TilemapGetGlobalMask) {
    result = MakeReal(Layer_State().globalMask);
}

LAYER_BUILTIN(F_TilemapSetMask) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, "tilemap_set_mask")) return;
    if (const Found found = FindTilemap(args, "tilemap_set_mask() - couldn't find specified tilemap\n"); found.map)
        found.map->mask = GetArgUInt32(args, 1);
}

LAYER_BUILTIN(F_TilemapGetFrame) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "tilemap_get_frame")) return;
    // Unlike the shared getter, this reports a missing tilemap on the error console.
    if (const Found found = FindTilemap(args, "tilemap_get_frame() - couldn't find specified tilemap\n"); found.map)
        result = MakeReal(found.map->frame);
}

// The tile data functions read a 32-bit integer and give a signed result.
ScriptValue Signed(uint32_t data) {
    // Data with the top bit set comes out negative: 0x80000000 gives -2147483648.
    return MakeReal(static_cast<int32_t>(data));
}

template <BuiltinText Name, uint32_t Bit>
LAYER_BUILTIN(F_TileSetBit) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, Name.text)) return;
    const auto data = static_cast<uint32_t>(GetArgInt32(args, 0));
    // Exactly 0.5 clears the bit. The other bits stay as they were.
    result = Signed(GetArgReal(args, 1) > 0.5 ? data | Bit : data & ~Bit);
}

template <BuiltinText Message, uint32_t Bits>
LAYER_BUILTIN(F_TileGetBits) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 1, "", Message.text)) return;
    const uint32_t bits = static_cast<uint32_t>(GetArgInt32(args, 0)) & Bits;
    // The index is returned as a number; a flag is reduced to 1 or 0, whatever its bit position.
    result = MakeReal(Bits == kTileIndexMask ? bits : (bits ? 1 : 0));
}

// Clears the index and keeps the bits outside it. It works on a value, so a map changes only when
// the result is written back, as with tilemap_set.
LAYER_BUILTIN(F_TileSetEmpty) {
    result = MakeReal(-1);
    if (LayerFn_Count(argc == 1, "tile_set_empty")) result = Signed(static_cast<uint32_t>(GetArgInt32(args, 0)) & ~kTileIndexMask);
}
LAYER_BUILTIN(F_TileSetIndex) {
    result = MakeReal(-1);
    if (!LayerFn_Count(argc == 2, "tile_set_index")) return;
    const auto data = static_cast<uint32_t>(GetArgInt32(args, 0));
    // The old index is cleared first so that OR replaces it: setting 5 over 3 gives 5, where a
    // plain OR would give 7.
    result = Signed((data & ~kTileIndexMask) | static_cast<uint32_t>(GetArgInt32(args, 1)));
}
LAYER_BUILTIN(F_TileGetEmpty) {
    result = MakeReal(-1);
    // Empty means index 0; bits outside the index mask don't matter.
    if (LayerFn_Count(argc == 1, "", "tilemap_tile_get_empty() - wrong number of arguments"))
        result = MakeReal((static_cast<uint32_t>(GetArgInt32(args, 0)) & kTileIndexMask) == 0 ? 1 : 0);
}

// Getter rows without a number answer -1 for a missing tilemap, so tilemap_get_x can't tell a
// missing map from one placed at -1.
constexpr BuiltinRow kTilemapRows[] = {
    {"layer_tilemap_get_id",
     F_LayerElementGetId<CLayerTilemapElement, "layer_tilemap_get_id", "layer_tilemap_get_id() - specified tilemap not found\n">,
     1, true},
    {"layer_tilemap_exists",
     F_LayerElementExists<CLayerTilemapElement, "layer_tilemap_exists", "layer_tilemap_exists() - specified tilemap not found\n">,
     2, true},
    {"layer_tilemap_create", F_LayerTilemapCreate, 6, true},
    {"layer_tilemap_destroy", F_LayerElementDestroy<"layer_tilemap_destroy">, 1, true},
    LayerFn_SetRow<"tilemap_tileset", &M::tileset>(),
    LayerFn_SetRow<"tilemap_x", &M::x>(),
    LayerFn_SetRow<"tilemap_y", &M::y>(),
    {"tilemap_set", F_TilemapSet, 4, true},
    {"tilemap_set_at_pixel", F_TilemapSetAtPixel, 4, true},
    LayerFn_GetRow<"tilemap_get_tileset", &M::tileset>(),
    {"tilemap_get_tile_width", F_TilemapTileSize<"tilemap_get_tile_width", &CBackground::tileWidth>, 1, true},
    {"tilemap_get_tile_height", F_TilemapTileSize<"tilemap_get_tile_height", &CBackground::tileHeight>, 1, true},
    LayerFn_GetRow<"tilemap_get_width", &M::width>(),
    LayerFn_GetRow<"tilemap_get_height", &M::height>(),
    LayerFn_GetRow<"tilemap_get_x", &M::x>(),
    LayerFn_GetRow<"tilemap_get_y", &M::y>(),
    {"tilemap_get", F_TilemapGet, 3, true},
    {"tilemap_get_at_pixel", F_TilemapGetAtPixel, 3, true},
    {"tilemap_get_cell_x_at_pixel", F_TilemapCellAtPixel<kCellX, true>, 3, true},
    {"tilemap_get_cell_y_at_pixel", F_TilemapCellAtPixel<kCellY, false>, 3, true},
    {"tilemap_clear", F_TilemapClear, 2, true},
    {"draw_tilemap", F_DrawTilemap, 3, true},
    {"draw_tile", F_DrawTile, 5, true},
    {"tilemap_set_global_mask", F_TilemapSetGlobalMask, 1, true},
    {"tilemap_get_global_mask", F_TilemapGetGlobalMask, 0, true},
    {"tilemap_set_mask", F_TilemapSetMask, 2, true},
    LayerFn_GetRow<"tilemap_get_mask", &M::mask>(),
    {"tilemap_get_frame", F_TilemapGetFrame, 1, true},
    {"tile_set_empty", F_TileSetEmpty, 1, true},
    {"tile_set_index", F_TileSetIndex, 2, true},
    {"tile_set_flip", F_TileSetBit<"tile_set_flip", kTileFlip>, 2, true},
    {"tile_set_mirror", F_TileSetBit<"tile_set_mirror", kTileMirror>, 2, true},
    {"tile_set_rotate", F_TileSetBit<"tile_set_rotate", kTileRotate>, 2, true},
    {"tile_get_empty", F_TileGetEmpty, 1, true},
    {"tile_get_index", F_TileGetBits<"tilemap_tile_get_index() - wrong number of arguments", kTileIndexMask>, 1, true},
    {"tile_get_flip", F_TileGetBits<"tilemap_tile_get_flip() - wrong number of arguments", kTileFlip>, 1, true},
    {"tile_get_mirror", F_TileGetBits<"tilemap_tile_get_mirror() - wrong number of arguments", kTileMirror>, 1, true},
    {"tile_get_rotate", F_TileGetBits<"tilemap_tile_get_rotate() - wrong number of arguments", kTileRotate>, 1, true},
};

} // namespace

void LayerFn_AddTilemapFunctions() {
    Function_AddRows(kTilemapRows);
}
