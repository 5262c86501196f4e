/*
 * Mixes the bytes into the hash in blocks of four, then adds the one to three left over and the
 * length, and scrambles the result. The overload for texts measures its argument and passes it on.
 */
#include "Files/Base/StringHash.h"

#include <bit>
#include <cstring>

namespace {
constexpr uint32_t kC1 = 0xCC9E2D51;
constexpr uint32_t kC2 = 0x1B873593;

uint32_t MixBlock(uint32_t k) {
    return std::rotl(k * kC1, 15) * kC2;
}

// Zero stays zero, which is why an empty text hashes to 0.
uint32_t Finalise(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85EBCA6B;
    h ^= h >> 13;
    h *= 0xC2B2AE35;
    h ^= h >> 16;
    return h;
}
} // namespace

uint32_t StringHash(const void* bytes, size_t length) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    const size_t blocks = length / 4;
    uint32_t h = 0;
    for (size_t i = 0; i < blocks; ++i) {
        // Blocks are read little-endian, whatever the host.
        const unsigned char* b = data + i * 4;
        const uint32_t k = b[0] | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        h = std::rotl(h ^ MixBlock(k), 13) * 5 + 0xE6546B64;
    }
    const unsigned char* tail = data + blocks * 4;
    uint32_t k = 0;
    // The cases fall through to gather the leftover bytes, lowest first: 7 bytes make one block
    // and a tail of three, starting at case 3.
    switch (length & 3) {
    case 3:
        k ^= uint32_t(tail[2]) << 16;
        [[fallthrough]];
    case 2:
        k ^= uint32_t(tail[1]) << 8;
        [[fallthrough]];
    case 1:
        k ^= tail[0];
        h ^= MixBlock(k);
    }
    return Finalise(h ^ static_cast<uint32_t>(length));
}

uint32_t StringHash(const char* text) {
    return text ? StringHash(text, std::strlen(text)) : 0;
}
