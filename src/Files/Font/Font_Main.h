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
void Font_Reset();

// The size of the dynamic font texture pages (the glyph caches of fonts made at run time); 1024 at
// start.
void F_FontSetDynamicTextureSize(int32_t size);
int32_t F_FontGetDynamicTextureSize();
