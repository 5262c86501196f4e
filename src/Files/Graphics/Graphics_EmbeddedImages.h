// The embedded-image table of the "EMBI" chunk: named texture-page entries that the runner itself
// looks up (the particle shapes, for one).
#pragma once

#include "Files/Runner/Runner_Form.h"

struct TexturePageEntry;

struct EmbeddedImage {
    const char* name = nullptr;
    const TexturePageEntry* entry = nullptr;
};

// Version 1: a count, then per image the offsets of its name and of its entry (0 for none). Another
// version is refused (false) and the table stays empty; offsets outside the file refuse the file.
bool EMBI_Load(const GameChunk& chunk);
// With partial, the first image whose name contains the text; otherwise the first whose name is it.
const EmbeddedImage* EMBI_Find(const char* name, bool partial);
void EMBI_Clear();
