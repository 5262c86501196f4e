// Sprite fonts and the built-in font.
#include <algorithm>

#include "Files/Base/Utf8.h"
#include "Files/Font/Font_Class.h"
#include "Files/Graphics/Graphics_BuiltinImages.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
constexpr int kNoShift = -999; // the appended space's advance when it is the only glyph

// The frame's columns [left, right): its page entry's crop, else its bitmap's box.
void FrameColumns(const CSprite& sprite, int frame, int& left, int& right) {
    if (const TexturePageEntry* entry = sprite.FrameEntry(frame)) {
        left = entry->xOffset;
        right = entry->xOffset + entry->cropWidth;
        return;
    }
    const BitmapBox box = sprite.GetFrameBBox(frame);
    left = box[0];
    right = box[2];
}
} // namespace

// Pairs frame i with the i-th character of the UTF-8 text, so whichever runs out first ends the
// font. The old glyphs are cleared before the lookup, so a missing sprite leaves an empty font.
void CFontCV::CreateFromSprite(int sprite, const char* characters, bool proportional, int separation) {
    Clear();
    const CSprite* source = Sprite_Get(sprite);
    if (!source) return;
    sprite_ = sprite;
    const int frames = std::max(source->frameCount, 0);
    bool hasSpace = false;
    // Null text counts as empty: the font then holds just the space appended below.
    const char* p = characters ? characters : "";
    for (int i = 0; i < frames; ++i) {
        const uint16_t c = Utf8_DecodeChar(p);
        if (c == 0) break;
        int left = 0, right = source->width;
        if (proportional) FrameColumns(*source, i, left, right);
        const int16_t frame = static_cast<int16_t>(i);
        // With columns [3, 11) and a separation of 2, the advance is 2 + 11 - 3 = 10 and the
        // offset -3, which puts the first used column at the pen. Without proportional spacing the
        // advance is the sprite's width plus the separation.
        owned_.push_back({c, 0, 0, frame, static_cast<int16_t>(source->height),
                          static_cast<int16_t>(separation + right - left), static_cast<int16_t>(-left), 0});
        hasSpace = hasSpace || c == ' ';
    }
    if (!hasSpace) {
        // Starts far below zero so that negative advances, from a negative separation, still take
        // part in the maximum.
        int16_t widest = kNoShift;
        for (const FontGlyph& glyph : owned_)
            widest = std::max(widest, glyph.shift);
        const int16_t frame = static_cast<int16_t>(owned_.size());
        owned_.push_back({' ', 0, 0, frame, static_cast<int16_t>(source->height), widest, 0, 0});
    }
    lineHeight_ = source->height;
    // Comes after the last push_back, since glyphs_ holds pointers and a growing owned_ could move
    // its glyphs.
    UseOwnedGlyphs();
    // front() needs a glyph, and the space rule above ensures there is at least one.
    first_ = glyphs_.front()->character;
    last_ = first_ + GlyphCount();
}

MemPtr<CFontCV> Font_CreateBuiltin() {
    MemPtr<CFontCV> font = MakeMem<CFontCV>();
    TextureImageInfo info;
    TextureObject* object = GR_BuiltinImages_CreateTexture(kBuiltinFontImage, info);
    // Without a texture object the font still gets its glyph table, with -1 as its texture.
    const int texture =
        object ? GR_Texture_CreateFromObject(object, kBuiltinFontSheetWidth, kBuiltinFontSheetHeight) : -1;
    font->CreateFromTable(GR_BuiltinImages_FontGlyphs(), kBuiltinFontFirst,
                          kBuiltinFontFirst + kBuiltinFontGlyphCount, texture);
    return font;
}
