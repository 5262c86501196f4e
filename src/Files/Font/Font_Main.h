// The font table ("FONT"): stable indices, generated names "__newfont%d", a capacity that grows by
// 5 slots when an add finds the table full, and the 256-entry table of character codes held in the
// chunk's last 512 bytes.
#pragma once

#include <cstdint>
#include <memory>

#include "Files/Font/Font_Class.h"
#include "Files/Runner/Runner_Form.h"

inline constexpr int kFontCharacterTableSize = 256;

int Font_Count();
int Font_Capacity();
bool Font_Exists(int index);
CFontCV* Font_Get(int index);
const char* Font_GetName(int index);
int Font_Find(const char* name);
// Appends a font made by one of the font adds under its generated name; returns its index.
int Font_Append(MemPtr<CFontCV> font);
bool Font_Delete(int index);
int Font_Duplicate(int index);
bool Font_Assign(int destination, int source);
// Entry i of the character table; -1 outside 0..255.
int Font_CharacterCode(int i);

void Font_Load(const GameChunk& chunk);
// Starts FreeType when it is not running, then deletes every font and its name.
void Font_Reset();

// A run-time font from a font file (the save folder first, then the program folder) under a
// generated name; the new index, also when the file did not load (the font then has no glyphs).
int Font_Add(const char* name, int size, bool bold, bool italic, int first, int last);
// A sprite font whose characters are the character table's entries from `first` on, one per frame;
// the Ext forms take the characters as UTF-8 text. Replacing keeps the index and its name and
// deletes the old font; false when the index holds no font.
int Font_AddSprite(int sprite, int first, bool proportional, int separation);
int Font_AddSpriteExt(int sprite, const char* characters, bool proportional, int separation);
bool Font_ReplaceSprite(int index, int sprite, int first, bool proportional, int separation);
bool Font_ReplaceSpriteExt(int index, int sprite, const char* characters, bool proportional, int separation);
// Every font's own texture, made at device creation and freed at shutdown.
void Font_InitTextures();
void Font_FreeTextures();

// The size of the dynamic font texture pages (the glyph caches of fonts made at run time); 1024 at
// start.
void F_FontSetDynamicTextureSize(int32_t size);
int32_t F_FontGetDynamicTextureSize();
