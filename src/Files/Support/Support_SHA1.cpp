// SHA-1 as FIPS 180-1 gives it, with the context's computed and corrupted rules.
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Files/Support/Support_Digest.h"
#include "Files/Support/Support_DigestBlocks.h"
#include "Files/Support/Support_LittleEndian.h"

namespace {
uint32_t LoadBigEndian(const uint8_t* p) {
    return __builtin_bswap32(LittleEndian_Load<uint32_t>(p));
}

constexpr uint32_t kRoundConstants[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

// The message schedule with the round constants added: wk[t] = W[t] + K[t / 20].
#if defined(__SSE2__)
template <int n>
__m128i RotateLeft(__m128i x) {
    return _mm_or_si128(_mm_slli_epi32(x, n), _mm_srli_epi32(x, 32 - n));
}

// Four words at a time. W[t + 3] needs W[t] of the same four: it is left out of lane 3 first, then
// added as rotl1(W[t]) = rotl2 of lane 0 before its rotation.
void Schedule(const uint8_t* block, uint32_t wk[80]) {
    alignas(16) uint32_t w[16];
    for (int t = 0; t < 16; ++t)
        w[t] = LoadBigEndian(block + 4 * t);
    __m128i v0 = _mm_load_si128(reinterpret_cast<const __m128i*>(w));
    __m128i v1 = _mm_load_si128(reinterpret_cast<const __m128i*>(w + 4));
    __m128i v2 = _mm_load_si128(reinterpret_cast<const __m128i*>(w + 8));
    __m128i v3 = _mm_load_si128(reinterpret_cast<const __m128i*>(w + 12));
    const __m128i k0 = _mm_set1_epi32(static_cast<int>(kRoundConstants[0]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(wk), _mm_add_epi32(v0, k0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(wk + 4), _mm_add_epi32(v1, k0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(wk + 8), _mm_add_epi32(v2, k0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(wk + 12), _mm_add_epi32(v3, k0));
    for (int t = 16; t < 80; t += 4) {
        const __m128i minus14 =
            _mm_castpd_si128(_mm_shuffle_pd(_mm_castsi128_pd(v0), _mm_castsi128_pd(v1), 1));
        const __m128i minus3 = _mm_srli_si128(v3, 4);
        const __m128i x = _mm_xor_si128(_mm_xor_si128(v0, minus14), _mm_xor_si128(v2, minus3));
        const __m128i next = _mm_xor_si128(RotateLeft<1>(x), RotateLeft<2>(_mm_slli_si128(x, 12)));
        v0 = v1;
        v1 = v2;
        v2 = v3;
        v3 = next;
        const __m128i k = _mm_set1_epi32(static_cast<int>(kRoundConstants[t / 20]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(wk + t), _mm_add_epi32(next, k));
    }
}
#else
void Schedule(const uint8_t* block, uint32_t wk[80]) {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = LoadBigEndian(block + 4 * t);
    for (int t = 16; t < 80; ++t)
        w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    for (int t = 0; t < 80; ++t)
        wk[t] = w[t] + kRoundConstants[t / 20];
}
#endif

// Round i of the 80: the five working words take their roles in turn, so that no word moves; role j
// in round i is word (j - i) mod 5.
template <int i>
inline void Round(uint32_t (&v)[5], const uint32_t (&wk)[80]) {
    uint32_t& a = v[(5 - i % 5) % 5];
    uint32_t& b = v[(6 - i % 5) % 5];
    uint32_t& c = v[(7 - i % 5) % 5];
    uint32_t& d = v[(8 - i % 5) % 5];
    uint32_t& e = v[(9 - i % 5) % 5];
    uint32_t f;
    if constexpr (i < 20)
        f = d ^ (b & (c ^ d));
    else if constexpr (i < 40 || i >= 60)
        f = b ^ c ^ d;
    else
        f = (b & c) + (d & (b ^ c));
    e += std::rotl(a, 5) + f + wk[i];
    b = std::rotl(b, 30);
}

template <int... i>
inline void Rounds(uint32_t (&v)[5], const uint32_t (&wk)[80], std::integer_sequence<int, i...>) {
    (Round<i>(v, wk), ...);
}

void Compress(uint32_t digest[5], const uint8_t* block) {
    uint32_t wk[80];
    Schedule(block, wk);
    uint32_t v[5] = {digest[0], digest[1], digest[2], digest[3], digest[4]};
    Rounds(v, wk, std::make_integer_sequence<int, 80>{});
    for (int t = 0; t < 5; ++t)
        digest[t] += v[t];
}

// Adds count bytes to the bit length; how many of them fit before it would pass 2^64 - 1 bits.
size_t AddLength(SHA1Context& context, size_t count) {
    const uint64_t length = (uint64_t{context.lengthHigh} << 32) | context.lengthLow;
    const uint64_t room = (UINT64_MAX - length) / 8;
    const size_t taken = count > room ? static_cast<size_t>(room) : count;
    const uint64_t added = length + uint64_t{taken} * 8;
    context.lengthLow = static_cast<uint32_t>(added);
    context.lengthHigh = static_cast<uint32_t>(added >> 32);
    if (taken < count) context.corrupted = true;
    return taken;
}
} // namespace

void SHA1_Reset(SHA1Context& context) {
    context = {};
    std::copy_n(kDigestStartWords, 5, context.digest);
}

void SHA1_ProcessBlock(SHA1Context& context) {
    Compress(context.digest, context.block);
    context.blockIndex = 0;
}

void SHA1_Input(SHA1Context& context, const void* bytes, size_t count) {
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
    context.block[context.blockIndex++] = 0x80;
    if (context.blockIndex > 56) {
        std::memset(context.block + context.blockIndex, 0, 64 - context.blockIndex);
        SHA1_ProcessBlock(context);
    }
    std::memset(context.block + context.blockIndex, 0, 56 - context.blockIndex);
    const uint32_t words[2] = {__builtin_bswap32(context.lengthHigh), __builtin_bswap32(context.lengthLow)};
    std::memcpy(context.block + 56, words, sizeof words);
    SHA1_ProcessBlock(context);
}

bool SHA1_Result(SHA1Context& context) {
    if (context.corrupted) return false;
    if (!context.computed) {
        SHA1_PadMessage(context);
        std::memset(context.block, 0, sizeof context.block);
        context.lengthLow = 0;
        context.lengthHigh = 0;
        context.computed = true;
    }
    return true;
}
