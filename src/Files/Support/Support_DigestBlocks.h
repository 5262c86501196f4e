// What MD5 and SHA-1 share: their first four starting words (SHA-1 adds a fifth) and the feeding of
// input through a 64-byte block.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr uint32_t kDigestStartWords[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

// Feeds the bytes through a block that holds `held` bytes already: each block that fills, and
// each whole block of the input (straight from it), goes to compress. Returns the bytes held after.
template <typename Compress>
size_t Digest_FeedBlocks(uint8_t (&block)[64], size_t held, const uint8_t* in, size_t count,
                         Compress compress) {
    if (count == 0) return held;
    if (held) {
        const size_t taken = std::min(count, 64 - held);
        std::memcpy(block + held, in, taken);
        in += taken;
        count -= taken;
        held += taken;
        if (held < 64) return held;
        compress(block);
    }
    for (; count >= 64; in += 64, count -= 64)
        compress(in);
    if (count) std::memcpy(block, in, count);
    return count;
}
