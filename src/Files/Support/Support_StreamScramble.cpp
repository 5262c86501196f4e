// The byte substitution of stored texts.
#include <algorithm>
#include <utility>

#include "Files/Support/Support_Stream.h"

void CStream_BuildSubstitution(int seed, uint8_t forward[256], uint8_t inverse[256]) {
    // A xorshift generator started from 0 yields 0 forever, hence the substitute.
    uint32_t state = seed ? static_cast<uint32_t>(seed) : 0x9E3779B9u;
    // The shifts, their order and the unsigned type fix the sequence; changing any of them makes
    // texts already scrambled unreadable.
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int i = 0; i < 256; ++i)
        forward[i] = static_cast<uint8_t>(i);
    for (int i = 255; i > 0; --i)
        std::swap(forward[i], forward[next() % static_cast<uint32_t>(i + 1)]);
    // If forward[65] is 200, inverse[200] becomes 65.
    for (int i = 0; i < 256; ++i)
        inverse[forward[i]] = static_cast<uint8_t>(i);
}

void CStream::Unscramble(int seed, int start, int length) {
    uint8_t forward[256];
    uint8_t inverse[256];
    CStream_BuildSubstitution(seed, forward, inverse);
    const int64_t from = std::clamp<int64_t>(start, 0, size_);
    // The sum is 64-bit so that it cannot overflow. Start -5 with length 10 covers bytes 0 to 4;
    // start 90 with length 20 in a block of 100 stops at 100.
    const int64_t to = length <= 0 ? size_ : std::clamp<int64_t>(int64_t{start} + length, from, size_);
    for (int64_t i = from; i < to; ++i)
        data_[i] = inverse[data_[i]];
}
