/*
 * Keeps the program's fonts in one table, addressed by index, together with the character codes
 * that sprite fonts draw on. Fonts get in by loading the chunk, which fills both, or by the add
 * functions, which build a complete font first and then append it. Replacing also builds the new
 * font before it touches the slot. Sprite fonts given by a first entry turn the codes into UTF-8
 * text and then take the same path as those given text. The remaining functions mostly pass
 * straight through to the table.
 */
#include "Files/Font/Font_Main.h"

#include <cstring>

#include "Files/Base/Utf8.h"
#include "Files/Font/Font_FreeType.h"
#include "Files/Runner/Runner_AssetTable.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
constexpr int kCapacityStep = 5;

struct FontTable {
    AssetTable<CFontCV> fonts{"__newfont%d", kCapacityStep};
    uint16_t characters[kFontCharacterTableSize] = {};
};

FontTable& Fonts() {
    static FontTable table;
    return table;
}

// The UTF-8 text of the character table's entries from `first` on, one per frame of the sprite,
// ending with the table.
FontVector<char> SpriteCharacters(int sprite, int first) {
    const CSprite* source = Sprite_Get(sprite);
    // A missing sprite counts as having no frames, which gives an empty text.
    const int frames = source ? source->frameCount : 0;
    FontVector<char> text;
    for (int i = 0; i < frames; ++i) {
        const int code = Font_CharacterCode(first + i);
        // With first 250 and 10 frames, entries 250 to 255 are used and the last four frames get
        // no character. A negative `first` stops at once.
        if (code < 0) break;
        // Table entries are 16-bit, and a code up to 0xFFFF takes at most three bytes in UTF-8.
        char bytes[3];
        char* end = bytes;
        Utf8_EncodeChar(end, static_cast<uint32_t>(code));
        text.insert(text.end(), bytes, end);
    }
    // The callers pass data() on as a C string, so even an empty text needs its terminator.
    text.push_back('\0');
    return text;
}

MemPtr<CFontCV> SpriteFont(int sprite, const char* characters, bool proportional, int separation) {
    MemPtr<CFontCV> font = MakeMem<CFontCV>();
    font->CreateFromSprite(sprite, characters, proportional, separation);
    return font;
}

bool Replace(int index, MemPtr<CFontCV> font) {
    AssetTable<CFontCV>& fonts = Fonts().fonts;
    // The new font is already built by now; when the index holds none, it is dropped and the table
    // stays unchanged.
    if (!fonts.Exists(index)) return false;
    fonts.Set(index, std::move(font), fonts.GetName(index));
    return true;
}
} // namespace

int Font_Count() {
    return Fonts().fonts.Count();
}
int Font_Capacity() {
    return Fonts().fonts.Capacity();
}
bool Font_Exists(int index) {
    return Fonts().fonts.Exists(index);
}
CFontCV* Font_Get(int index) {
    return Fonts().fonts.Get(index);
}
const char* Font_GetName(int index) {
    return Fonts().fonts.GetName(index);
}
int Font_Find(const char* name) {
    return Fonts().fonts.Find(name);
}

int Font_Append(MemPtr<CFontCV> font) {
    return Fonts().fonts.Append(std::move(font));
}
bool Font_Delete(int index) {
    return Fonts().fonts.Delete(index);
}
int Font_Duplicate(int index) {
    return Fonts().fonts.Duplicate(index);
}
bool Font_Assign(int destination, int source) {
    return Fonts().fonts.Assign(destination, source);
}

int Font_CharacterCode(int i) {
    // Codes run from 0 to 65535, so -1 cannot be mistaken for one.
    return i >= 0 && i < kFontCharacterTableSize ? Fonts().characters[i] : -1;
}

void Font_Load(const GameChunk& chunk) {
    FontTable& table = Fonts();
    const uint64_t tableSize = sizeof table.characters;
    // Checked first because the copy below starts at the length minus 512, which must not fall
    // below zero: a chunk of 2000 bytes has its codes at 1488.
    if (chunk.Length() < tableSize)
        chunk.Fail(chunk.Start(), "the chunk is shorter than its character table");
    std::memcpy(table.characters, chunk.Bytes(chunk.Length() - tableSize, tableSize), tableSize);
    table.fonts.Load(chunk);
}

void Font_Reset() {
    Font_InitFreeType();
    // Only the fonts go; the character codes stay until the next Font_Load.
    Fonts().fonts.Clear();
}

int Font_Add(const char* name, int size, bool bold, bool italic, int first, int last) {
    MemPtr<CFontCV> font = MakeMem<CFontCV>();
    font->CreateFromFile(name, size, bold, italic, first, last);
    return Font_Append(std::move(font));
}

int Font_AddSprite(int sprite, int first, bool proportional, int separation) {
    // The temporary text lives until the end of the full expression, so the pointer from data()
    // holds for the whole call.
    return Font_AddSpriteExt(sprite, SpriteCharacters(sprite, first).data(), proportional, separation);
}

int Font_AddSpriteExt(int sprite, const char* characters, bool proportional, int separation) {
    return Font_Append(SpriteFont(sprite, characters, proportional, separation));
}

bool Font_ReplaceSprite(int index, int sprite, int first, bool proportional, int separation) {
    return Font_ReplaceSpriteExt(index, sprite, SpriteCharacters(sprite, first).data(), proportional, separation);
}

bool Font_ReplaceSpriteExt(int index, int sprite, const char* characters, bool proportional, int separation) {
    return Replace(index, SpriteFont(sprite, characters, proportional, separation));
}

void Font_InitTextures() {
    const AssetTable<CFontCV>& fonts = Fonts().fonts;
    for (int i = 0; i < fonts.Count(); ++i)
        if (CFontCV* font = fonts.Get(i)) font->InitTexture();
}

// The fonts stay in the table with their texture index at -1; one that keeps an alpha image can
// get its texture back from Font_InitTextures.
void Font_FreeTextures() {
    const AssetTable<CFontCV>& fonts = Fonts().fonts;
    for (int i = 0; i < fonts.Count(); ++i)
        if (CFontCV* font = fonts.Get(i)) font->FreeTexture();
}
