// Tilemaps and single tileset cells. The fast path writes the visible cells' quads straight into
// batch memory, in blocks as large as the batcher allows, and gives back what a block did not use;
// a tileset on a cropped texture-page entry draws every cell through the background's general part
// draw instead. Cells are trusted no further than the tileset allows: an index at or past the tile
// count draws as empty, and a tileset of no columns, no tile size or no frames draws nothing.
#include <algorithm>
#include <cmath>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Graphics/Graphics_LayerDraw.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Transform.h"
#include "Files/Layer/Layer_Main.h"

namespace {

constexpr int kTriangleList = 4, kTexturedFormat = 24;
constexpr int kVertsPerCell = 6;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A tileset ready to draw: its tile geometry, and on the fast path its texture with the tile size,
// border, base and step in texture units; on the slow path the page scale.
struct TilesetView {
    const CBackground* tileset = nullptr;
    TextureObject* texture = nullptr;
    bool slow = false;
    float tileU = 0, tileV = 0, baseU = 0, baseV = 0, stepU = 0, stepV = 0;
    float pageScaleX = 1, pageScaleY = 1;
};

bool Cropped(const TexturePageEntry& e) {
    return e.xOffset != 0 || e.yOffset != 0 || e.cropWidth != e.frameWidth || e.cropHeight != e.frameHeight;
}

bool MakeView(int32_t index, TilesetView& view) {
    const CBackground* tileset = Background_Get(index);
    if (!tileset || tileset->tileWidth <= 0 || tileset->tileHeight <= 0 || tileset->tileColumns == 0 ||
        tileset->framesPerTile <= 0 || tileset->tileCount <= 0 || !tileset->tileFrames)
        return false;
    TexturePageEntry* entry = tileset->Entry();
    const TextureRecord* page = entry ? Quad_EntryRecord(entry) : nullptr;
    if (!page || entry->frameWidth == 0 || entry->frameHeight == 0) return false;
    view.tileset = tileset;
    view.slow = Cropped(*entry);
    view.pageScaleX = static_cast<float>(entry->width) / (view.slow ? entry->cropWidth : entry->frameWidth);
    view.pageScaleY = static_cast<float>(entry->height) / (view.slow ? entry->cropHeight : entry->frameHeight);
    if (view.slow) return true;
    const float texelU = page->texelWidth * view.pageScaleX, texelV = page->texelHeight * view.pageScaleY;
    view.texture = page->object;
    view.tileU = static_cast<float>(tileset->tileWidth) * texelU;
    view.tileV = static_cast<float>(tileset->tileHeight) * texelV;
    const float borderU = static_cast<float>(tileset->tileBorderX) * texelU;
    const float borderV = static_cast<float>(tileset->tileBorderY) * texelV;
    view.baseU = static_cast<float>(entry->x) * page->texelWidth + borderU;
    view.baseV = static_cast<float>(entry->y) * page->texelHeight + borderV;
    view.stepU = view.tileU + 2 * borderU;
    view.stepV = view.tileV + 2 * borderV;
    return true;
}

// The frame as a column of the frame table: 0 .. frames per tile - 1.
int32_t WrapFrame(const CBackground& tileset, int32_t frame) {
    const int32_t frames = tileset.framesPerTile;
    return ((frame % frames) + frames) % frames;
}

// The tile a (masked) cell shows at a wrapped frame, or 0 for none.
uint32_t TileOf(const CBackground& tileset, uint32_t cell, int32_t frame) {
    const uint32_t index = cell & kTileIndexMask;
    if (index == 0 || index >= static_cast<uint32_t>(tileset.tileCount)) return 0;
    return tileset.tileFrames[static_cast<size_t>(index) * static_cast<size_t>(tileset.framesPerTile) +
                              static_cast<size_t>(frame)];
}

struct UV {
    float u, v;
};

// Two triangles, top-left, top-right, bottom-left and bottom-left, top-right, bottom-right.
void WriteCell(QuadVertex* out, const TilesetView& view, uint32_t tile, uint32_t cell, float x, float y, float z) {
    const uint32_t columns = view.tileset->tileColumns;
    const float left = view.baseU + static_cast<float>(tile % columns) * view.stepU;
    const float top = view.baseV + static_cast<float>(tile / columns) * view.stepV;
    const float right = left + view.tileU, bottom = top + view.tileV;
    UV tl{left, top}, tr{right, top}, bl{left, bottom}, br{right, bottom};
    if (cell & kTileMirror) {
        std::swap(tl.u, tr.u);
        std::swap(bl.u, br.u);
    }
    if (cell & kTileFlip) {
        std::swap(tl.v, bl.v);
        std::swap(tr.v, br.v);
    }
    if (cell & kTileRotate) {
        const UV oldTl = tl;
        tl = bl;
        bl = br;
        br = tr;
        tr = oldTl;
    }
    const float x2 = x + static_cast<float>(view.tileset->tileWidth);
    const float y2 = y + static_cast<float>(view.tileset->tileHeight);
    out[0] = {x, y, z, kWhite, tl.u, tl.v};
    out[1] = {x2, y, z, kWhite, tr.u, tr.v};
    out[2] = {x, y2, z, kWhite, bl.u, bl.v};
    out[3] = {x, y2, z, kWhite, bl.u, bl.v};
    out[4] = {x2, y, z, kWhite, tr.u, tr.v};
    out[5] = {x2, y2, z, kWhite, br.u, br.v};
}

// One cell through the general part draw: mirrored and flipped by negative scales, rotated by -90
// degrees, placed so that the tile stays inside its cell.
void DrawCellSlow(const TilesetView& view, uint32_t tile, uint32_t cell, float cellX, float cellY) {
    const CBackground& t = *view.tileset;
    const auto tw = static_cast<float>(t.tileWidth), th = static_cast<float>(t.tileHeight);
    const float left = static_cast<float>(t.tileBorderX) + static_cast<float>(tile % t.tileColumns) * (tw + 2.0f * t.tileBorderX);
    const float top = static_cast<float>(t.tileBorderY) + static_cast<float>(tile / t.tileColumns) * (th + 2.0f * t.tileBorderY);
    const float xSign = (cell & kTileMirror) ? -1.0f : 1.0f;
    const float ySign = (cell & kTileFlip) ? -1.0f : 1.0f;
    const bool rotated = (cell & kTileRotate) != 0;
    const float halfW = tw / 2, halfH = th / 2;
    const float x = rotated ? cellX + halfH + halfH * ySign : cellX + halfW - halfW * xSign;
    const float y = rotated ? cellY + halfW - halfW * xSign : cellY + halfH - halfH * ySign;
    t.DrawGeneral(left * view.pageScaleX, top * view.pageScaleY, tw * view.pageScaleX, th * view.pageScaleY, x, y,
                  xSign / view.pageScaleX, ySign / view.pageScaleY, rotated ? -90.0f : 0.0f, kWhite, kWhite, kWhite,
                  kWhite, 1.0f);
}

// Batch vertices handed out block by block; the unused rest goes back at the end.
class CellWriter {
public:
    CellWriter(TextureObject* texture, int64_t cells) : texture_(texture), cellsLeft_(cells) {}
    CellWriter(const CellWriter&) = delete;
    CellWriter& operator=(const CellWriter&) = delete;
    ~CellWriter() { GR_Batch_GiveBack(static_cast<int>(free_) * kVertsPerCell); }

    // Room for one visible cell, or null when the batch gives none.
    QuadVertex* Next() {
        if (free_ == 0) {
            const int64_t block = std::min<int64_t>(GR_Batch_MaxVerts() / kVertsPerCell, cellsLeft_);
            if (block <= 0) return nullptr;
            at_ = static_cast<QuadVertex*>(
                GR_Batch_AllocVerts(kTriangleList, texture_, kTexturedFormat, static_cast<int>(block) * kVertsPerCell));
            if (!at_) return nullptr;
            free_ = block;
        }
        --free_;
        --cellsLeft_;
        QuadVertex* cell = at_;
        at_ += kVertsPerCell;
        return cell;
    }
    // A visible cell that needs no vertices.
    void Skip() { --cellsLeft_; }

private:
    TextureObject* texture_;
    int64_t cellsLeft_;
    int64_t free_ = 0;
    QuadVertex* at_ = nullptr;
};

// The range [first, last) of cells along one axis that the view shows.
void VisibleRange(int viewLow, int viewHigh, float position, int32_t tile, int32_t cells, int32_t& first,
                  int32_t& last) {
    const auto origin = static_cast<int64_t>(std::trunc(position));
    first = static_cast<int32_t>(std::max<int64_t>((viewLow - origin) / tile, 0));
    last = static_cast<int32_t>(std::min<int64_t>((viewHigh - origin + tile) / tile, cells));
}

void DrawFast(const ViewRect& rect, const TilesetView& view, const CLayerTilemap& map, uint32_t mask, float x,
              float y, float z) {
    const CBackground& t = *view.tileset;
    int32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    VisibleRange(rect.left, rect.right, x, t.tileWidth, map.width, firstColumn, lastColumn);
    VisibleRange(rect.top, rect.bottom, y, t.tileHeight, map.height, firstRow, lastRow);
    if (firstColumn >= lastColumn || firstRow >= lastRow) return;
    const int32_t frame = WrapFrame(t, TruncToInt32(map.frame));
    CellWriter writer(view.texture, int64_t{lastColumn - firstColumn} * (lastRow - firstRow));
    for (int32_t row = firstRow; row < lastRow; ++row) {
        const uint32_t* cells = map.cells + static_cast<size_t>(row) * static_cast<size_t>(map.width);
        const float cellY = y + static_cast<float>(row * t.tileHeight);
        for (int32_t column = firstColumn; column < lastColumn; ++column) {
            const uint32_t cell = cells[column] & mask;
            const uint32_t tile = TileOf(t, cell, frame);
            if (!tile) {
                writer.Skip();
                continue;
            }
            QuadVertex* out = writer.Next();
            if (!out) return;
            WriteCell(out, view, tile, cell, x + static_cast<float>(column * t.tileWidth), cellY, z);
        }
    }
}

void DrawSlow(const TilesetView& view, const CLayerTilemap& map, uint32_t mask, float x, float y, float z) {
    const CBackground& t = *view.tileset;
    const float saved = GR_D3D_GetDepth();
    GR_D3D_SetDepth(z);
    const int32_t frame = WrapFrame(t, TruncToInt32(map.frame));
    for (int32_t row = 0; row < map.height; ++row)
        for (int32_t column = 0; column < map.width; ++column) {
            const uint32_t cell = map.cells[static_cast<size_t>(column) + static_cast<size_t>(row) * map.width] & mask;
            if (const uint32_t tile = TileOf(t, cell, frame))
                DrawCellSlow(view, tile, cell, x + static_cast<float>(column * t.tileWidth),
                             y + static_cast<float>(row * t.tileHeight));
        }
    GR_D3D_SetDepth(saved);
}

} // namespace

void Layer_DrawTilemap(const ViewRect& rect, const CLayer* layer, const CLayerTilemap& map, float x, float y,
                       float depth) {
    TilesetView view;
    if (!map.cells || !MakeView(map.tileset, view)) return;
    if (layer) {
        x = map.x + layer->x;
        y = map.y + layer->y;
        depth = GR_D3D_GetDepth();
    }
    const uint32_t mask = map.mask & Layer_State().globalMask;
    if (view.slow)
        DrawSlow(view, map, mask, x, y, depth);
    else
        DrawFast(rect, view, map, mask, x, y, depth);
}

void Tile_Draw(const ViewRect&, int32_t tileset, uint32_t cell, int32_t frame, float x, float y, float depth) {
    TilesetView view;
    if (!MakeView(tileset, view)) return;
    cell &= Layer_State().globalMask;
    const uint32_t tile = TileOf(*view.tileset, cell, WrapFrame(*view.tileset, frame));
    if (!tile) return;
    if (view.slow) {
        const float saved = GR_D3D_GetDepth();
        GR_D3D_SetDepth(depth);
        DrawCellSlow(view, tile, cell, x, y);
        GR_D3D_SetDepth(saved);
        return;
    }
    if (auto* out = static_cast<QuadVertex*>(GR_Batch_AllocVerts(kTriangleList, view.texture, kTexturedFormat, kVertsPerCell)))
        WriteCell(out, view, tile, cell, x, y, depth);
}
