// Owned texts in memory-manager blocks: stable addresses for names that tables hand out.
#pragma once

#include <memory>

#include "Files/Base/StringHelpers.h"
#include "Platform/MemoryManager.h"

struct MemTextDeleter {
    void operator()(char* p) const { MemFree(p); }
};
using MemText = std::unique_ptr<char, MemTextDeleter>;

// A copy of the text; null stays null.
inline MemText Text_Copy(const char* text) {
    return MemText(StringDuplicate(text));
}
