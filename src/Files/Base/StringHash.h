// The text hash of every text-keyed hash map, and the text comparison that goes with it.
#pragma once

#include <cstddef>
#include <cstdint>

// MurmurHash3 (x86, 32-bit) of the bytes, seed 0.
uint32_t StringHash(const void* bytes, size_t length);
// The hash of a NUL-terminated text's bytes without the NUL; null hashes like the empty text (0).
uint32_t StringHash(const char* text);
// True when both texts are byte for byte equal; null equals only null. Inline: every text-keyed
// lookup ends in it.
inline bool TextEquals(const char* a, const char* b) {
    if (a == b) return true;
    return a && b && __builtin_strcmp(a, b) == 0;
}
