// MD5 as RFC 1321 gives it.
#include <algorithm>
#include <bit>
#include <cstring>

#include "Files/Support/Support_Digest.h"
#include "Files/Support/Support_DigestBlocks.h"
#include "Files/Support/Support_LittleEndian.h"

namespace {
// Bitwise choice: where a bit of x is 1 the result takes y's bit, elsewhere z's. With x = 10, y =
// 11 and z = 00 in binary, y ^ z is 11, the mask leaves 10, and the result is 10.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) {
    return z ^ (x & (y ^ z));
}
// The same kind of choice with z as the selector: a 1 bit takes x, a 0 bit takes y.
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) {
    return y ^ (z & (x ^ y));
}
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) {
    return x ^ y ^ z;
}
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) {
    return y ^ (x | ~z);
}

// Only a is written. The additions rely on unsigned wrap-around modulo 2^32.
template <uint32_t (*Round)(uint32_t, uint32_t, uint32_t), int Shift>
inline void Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t word, uint32_t constant) {
    a = b + std::rotl(a + Round(b, c, d) + word + constant, Shift);
}

// The two words hold one 64-bit count, low word first, so a carry must cross them: 0xFFFFFFF8 bits
// plus one byte gives low 0 and high 1.
void AddBits(MD5Context& context, size_t count) {
    const uint64_t bits = ((uint64_t{context.bits[1]} << 32) | context.bits[0]) + (uint64_t{count} << 3);
    context.bits[0] = static_cast<uint32_t>(bits);
    context.bits[1] = static_cast<uint32_t>(bits >> 32);
}

// Loading through a byte copy lets the block start at any address.
void TransformBytes(const uint8_t* block, uint32_t state[4]) {
    uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = LittleEndian_Load<uint32_t>(block + 4 * i);
    MD5_Transform(words, state);
}
} // namespace

// Needed before the first update and before a context is reused: the bit count cleared here also
// tells how full the block is.
void MD5_Init(MD5Context& context) {
    context = {};
    std::copy_n(kDigestStartWords, 4, context.state);
}

void MD5_Update(MD5Context& context, const void* bytes, size_t count) {
    // Must be read before AddBits counts the new bytes. After 70 bytes the count is 560 bits, and
    // 70 & 63 leaves 6 held.
    const size_t held = (context.bits[0] >> 3) & 63;
    AddBits(context, count);
    Digest_FeedBlocks(context.block, held, static_cast<const uint8_t*>(bytes), count,
                      [&context](const uint8_t* block) { TransformBytes(block, context.state); });
}

void MD5_Final(MD5Context& context) {
    static constexpr uint8_t kPadding[64] = {0x80};
    uint8_t length[8];
    // The length is saved before padding, because the updates below add their own bytes to the
    // count.
    LittleEndian_Store(length, context.bits[0]);
    LittleEndian_Store(length + 4, context.bits[1]);
    const size_t held = (context.bits[0] >> 3) & 63;
    // Fills up to byte 56 of a block, with at least one byte each time: 3 held needs 53, while 56
    // held needs 64 and runs into another block.
    MD5_Update(context, kPadding, held < 56 ? 56 - held : 120 - held);
    // These eight bytes bring the block to exactly 64, so nothing is left over when the state is
    // read.
    MD5_Update(context, length, sizeof length);
    for (int i = 0; i < 4; ++i)
        LittleEndian_Store(context.digest + 4 * i, context.state[i]);
}

void MD5_Transform(const uint32_t x[16], uint32_t state[4]) {
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    // Instead of moving values between variables, the calls rotate the argument order, so each
    // four write a, d, c and b in turn.
    Step<F, 7>(a, b, c, d, x[0], 0xd76aa478);
    Step<F, 12>(d, a, b, c, x[1], 0xe8c7b756);
    Step<F, 17>(c, d, a, b, x[2], 0x242070db);
    Step<F, 22>(b, c, d, a, x[3], 0xc1bdceee);
    Step<F, 7>(a, b, c, d, x[4], 0xf57c0faf);
    Step<F, 12>(d, a, b, c, x[5], 0x4787c62a);
    Step<F, 17>(c, d, a, b, x[6], 0xa8304613);
    Step<F, 22>(b, c, d, a, x[7], 0xfd469501);
    Step<F, 7>(a, b, c, d, x[8], 0x698098d8);
    Step<F, 12>(d, a, b, c, x[9], 0x8b44f7af);
    Step<F, 17>(c, d, a, b, x[10], 0xffff5bb1);
    Step<F, 22>(b, c, d, a, x[11], 0x895cd7be);
    Step<F, 7>(a, b, c, d, x[12], 0x6b901122);
    Step<F, 12>(d, a, b, c, x[13], 0xfd987193);
    Step<F, 17>(c, d, a, b, x[14], 0xa679438e);
    Step<F, 22>(b, c, d, a, x[15], 0x49b40821);

    // Word indexes now advance by 5 modulo 16: 1, 6, 11, 0.
    Step<G, 5>(a, b, c, d, x[1], 0xf61e2562);
    Step<G, 9>(d, a, b, c, x[6], 0xc040b340);
    Step<G, 14>(c, d, a, b, x[11], 0x265e5a51);
    Step<G, 20>(b, c, d, a, x[0], 0xe9b6c7aa);
    Step<G, 5>(a, b, c, d, x[5], 0xd62f105d);
    Step<G, 9>(d, a, b, c, x[10], 0x02441453);
    Step<G, 14>(c, d, a, b, x[15], 0xd8a1e681);
    Step<G, 20>(b, c, d, a, x[4], 0xe7d3fbc8);
    Step<G, 5>(a, b, c, d, x[9], 0x21e1cde6);
    Step<G, 9>(d, a, b, c, x[14], 0xc33707d6);
    Step<G, 14>(c, d, a, b, x[3], 0xf4d50d87);
    Step<G, 20>(b, c, d, a, x[8], 0x455a14ed);
    Step<G, 5>(a, b, c, d, x[13], 0xa9e3e905);
    Step<G, 9>(d, a, b, c, x[2], 0xfcefa3f8);
    Step<G, 14>(c, d, a, b, x[7], 0x676f02d9);
    Step<G, 20>(b, c, d, a, x[12], 0x8d2a4c8a);

    // Here they advance by 3 from 5: 5, 8, 11, 14, 1.
    Step<H, 4>(a, b, c, d, x[5], 0xfffa3942);
    Step<H, 11>(d, a, b, c, x[8], 0x8771f681);
    Step<H, 16>(c, d, a, b, x[11], 0x6d9d6122);
    Step<H, 23>(b, c, d, a, x[14], 0xfde5380c);
    Step<H, 4>(a, b, c, d, x[1], 0xa4beea44);
    Step<H, 11>(d, a, b, c, x[4], 0x4bdecfa9);
    Step<H, 16>(c, d, a, b, x[7], 0xf6bb4b60);
    Step<H, 23>(b, c, d, a, x[10], 0xbebfbc70);
    Step<H, 4>(a, b, c, d, x[13], 0x289b7ec6);
    Step<H, 11>(d, a, b, c, x[0], 0xeaa127fa);
    Step<H, 16>(c, d, a, b, x[3], 0xd4ef3085);
    Step<H, 23>(b, c, d, a, x[6], 0x04881d05);
    Step<H, 4>(a, b, c, d, x[9], 0xd9d4d039);
    Step<H, 11>(d, a, b, c, x[12], 0xe6db99e5);
    Step<H, 16>(c, d, a, b, x[15], 0x1fa27cf8);
    Step<H, 23>(b, c, d, a, x[2], 0xc4ac5665);

    // Here they advance by 7 from 0: 0, 7, 14, 5.
    Step<I, 6>(a, b, c, d, x[0], 0xf4292244);
    Step<I, 10>(d, a, b, c, x[7], 0x432aff97);
    Step<I, 15>(c, d, a, b, x[14], 0xab9423a7);
    Step<I, 21>(b, c, d, a, x[5], 0xfc93a039);
    Step<I, 6>(a, b, c, d, x[12], 0x655b59c3);
    Step<I, 10>(d, a, b, c, x[3], 0x8f0ccc92);
    Step<I, 15>(c, d, a, b, x[10], 0xffeff47d);
    Step<I, 21>(b, c, d, a, x[1], 0x85845dd1);
    Step<I, 6>(a, b, c, d, x[8], 0x6fa87e4f);
    Step<I, 10>(d, a, b, c, x[15], 0xfe2ce6e0);
    Step<I, 15>(c, d, a, b, x[6], 0xa3014314);
    Step<I, 21>(b, c, d, a, x[13], 0x4e0811a1);
    Step<I, 6>(a, b, c, d, x[4], 0xf7537e82);
    Step<I, 10>(d, a, b, c, x[11], 0xbd3af235);
    Step<I, 15>(c, d, a, b, x[2], 0x2ad7d2bb);
    Step<I, 21>(b, c, d, a, x[9], 0xeb86d391);

    // Adding to the incoming state, not replacing it, chains this block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// A count of 0 still hashes one block, made of 56 padding bytes and the 8 length bytes.
void MD5_Digest(const void* bytes, size_t count, uint8_t digest[16]) {
    MD5Context context;
    MD5_Init(context);
    MD5_Update(context, bytes, count);
    MD5_Final(context);
    std::memcpy(digest, context.digest, sizeof context.digest);
}
