// Owned texts in memory-manager blocks: stable addresses for names that tables hand out.
#pragma once

#include <cstring>
#include <memory>

#include "Platform/MemoryManager.h"

struct MemTextDeleter {
    void operator()(char* p) const { MemFree(p); }
};
using MemText = std::unique_ptr<char, MemTextDeleter>;

// A copy of the text; null stays null.
inline MemText Text_Copy(const char* text) {
    if (!text) return nullptr;
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(MEM_ALLOC(length + 1, false));
    if (!copy) MemoryManager_OutOfMemory(length + 1);
    std::memcpy(copy, text, length + 1);
    return MemText(copy);
}
