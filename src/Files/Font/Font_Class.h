// The font asset, one class for four kinds of font: texture fonts of the game data (glyphs are
// rectangles on a texture page, read in place), run-time fonts made from a TrueType or OpenType file
// through FreeType (glyphs rendered on demand into a glyph cache of the font's own), sprite fonts
// (each glyph a frame of a sprite) and the built-in font (rectangles on the built-in font sheet).
// Texts drawn and measured here are zero-terminated UTF-16; colours are game colours (0x00BBGGRR),
// alphas reals 0..1, angles degrees.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Font/Font_Trim.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Text.h"
#include "Platform/MemoryManager.h"

struct FT_FaceRec_;
struct TextureObject;
struct TextureRecord;

template <typename T>
using FontVector = std::vector<T, MemAllocator<T>>;

// 16 bytes, followed by its kerning pairs ({u16 other character, i16 amount} each); the same layout
// in the data file and in memory. Kerning is carried and never applied.
struct __attribute__((packed)) FontGlyph {
    uint16_t character;
    int16_t x, y; // on the font's page entry, or in the glyph cache (-1, -1 while not cached)
    int16_t w;    // width in texels; a sprite font's frame index
    int16_t h;
    int16_t shift;  // pen advance
    int16_t offset; // the rectangle's distance from the pen
    int16_t kerningCount;
};
static_assert(sizeof(FontGlyph) == 16);

// A cell of a glyph cache, on the list from the most recently filled (head) to the next to reuse
// (tail).
struct GlyphCacheCell {
    GlyphCacheCell* next = nullptr;     // toward the tail
    GlyphCacheCell* previous = nullptr; // toward the head
    FontGlyph* glyph = nullptr;
    int x = 0, y = 0;
    int64_t frame = -1; // the frame of its last use
    int clearRows = 0;  // the rows at its top that its glyph leaves clear (white at alpha 0)
};

// The texture a run-time font's glyphs are rendered into, cut into equal cells that are reused in
// the order they were filled. The texture belongs to the font.
class GlyphCache {
public:
    static constexpr int kSpacing = 2;

    GlyphCache() = default;
    ~GlyphCache() { Clear(); }
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // A width x height texture (white at alpha 0, with a system-memory copy) and its cells; the
    // texture id, -1 when none could be made.
    int Init(int width, int height, FT_FaceRec_* face);
    // Renders the glyph into the cell reused next and answers it; none when the cache has no cells.
    GlyphCacheCell* Fetch(FontGlyph& glyph, int64_t frame, bool antialias);
    // Frees the cells and forgets the texture.
    void Clear();
    int CellCount() const { return static_cast<int>(cells_.size()); }
    // The rows at the top of a cached glyph's cell that hold no ink; 0 for a glyph without a cell.
    int ClearRows(const FontGlyph& glyph) const;
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }

private:
    void MoveToHead(GlyphCacheCell* cell);
    // Answers the rows at the cell's top left clear.
    int Render(const GlyphCacheCell& cell, const FontGlyph& glyph, bool antialias);

    GlyphCacheCell* head_ = nullptr;
    GlyphCacheCell* tail_ = nullptr;
    TextureObject* object_ = nullptr;
    int texture_ = -1;
    FT_FaceRec_* face_ = nullptr;
    int cellWidth_ = 0, cellHeight_ = 0;
    int cellsPerRow_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    FontVector<GlyphCacheCell> cells_;
};

class CFontCV {
public:
    CFontCV() { Clear(); }
    virtual ~CFontCV();
    CFontCV(const CFontCV&) = delete;
    CFontCV& operator=(const CFontCV&) = delete;

    // The asset table's two operations.
    void Load(const DataRecord& record) { LoadFromChunk(record); }
    // A copy: the same glyphs (records of the data file stay shared), or the same face loaded again.
    void Assign(const CFontCV& other);

    // Each starts from Clear. A damaged record throws DataFileError before anything of it is kept.
    bool LoadFromChunk(const DataRecord& record);
    // Glyph i of the table is {x, y, w, h} at table + 4 i, for characters first to last - 1.
    void CreateFromTable(const uint8_t* table, int first, int last, int texture);
    void CreateFromFile(const char* name, int size, bool bold, bool italic, int first, int last);
    void CreateFromSprite(int sprite, const char* characters, bool proportional, int separation);
    void Clear();
    void InitTexture();
    void FreeTexture();

    // The glyph of a character (a run-time font's glyph fetched into its cache and its cell stamped),
    // else that of U+25AF, else none.
    FontGlyph* FindGlyph(int character);
    int GetShift(int character);
    // The sum of the shifts, unscaled; 0 for null.
    int TextWidth(const uint16_t* text);
    int GetLineHeight() const { return lineHeight_; }
    const char* GetName() const { return name_.get(); }
    int GetSize() const { return size_; }
    bool GetBold() const { return bold_; }
    bool GetItalic() const { return italic_; }
    int GetFirst() const { return first_; }
    int GetLast() const { return last_; }
    int GetCharset() const { return charset_; }
    int GetAntialias() const { return antialias_; }
    int GetSprite() const { return sprite_; }
    float GetXScale() const { return xScale_; }
    float GetYScale() const { return yScale_; }
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }
    const FontGlyph& Glyph(int i) const { return *glyphs_[static_cast<size_t>(i)]; }
    const TexturePageEntry* GetEntry() const { return entry_; }
    int GetTextureId() const { return texture_; }
    // The page entry's address when there is one, else the texture id.
    int64_t GetTexture() const;
    const GlyphCache* Cache() const { return cache_.get(); }
    // A texture font's trim of glyph i of the table, read from its page at its first trimmed line.
    GlyphTrim PageTrim(int i) const {
        return static_cast<size_t>(i) < trims_.size() ? trims_[static_cast<size_t>(i)] : GlyphTrim{};
    }

    void DrawLine(float x, float y, const uint16_t* text, uint32_t colour, float alpha);
    void DrawLineTransformed(float x, float y, const uint16_t* text, float xScale, float yScale, float angle,
                             uint32_t colour, float alpha);
    void DrawLineColour(float x, float y, const uint16_t* text, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                        float alpha);
    void DrawLineTransformedColour(float x, float y, const uint16_t* text, float xScale, float yScale,
                                   float angle, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);

private:
    bool LoadFreeType();
    bool OpenFace();
    void BuildFreeTypeGlyphs();
    // Points the glyph table at the owned records, sorted by character.
    void UseOwnedGlyphs();
    void SortGlyphs();
    void FreeFace();
    // The place in the glyph table of a character's glyph (as FindGlyph finds it), -1 for none.
    int GlyphIndex(int character);
    // Walks the line's glyphs with the pen moving along the angle (radians; 0 lays it out straight):
    // draw(glyph, x, y, advance, index) gets the point the glyph's rectangle hangs from, the unscaled
    // advance before it and the glyph's place in the table.
    template <typename DrawGlyph>
    void LayOut(float x, float y, const uint16_t* text, float xScale, float angle, DrawGlyph&& draw);
    void DrawQuads(float x, float y, const uint16_t* text, float xScale, float yScale, float angle, uint32_t colour,
                   float alpha);
    void DrawGradient(float x, float y, const uint16_t* text, float xScale, float yScale, float angle,
                      bool transformed, const uint32_t colours[4], float alpha);
    // A glyph that has a rectangle to draw (a run-time glyph without a cell has none).
    bool HasImage(const FontGlyph& glyph) const;
    // Whether a straight line drawn now from the page may leave out the clear rows of its glyphs: a
    // run-time font or a texture font whose page has been read for them, where clear texels leave
    // no mark.
    bool Trims(const TextureRecord& page);
    GlyphTrim TrimOf(const FontGlyph& glyph, int index) const;
    // Reads the page's texels about the glyphs once, for the trims of a texture font's glyphs.
    void ReadPageTrims(const TextureRecord& page);

    MemText name_;
    int size_ = 12;
    bool bold_ = false, italic_ = false;
    int charset_ = 0;
    int antialias_ = 0;
    int first_ = 32, last_ = 128;
    int sprite_ = -1;
    int textureWidth_ = 0, textureHeight_ = 0;
    int lineHeight_ = 0;
    FontVector<uint8_t> alphaImage_; // an optional coverage image of the font's own texture
    int texture_ = -1;
    TexturePageEntry* entry_ = nullptr; // a texture font's, in the data file
    TexturePageEntry ownEntry_{};   // the built-in font's entry, registered while it is used
    FontVector<FontGlyph*> glyphs_; // sorted by character
    FontVector<FontGlyph> owned_;   // the records of every font but a texture font
    float xScale_ = 1, yScale_ = 1;
    float edgePad_ = 0;
    FontVector<uint8_t> file_; // a run-time font's whole file, kept while its face lives
    FT_FaceRec_* face_ = nullptr;
    MemPtr<GlyphCache> cache_;
    FontVector<GlyphCacheCell*> cells_; // one per glyph, run-time fonts only
    FontVector<GlyphTrim> trims_;       // one per glyph once read, texture fonts only
    bool trimsRead_ = false;
};

// A built-in font over the built-in font sheet (the text state makes it once; without a device it
// has no texture and draws nothing).
MemPtr<CFontCV> Font_CreateBuiltin();
// The frame counter that stamps glyph-cache cells.
int64_t Font_CurrentFrame();
