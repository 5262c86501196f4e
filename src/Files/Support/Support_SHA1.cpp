// SHA-1 as FIPS 180-1 gives it, with the context's computed and corrupted rules.
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "Files/Support/Support_Digest.h"
#include "Files/Support/Support_DigestBlocks.h"
#include "Files/Support/Support_LittleEndian.h"

namespace {
uint32_t LoadBigEndian(const uint8_t* p) {
    return __builtin_bswap32(LittleEndian_Load<uint32_t>(p));
}

// Round i of the 80: the five working words take their roles in turn, so that no word moves; role j
// in round i is word (j - i) mod 5. The message schedule runs in a ring of sixteen words.
template <int i>
inline void Round(uint32_t (&v)[5], uint32_t (&w)[16]) {
    // Example: in round 0, e is v[4] and receives the new value; in round 1, v[4] is a, v[0] is b
    // and v[1], just rotated, is c.
    uint32_t& a = v[(5 - i % 5) % 5];
    uint32_t& b = v[(6 - i % 5) % 5];
    uint32_t& c = v[(7 - i % 5) % 5];
    uint32_t& d = v[(8 - i % 5) % 5];
    uint32_t& e = v[(9 - i % 5) % 5];
    // The slot being replaced still holds the word from sixteen rounds ago. Round 16 builds w[0]
    // from w[13], w[8], w[2] and the old w[0].
    if constexpr (i >= 16)
        w[i & 15] = std::rotl(w[(i - 3) & 15] ^ w[(i - 8) & 15] ^ w[(i - 14) & 15] ^ w[i & 15], 1);
    uint32_t f;
    uint32_t k;
    if constexpr (i < 20) {
        // Takes the bit of c where b is 1 and the bit of d where b is 0.
        f = d ^ (b & (c ^ d));
        k = 0x5A827999;
    } else if constexpr (i < 40) {
        f = b ^ c ^ d;
        k = 0x6ED9EBA1;
    } else if constexpr (i < 60) {
        // Majority of b, c and d. Where b & c has a bit, b ^ c has none, so the two terms never
        // overlap and the sum cannot carry.
        f = (b & c) + (d & (b ^ c));
        k = 0x8F1BBCDC;
    } else {
        f = b ^ c ^ d;
        k = 0xCA62C1D6;
    }
    e += std::rotl(a, 5) + f + w[i & 15] + k;
    b = std::rotl(b, 30);
}

// The comma fold runs strictly from left to right, so the rounds execute in order although they
// are expanded at compile time.
template <int... i>
inline void Rounds(uint32_t (&v)[5], uint32_t (&w)[16], std::integer_sequence<int, i...>) {
    (Round<i>(v, w), ...);
}

void Compress(uint32_t digest[5], const uint8_t* block) {
    uint32_t w[16];
    for (int t = 0; t < 16; ++t)
        w[t] = LoadBigEndian(block + 4 * t);
    uint32_t v[5] = {digest[0], digest[1], digest[2], digest[3], digest[4]};
    Rounds(v, w, std::make_integer_sequence<int, 80>{});
    // 80 is a multiple of 5, so after the last round each word is back in its first role and v[t]
    // belongs to digest[t].
    for (int t = 0; t < 5; ++t)
        digest[t] += v[t];
}

// Adds count bytes to the bit length; how many of them fit before it would pass 2^64 - 1 bits.
size_t AddLength(SHA1Context& context, size_t count) {
    const uint64_t length = (uint64_t{context.lengthHigh} << 32) | context.lengthLow;
    // Counted in whole bytes: from length 0 there is room for 2^61 - 1 bytes, and at 2^64 - 8 bits
    // the remaining 7 bits give room for none.
    const uint64_t room = (UINT64_MAX - length) / 8;
    const size_t taken = count > room ? static_cast<size_t>(room) : count;
    const uint64_t added = length + uint64_t{taken} * 8;
    context.lengthLow = static_cast<uint32_t>(added);
    context.lengthHigh = static_cast<uint32_t>(added >> 32);
    // The bytes that fit are still hashed, but the mark makes SHA1_Result fail from then on.
    if (taken < count) context.corrupted = true;
    return taken;
}
} // namespace

void SHA1_Reset(SHA1Context& context) {
    context = {};
    // Input must not come before this, since Compress adds each block onto whatever the digest
    // already holds.
    std::copy_n(kDigestStartWords, 5, context.digest);
}

void SHA1_ProcessBlock(SHA1Context& context) {
    Compress(context.digest, context.block);
    context.blockIndex = 0;
}

void SHA1_Input(SHA1Context& context, const void* bytes, size_t count) {
    // Tested before the state, so an empty input after the result has been computed does not mark
    // the context corrupted.
    if (count == 0) return;
    if (context.computed || context.corrupted) {
        context.corrupted = true;
        return;
    }
    count = AddLength(context, count);
    context.blockIndex = static_cast<int32_t>(Digest_FeedBlocks(
        context.block, static_cast<size_t>(context.blockIndex), static_cast<const uint8_t*>(bytes), count,
        [&context](const uint8_t* block) { Compress(context.digest, block); }));
}

void SHA1_PadMessage(SHA1Context& context) {
    // Needs blockIndex below 64. With 55 bytes waiting the marker makes 56 and the length still
    // fits in this block; with 56 it makes 57, so this block is zero-filled and compressed, and
    // the length goes into a second one.
    context.block[context.blockIndex++] = 0x80;
    if (context.blockIndex > 56) {
        std::memset(context.block + context.blockIndex, 0, 64 - context.blockIndex);
        SHA1_ProcessBlock(context);
    }
    std::memset(context.block + context.blockIndex, 0, 56 - context.blockIndex);
    // The length is stored big-endian with the high word first; the swaps assume a little-endian
    // host.
    const uint32_t words[2] = {__builtin_bswap32(context.lengthHigh), __builtin_bswap32(context.lengthLow)};
    std::memcpy(context.block + 56, words, sizeof words);
    SHA1_ProcessBlock(context);
}

bool SHA1_Result(SHA1Context& context) {
    if (context.corrupted) return false;
    // Padding alters the digest, so it runs once; later calls return true and leave the finished
    // digest alone. The block is wiped so that the end of the message does not linger in the
    // context.
    if (!context.computed) {
        SHA1_PadMessage(context);
        std::memset(context.block, 0, sizeof context.block);
        context.lengthLow = 0;
        context.lengthHigh = 0;
        context.computed = true;
    }
    return true;
}
