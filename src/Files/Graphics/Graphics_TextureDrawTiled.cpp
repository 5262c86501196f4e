// Tiling: an image over an area (one fan per tile), an entry over the current view (batched in
// chunks). Both stop at kMaxTiles tiles, so that no scale or frame size can ask for more.
#include <algorithm>
#include <cmath>

#include "Files/Code/Code_Numeric.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Support.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics/Graphics_TextureQuad.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Graphics_Transform.h"

namespace {

// A fan is requested with 4 vertices per quad, a list with 6 (two triangles).
constexpr int kTriangleList = 4, kTriangleFan = 6, kTexturedFormat = 24;

// Tile positions along one axis.
struct TileRun {
    // Kept as double, and each tile is placed as first + index * size, so rounding errors don't
    // build up along a long run.
    double first;
    int64_t count;
};

// An image's run: from round(x) mod the tile size (minus a tile when positive), moved on by whole
// tiles until it reaches the area, up to the area's end; without tiling the one position round(x).
TileRun ImageRun(float x, int64_t tile, bool tiled, double areaStart, double areaLength) {
    // With the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4.
    const int64_t at = TruncToInt64(std::nearbyint(x));
    if (!tiled) return {static_cast<double>(at), 1};
    const double size = static_cast<double>(tile);
    // The remainder keeps the sign of the position, so with a tile of 32, 70 gives 6 and then -26,
    // while -70 gives -6. The start thus lies above minus one tile and at most at 0. The tile size
    // must be positive, which GR_Texture_DrawTiled checks first.
    double i = static_cast<double>(at % tile);
    if (i > 0) i -= size;
    // For an area from 100 and a start of -26, three tiles are skipped and the run starts at 70,
    // whose tile reaches over 100. With an area length of 50 the count is then ceil(80 / 32) = 3.
    if (areaStart > i + size) i += std::ceil((areaStart - i - size) / size) * size; // on to the area
    const double count = std::ceil((areaStart + areaLength - i) / size);
    // The limit is applied while the count is still a double, since converting an oversized value
    // to int64_t is undefined. An empty area gives no tiles.
    return {i, count > 0 ? static_cast<int64_t>(std::min(count, static_cast<double>(kMaxTiles))) : 0};
}

// An entry's run over the view: the first tile left of the view start, enough to pass its end.
TileRun ViewRun(float x, double step, bool tiled, int viewStart, int viewEnd) {
    if (!tiled) return {x, 1};
    // The remainder lies between minus one step and one step, so the first tile starts less than
    // two steps before the view. For x = 70, a step of 32 and a view from 0, it starts at -26.
    const double first = viewStart + std::fmod(x - viewStart, step) - step;
    // The extra 2 makes up for that early start. A view of 320 with a step of 32 gives trunc(10.97
    // + 2) = 12 tiles, enough even from just above -64.
    const double count = std::trunc((static_cast<double>(viewEnd - viewStart) + step - 1) / step + 2);
    return {first, count > 0 ? static_cast<int64_t>(std::min(count, static_cast<double>(kMaxTiles))) : 0};
}

} // namespace

bool GR_Texture_DrawTiled(int id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                          bool tileX, bool tileY, float areaLeft, float areaTop, float areaWidth,
                          float areaHeight, uint32_t colour, float alpha) {
    const TextureRecord* r = Quad_Record(id);
    if (!r) return false;
    // Spacing is cut to whole pixels, while the quad keeps its exact scaled size: a width of 33 at
    // scale 1.5 is spaced 49 apart and drawn 49.5 wide.
    const int64_t tileWidth = TruncToInt64(r->width * static_cast<double>(xScale));
    const int64_t tileHeight = TruncToInt64(r->height * static_cast<double>(yScale));
    // Refuses zero and negative scales too; ImageRun divides by these sizes.
    if (tileWidth <= 0 || tileHeight <= 0) return false;
    const float left = -xOrigin * xScale, right = r->width * xScale - xOrigin * xScale;
    const float top = -yOrigin * yScale, bottom = r->height * yScale - yOrigin * yScale;
    const TileRun columns = ImageRun(x, tileWidth, tileX, areaLeft, areaWidth);
    const TileRun rows = ImageRun(y, tileHeight, tileY, areaTop, areaHeight);
    const QuadTexture uv{0, 0, r->width * r->texelWidth, r->height * r->texelHeight};
    const uint32_t c = Colour_ToARGB(colour, Quad_AlphaRounded(alpha));
    const uint32_t colours[4] = {c, c, c, c};
    static constexpr int kFanOrder[4] = {0, 1, 2, 3};
    // Counts over both loops, because each axis alone may reach kMaxTiles and their product would
    // go far past it.
    int64_t tiles = 0;
    for (int64_t i = 0; i < columns.count; ++i)
        for (int64_t j = 0; j < rows.count && tiles < kMaxTiles; ++j, ++tiles) {
            const float tx =
                static_cast<float>(columns.first + static_cast<double>(i) * static_cast<double>(tileWidth));
            const float ty =
                static_cast<float>(rows.first + static_cast<double>(j) * static_cast<double>(tileHeight));
            auto* v =
                static_cast<QuadVertex*>(GR_Batch_AllocVerts(kTriangleFan, r->object, kTexturedFormat, 4));
            // Tiles requested before the failure stay in the batch, so false doesn't mean that
            // nothing was drawn.
            if (!v) return false;
            // The rectangle already contains the scaled origin, so the image's origin point lands
            // on the tile position.
            const QuadCorners corners = Quad_Place(tx, ty, left, top, right, bottom, 0, 1);
            const float u[4] = {uv.left, uv.right, uv.right, uv.left},
                        vv[4] = {uv.top, uv.top, uv.bottom, uv.bottom};
            for (const int k : kFanOrder)
                v[k] = {corners.x[k], corners.y[k], Quad_Depth(), colours[k], u[k], vv[k]};
        }
    return true;
}

bool GR_Texture_DrawTiledTPE(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y,
                             float xScale, float yScale, bool tileX, bool tileY, uint32_t colour,
                             float alpha) {
    // Written as a negated comparison so that NaN is refused too. The lower bound keeps the tile
    // steps above zero for any nonempty frame.
    if (!(xScale >= 0.0001f) || !(yScale >= 0.0001f)) return false;
    const TextureRecord* page = Quad_EntryRecord(entry);
    if (!page) return false;
    const CameraHooks& cameras = GR_Camera_Hooks();
    // A missing camera hook counts as a plain view. Outside a plain view the entry is drawn once,
    // without tiling.
    const bool plainView = !GR_Settings().layerMode || !cameras.activeIsPlain2D || cameras.activeIsPlain2D();
    if ((!tileX && !tileY) || !plainView)
        return GR_Texture_DrawExtTPE(entry, xOrigin, yOrigin, x, y, xScale, yScale, 0, colour, alpha);
    // A zero frame would make the step 0, and ViewRun divides by it.
    if (entry->frameWidth == 0 || entry->frameHeight == 0) return true; // no tiling is defined
    // Steps follow the full frame while each quad is only as large as the crop, so trimmed margins
    // stay as gaps: a frame 32 wide with a crop of 20 leaves 12 pixels between copies at scale 1.
    const double stepX = entry->frameWidth * static_cast<double>(xScale);
    const double stepY = entry->frameHeight * static_cast<double>(yScale);
    const TransformState& view = GR_Transform_State();
    const TileRun columns = ViewRun(x, stepX, tileX, view.viewLeft, view.viewRight);
    const TileRun rows = ViewRun(y, stepY, tileY, view.viewTop, view.viewBottom);
    // Each count is at most 2^20, so the product fits easily in 64 bits before it is limited.
    const int64_t total = std::min(columns.count * rows.count, kMaxTiles);
    const QuadTexture uv = Quad_EntrySource(*entry, *page);
    const uint32_t c = Colour_ToARGBWithAlpha(colour, alpha);
    const uint32_t colours[4] = {c, c, c, c};
    const float width = entry->cropWidth * xScale, height = entry->cropHeight * yScale;
    const double offsetX = entry->xOffset * static_cast<double>(xScale),
                 offsetY = entry->yOffset * static_cast<double>(yScale);
    // Chunks of whole quads, each at most the batcher's largest request.
    const int64_t perChunk = GR_Batch_MaxVerts() / 6;
    for (int64_t done = 0; done < total;) {
        const int64_t quads = std::min(perChunk, total - done);
        auto* v = static_cast<QuadVertex*>(
            GR_Batch_AllocVerts(kTriangleList, page->object, kTexturedFormat, static_cast<int>(quads * 6)));
        if (!v) return false;
        for (int64_t q = 0; q < quads; ++q, ++done) {
            // Tiles run row by row across chunk borders: with 12 columns, tile 25 is row 2, column
            // 1. The column count can't be zero here, since the total would then be zero as well.
            const int64_t row = done / columns.count, column = done % columns.count;
            const float tx =
                static_cast<float>(columns.first + offsetX + static_cast<double>(column) * stepX);
            const float ty = static_cast<float>(rows.first + offsetY + static_cast<double>(row) * stepY);
            // Each quad fills its own six vertices of the chunk, so the q-th one starts at q * 6.
            Quad_Write(v + q * 6, Quad_Place(tx, ty, 0, 0, width, height, 0, 1), uv, colours, kQuadTiledOrder,
                       kQuadTiledCornerIds);
        }
    }
    return true;
}
