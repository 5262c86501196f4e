// The font object: its defaults, the "FONT" record, the built-in table, copies, its own texture and
// the glyph lookup.
#include <algorithm>
#include <climits>
#include <cstring>

#include "Files/Font/Font_Class.h"
#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Frame.h"

namespace {
// Record fields (offsets from the record's start).
constexpr uint64_t kFace = 4, kSize = 8, kBold = 12, kItalic = 16, kRange = 20, kLast = 24, kEntry = 28;
// The glyph list is an array of 4-byte offsets, so the offset of glyph i is read at 44 + 4 * i.
constexpr uint64_t kScaleX = 32, kScaleY = 36, kGlyphCount = 40, kGlyphs = 44;
constexpr uint64_t kKerningPair = 4;
constexpr int kSubstitute = 0x25AF; // the box drawn for characters a font lacks

bool ByCharacter(const FontGlyph* a, const FontGlyph* b) {
    return a->character < b->character;
}

// The glyph record at a FORM offset with its kerning pairs, checked against the file.
FontGlyph* ReadGlyph(const DataRecord& record, uint64_t at) {
    const uint32_t offset = record.U32(at);
    if (offset == 0) record.Fail(record.Start() + at, "font glyph missing");
    const DataRecord glyph = record.At(offset);
    const int16_t pairs = glyph.I16(offsetof(FontGlyph, kerningCount));
    if (pairs < 0) glyph.Fail(offset + offsetof(FontGlyph, kerningCount), "font kerning count out of range");
    return reinterpret_cast<FontGlyph*>(glyph.Bytes(0, sizeof(FontGlyph) + uint64_t(pairs) * kKerningPair));
}
} // namespace

int64_t Font_CurrentFrame() {
    return GR_Frame_State().overlayFrame;
}

CFontCV::~CFontCV() {
    Clear();
    cache_.reset();
}

// Returns the object to its defaults, and each way of filling the font starts with it. glyphs_ may
// point into owned_, so the two are emptied together.
void CFontCV::Clear() {
    name_.reset();
    xScale_ = yScale_ = 1;
    size_ = 12;
    bold_ = italic_ = false;
    charset_ = 0;
    antialias_ = 0;
    first_ = 32;
    last_ = 128;
    edgePad_ = 0;
    sprite_ = -1;
    FreeFace();
    glyphs_.clear();
    owned_.clear();
    cells_.clear();
    trims_.clear();
    trimsRead_ = false;
    FreeTexture();
    alphaImage_.clear();
    lineHeight_ = 0;
    textureWidth_ = textureHeight_ = 0;
    // Only the font's own entry was registered by the font; an entry from the data file is just
    // let go.
    if (entry_ == &ownEntry_) TexturePageEntry_Unregister(&ownEntry_);
    entry_ = nullptr;
}

// GlyphIndex searches by halves and needs this order. The sort is stable, so among records with
// the same character the earliest stays first and is the one found.
void CFontCV::SortGlyphs() {
    if (!std::is_sorted(glyphs_.begin(), glyphs_.end(), ByCharacter))
        std::stable_sort(glyphs_.begin(), glyphs_.end(), ByCharacter);
}

// glyphs_ holds addresses of elements of owned_, so this must run again after owned_ is refilled
// or grows.
void CFontCV::UseOwnedGlyphs() {
    glyphs_.clear();
    glyphs_.reserve(owned_.size());
    for (FontGlyph& glyph : owned_)
        glyphs_.push_back(&glyph);
    SortGlyphs();
}

bool CFontCV::LoadFromChunk(const DataRecord& record) {
    // Everything is checked before anything is kept.
    TexturePageEntry* entry = nullptr;
    // Offset 0 means the font has no page entry; its texture size then stays 0 by 0.
    if (const uint32_t offset = record.U32(kEntry))
        entry = reinterpret_cast<TexturePageEntry*>(record.At(offset).Bytes(0, sizeof(TexturePageEntry)));
    const int32_t count = record.I32(kGlyphCount);
    if (count < 0) record.Fail(record.Start() + kGlyphCount, "font glyph count out of range");
    // Asks for the whole offset list before the count is used to reserve memory or read glyphs.
    record.Bytes(kGlyphs, uint64_t(count) * 4);
    FontVector<FontGlyph*> glyphs;
    glyphs.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        glyphs.push_back(ReadGlyph(record, kGlyphs + uint64_t(i) * 4));
    const char* face = record.Text(kFace);

    Clear();
    entry_ = entry;
    size_ = record.I32(kSize);
    bold_ = record.U32(kBold) != 0;
    italic_ = record.U32(kItalic) != 0;
    // One word packs three fields: the low 16 bits are the first character, the next 8 the
    // charset, the top 8 the antialias level plus one. 0x04010020 gives 32, 1 and 3. A zero
    // charset or antialias byte keeps the default from Clear.
    const uint32_t range = record.U32(kRange);
    first_ = static_cast<int>(range & 0xFFFF);
    if (const uint32_t charset = (range >> 16) & 0xFF) charset_ = static_cast<int>(charset);
    if (const uint32_t antialias = range >> 24) antialias_ = static_cast<int>(antialias) - 1;
    last_ = record.I32(kLast);
    textureWidth_ = entry ? entry->width : 0;
    textureHeight_ = entry ? entry->height : 0;
    xScale_ = record.F32(kScaleX);
    yScale_ = record.F32(kScaleY);
    name_ = Text_Copy(face);
    glyphs_ = std::move(glyphs);
    SortGlyphs();
    // The line height is that of the tallest glyph, and 0 for a font without glyphs.
    for (const FontGlyph* glyph : glyphs_)
        lineHeight_ = std::max<int>(lineHeight_, glyph->h);
    return true;
}

void CFontCV::CreateFromTable(const uint8_t* table, int first, int last, int texture) {
    Clear();
    name_ = Text_Copy("debug");
    size_ = 10;
    antialias_ = 3;
    edgePad_ = 0.5f;
    first_ = first;
    last_ = last;
    for (int c = first; c < last; ++c) {
        // Four bytes per character: x, y, width and height, with the width also used as the
        // advance. With first 32, character 65 is read at 4 * 33 = 132. `last` itself is excluded,
        // so the table needs 4 * (last - first) bytes.
        const uint8_t* cell = table + 4 * static_cast<size_t>(c - first);
        owned_.push_back({static_cast<uint16_t>(c), cell[0], cell[1], cell[2], cell[3], cell[2], 0, 0});
        lineHeight_ = std::max<int>(lineHeight_, cell[3]);
    }
    UseOwnedGlyphs();
    // The font takes the texture over: FreeTexture, and so Clear, will free it.
    texture_ = texture;
    const TextureRecord* record = GR_Texture_Record(texture);
    const uint16_t width = record ? static_cast<uint16_t>(record->width) : 0;
    const uint16_t height = record ? static_cast<uint16_t>(record->height) : 0;
    ownEntry_ = {0, 0, width, height, 0, 0, width, height, width, height, static_cast<int16_t>(texture)};
    TexturePageEntry_Register(&ownEntry_);
    entry_ = &ownEntry_;
    textureWidth_ = width;
    textureHeight_ = height;
}

void CFontCV::Assign(const CFontCV& other) {
    // A face and its cache are not shared: the copy opens the font file again by name.
    // CreateFromFile takes the current antialias setting, so the source's level is put back
    // afterwards.
    if (other.face_) {
        CreateFromFile(other.name_.get(), other.size_, other.bold_, other.italic_, other.first_, other.last_);
        antialias_ = other.antialias_;
        return;
    }
    Clear();
    name_ = Text_Copy(other.name_.get());
    size_ = other.size_;
    bold_ = other.bold_;
    italic_ = other.italic_;
    charset_ = other.charset_;
    antialias_ = other.antialias_;
    first_ = other.first_;
    last_ = other.last_;
    sprite_ = other.sprite_;
    textureWidth_ = other.textureWidth_;
    textureHeight_ = other.textureHeight_;
    lineHeight_ = other.lineHeight_;
    alphaImage_ = other.alphaImage_;
    xScale_ = other.xScale_;
    yScale_ = other.yScale_;
    edgePad_ = other.edgePad_;
    // An empty owned_ means the glyphs are records of the data file, whose addresses can be
    // shared. Otherwise the records are copied and the pointers rebuilt, since the old ones lead
    // into the other font's storage.
    if (other.owned_.empty()) {
        glyphs_ = other.glyphs_; // records of the data file
        entry_ = other.entry_ == &other.ownEntry_ ? nullptr : other.entry_;
    } else {
        owned_ = other.owned_;
        UseOwnedGlyphs();
    }
    // The copy makes its own texture from the copied alpha image. Sharing the other font's
    // texture_ would have both fonts free it.
    InitTexture();
}

void CFontCV::FreeTexture() {
    if (texture_ >= 0) GR_Texture_Free(texture_);
    texture_ = -1;
}

void CFontCV::InitTexture() {
    if (face_) return; // the glyph cache is the font's texture
    FreeTexture();
    if (sprite_ >= 0 || !name_ || !name_.get()[0] || alphaImage_.empty()) return;
    texture_ = GR_Texture_CreateFromAlpha(textureWidth_, textureHeight_, {alphaImage_.size(), alphaImage_.data()});
}

// Looking a glyph up also readies it for drawing: in a font with a cache, a glyph without a cell
// is rendered here. Even measuring text through GetShift does so and can push other glyphs out.
int CFontCV::GlyphIndex(int character) {
    const auto found = std::lower_bound(glyphs_.begin(), glyphs_.end(), character,
                                        [](const FontGlyph* g, int c) { return g->character < c; });
    // A missing character is looked up once more as the substitute; if that is missing too the
    // result is -1, so the recursion goes one level deep at most.
    if (found == glyphs_.end() || (*found)->character != character)
        return character == kSubstitute ? -1 : GlyphIndex(kSubstitute);
    const size_t index = static_cast<size_t>(found - glyphs_.begin());
    if (!cache_) return static_cast<int>(index);
    FontGlyph* glyph = *found;
    GlyphCacheCell*& cell = cells_[index];
    const int64_t frame = Font_CurrentFrame();
    if (glyph->x == -1 && glyph->y == -1) cell = cache_->Fetch(*glyph, frame, antialias_ != 0);
    // The stamp tells Fetch that the cell was used this frame, so it flushes queued quads before
    // giving the cell to another glyph. The cell is null for the space and when the cache has no
    // cells.
    if (cell && cell->glyph == glyph) cell->frame = frame;
    return static_cast<int>(index);
}

FontGlyph* CFontCV::FindGlyph(int character) {
    const int index = GlyphIndex(character);
    return index < 0 ? nullptr : glyphs_[static_cast<size_t>(index)];
}

int CFontCV::GetShift(int character) {
    const FontGlyph* glyph = FindGlyph(character);
    return glyph ? glyph->shift : 0;
}

int CFontCV::TextWidth(const uint16_t* text) {
    int64_t width = 0; // a long text of wide glyphs passes 32 bits
    if (!text) return 0;
    // A missing character counts with the substitute's advance, or 0 when the font lacks that too.
    for (; *text; ++text)
        width += GetShift(*text);
    return static_cast<int>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
}

// The result is either the address of a page entry or a texture index, and the entry wins when
// both are set.
int64_t CFontCV::GetTexture() const {
    return entry_ ? static_cast<int64_t>(reinterpret_cast<intptr_t>(entry_)) : texture_;
}
