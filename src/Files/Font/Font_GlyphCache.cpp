// The glyph cache of a run-time font: a texture cut into cells, reused in the order they were
// filled; a glyph is rendered into a cell the first time it is drawn after it lost its cell.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_FreeType.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/TexturesM.h"

namespace {
constexpr uint32_t kClearTexel = 0x00FFFFFFu; // white at alpha 0

// The coverage of column x of a bitmap row, by pixel mode; -1 for a mode that writes nothing.
int Coverage(const FT_Bitmap& bitmap, const uint8_t* row, unsigned x) {
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        return (row[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0;
    case FT_PIXEL_MODE_GRAY2:
        return 63 * (row[x >> 2] >> (6 - 2 * (x & 3)) & 3);
    case FT_PIXEL_MODE_GRAY4:
        return 7 * (row[x >> 1] >> (4 - 4 * (x & 1)) & 15);
    case FT_PIXEL_MODE_GRAY:
    case FT_PIXEL_MODE_LCD:
    case FT_PIXEL_MODE_LCD_V:
        return row[x];
    default:
        return -1;
    }
}
} // namespace

int GlyphCache::Init(int width, int height, FT_FaceRec_* face) {
    Clear();
    const size_t count = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    FontVector<uint32_t> blank(count, kClearTexel);
    texture_ = count ? GR_Texture_CreateFromPixels(width, height, blank.data(), count * 4) : -1;
    object_ = GR_Texture_Get(texture_);
    face_ = face;
    textureWidth_ = width;
    textureHeight_ = height;
    cellWidth_ = Font_Ceil26Dot6(face->size->metrics.max_advance);
    cellHeight_ = Font_Ceil26Dot6(face->size->metrics.height);
    const int columns = cellWidth_ > 0 ? (width - 4) / (cellWidth_ + kSpacing) : 0;
    const int rows = cellHeight_ > 0 ? (height - 4) / (cellHeight_ + kSpacing) : 0;
    if (!object_) return texture_; // the texture layer has said why
    if (columns <= 0 || rows <= 0) {
        // Without cells the font draws nothing, but its text still advances.
        ErrorConsole->Output("Glyph cache :: a %d x %d glyph cell does not fit a %d x %d font texture\n",
                             cellWidth_, cellHeight_, width, height);
        return texture_;
    }
    cells_.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    int x = kSpacing, y = kSpacing;
    GlyphCacheCell* previous = nullptr;
    cellsPerRow_ = 0;
    for (GlyphCacheCell& cell : cells_) {
        if (y == kSpacing) ++cellsPerRow_;
        cell.x = x;
        cell.y = y;
        cell.previous = previous;
        if (previous) previous->next = &cell;
        previous = &cell;
        x += cellWidth_ + kSpacing;
        if (x > width - cellWidth_) {
            x = kSpacing;
            y += cellHeight_ + kSpacing;
        }
    }
    head_ = &cells_.front();
    tail_ = &cells_.back();
    return texture_;
}

void GlyphCache::Clear() {
    cells_.clear();
    cellsPerRow_ = 0;
    head_ = tail_ = nullptr;
    object_ = nullptr;
    texture_ = -1;
    face_ = nullptr;
}

void GlyphCache::MoveToHead(GlyphCacheCell* cell) {
    if (cell == head_) return;
    cell->previous->next = cell->next;
    if (cell->next) cell->next->previous = cell->previous;
    else tail_ = cell->previous;
    cell->previous = nullptr;
    cell->next = head_;
    head_->previous = cell;
    head_ = cell;
}

GlyphCacheCell* GlyphCache::Fetch(FontGlyph& glyph, int64_t frame, bool antialias) {
    if (!tail_) return nullptr;
    GlyphCacheCell* cell = tail_;
    MoveToHead(cell);
    if (cell->glyph) {
        // Quads queued this frame still read the cell's old texels.
        if (cell->frame == frame) GraphicsFlush();
        cell->glyph->x = cell->glyph->y = -1;
    }
    cell->glyph = &glyph;
    glyph.x = static_cast<int16_t>(cell->x);
    glyph.y = static_cast<int16_t>(cell->y);
    cell->clearRows = Render(*cell, glyph, antialias);
    GR_TextureObject_UpdateRegion(object_, cell->x, cell->y, cellWidth_, cellHeight_);
    return cell;
}

int GlyphCache::ClearRows(const FontGlyph& glyph) const {
    // Cells lie row by row, cellsPerRow_ to a row, each kSpacing after the one before.
    if (glyph.x < kSpacing || glyph.y < kSpacing || cellsPerRow_ == 0) return 0;
    const size_t column = static_cast<size_t>((glyph.x - kSpacing) / (cellWidth_ + kSpacing));
    const size_t row = static_cast<size_t>((glyph.y - kSpacing) / (cellHeight_ + kSpacing));
    const size_t at = row * static_cast<size_t>(cellsPerRow_) + column;
    return column < static_cast<size_t>(cellsPerRow_) && at < cells_.size() && cells_[at].glyph == &glyph
               ? cells_[at].clearRows
               : 0;
}

int GlyphCache::Render(const GlyphCacheCell& cell, const FontGlyph& glyph, bool antialias) {
    // Cells lie inside the texture; the clip keeps even a cell at the edge there.
    const int right = std::min(cell.x + cellWidth_, object_->width);
    const int bottom = std::min(cell.y + cellHeight_, object_->height);
    const size_t pitch = static_cast<size_t>(object_->width); // texels: the cache is 32-bit
    uint32_t* texels = object_->pixels;
    for (int y = cell.y; y < bottom; ++y)
        std::fill(texels + y * pitch + cell.x, texels + y * pitch + right, kClearTexel);
    FT_Face face = face_;
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, glyph.character), FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face->glyph, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return 0;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int top = cell.y + Font_Ceil26Dot6(face->size->metrics.ascender - face->glyph->metrics.horiBearingY);
    // A bitmap wider than the cell, or starting above it, is clipped to the cell.
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < cell.y) continue;
        if (y >= bottom) break;
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width && cell.x + static_cast<int>(column) < right; ++column) {
            const int alpha = Coverage(bitmap, source, column);
            if (alpha >= 0) texels[y * pitch + cell.x + column] = static_cast<uint32_t>(alpha) << 24 | kClearTexel;
        }
    }
    // The rows above the bitmap's first were only cleared.
    return std::clamp(top - cell.y, 0, bottom - cell.y);
}
