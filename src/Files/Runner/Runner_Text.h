// Owned texts in memory-manager blocks: stable addresses for names that tables hand out.
#pragma once

#include "Files/Base/StringHelpers.h"
#include "Platform/MemoryManager.h"

using MemText = MemPtr<char>;

// A copy of the text; null stays null.
inline MemText Text_Copy(const char* text) {
    return MemText(StringDuplicate(text));
}
