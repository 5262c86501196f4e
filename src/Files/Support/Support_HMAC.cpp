#include <cstring>

#include "Files/Support/Support_Digest.h"

namespace {
constexpr size_t kBlock = 64;

// SHA-1 of the padded key xor the pad byte, followed by the message.
void Pass(const uint8_t key[kBlock], uint8_t pad, const void* message, size_t count, uint8_t out[20]) {
    uint8_t padded[kBlock];
    for (size_t i = 0; i < kBlock; ++i)
        padded[i] = key[i] ^ pad;
    SHA1Context context;
    SHA1_Reset(context);
    SHA1_Input(context, padded, kBlock);
    SHA1_Input(context, message, count);
    SHA1_Result(context);
    SHA1_Bytes(context, out);
}
} // namespace

void HMAC_SHA1(const void* key, size_t keyCount, const void* message, size_t messageCount, uint8_t code[20]) {
    uint8_t block[kBlock] = {};
    if (keyCount > kBlock) {
        SHA1Context context;
        SHA1_Reset(context);
        SHA1_Input(context, key, keyCount);
        SHA1_Result(context);
        SHA1_Bytes(context, block);
    } else if (keyCount > 0) {
        std::memcpy(block, key, keyCount);
    }
    uint8_t inner[20];
    Pass(block, 0x36, message, messageCount, inner);
    Pass(block, 0x5C, inner, sizeof inner, code);
}
