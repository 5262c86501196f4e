// The scrambling of the skeleton and atlas texts stored in a game data file's sprite records: each
// byte is XORed with a running key that starts at kScrambleKey and steps as key x 5 + 0x3B (mod 256,
// so it runs through all 256 values before it repeats). XOR makes one function both scramble and
// restore. Header-only: the data-file builder, which links no runner code, writes with it too.
#pragma once

#include <cstddef>
#include <cstdint>

namespace spine {

inline constexpr uint8_t kScrambleKey = 0xA7;

inline void Scramble(uint8_t* bytes, size_t length) {
    uint8_t key = kScrambleKey;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] ^= key;
        key = static_cast<uint8_t>(key * 5 + 0x3B);
    }
}

} // namespace spine
