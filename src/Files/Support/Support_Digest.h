// MD5 (RFC 1321) and SHA-1 (FIPS 180-1) for the buffers' digests and the digest builtins, and the
// one text form both digests are shown in: lower-case hex, two digits per byte in digest order.
#pragma once

#include <cstddef>
#include <cstdint>

struct MD5Context {
    uint32_t bits[2]; // message length in bits, low word first
    uint32_t state[4];
    uint8_t block[64];  // input waiting for a whole block
    uint8_t digest[16]; // filled by MD5_Final
};

void MD5_Init(MD5Context& context);
void MD5_Update(MD5Context& context, const void* bytes, size_t count);
// Pads the message with its bit length and fills the digest.
void MD5_Final(MD5Context& context);
// The 16-byte digest of the bytes in one call.
void MD5_Digest(const void* bytes, size_t count, uint8_t digest[16]);
// The block function over sixteen little-endian words.
void MD5_Transform(const uint32_t words[16], uint32_t state[4]);

struct SHA1Context {
    uint32_t digest[5];
    uint32_t lengthLow; // message length in bits
    uint32_t lengthHigh;
    uint8_t block[64];
    int32_t blockIndex;
    bool computed;  // SHA1_Result has padded the message
    bool corrupted; // input after the result, or a length past 2^64 - 1 bits
};

void SHA1_Reset(SHA1Context& context);
// Nothing for a count of 0. On a context that gave its result or is corrupted it only sets the
// corrupted flag; a length that wraps sets it too and the rest of the input is ignored.
void SHA1_Input(SHA1Context& context, const void* bytes, size_t count);
// False for a corrupted context; otherwise pads the message the first time (later calls keep the
// digest) and answers true.
bool SHA1_Result(SHA1Context& context);
void SHA1_PadMessage(SHA1Context& context);
void SHA1_ProcessBlock(SHA1Context& context);

constexpr size_t kMD5TextSize = 33;  // 32 digits and the NUL
constexpr size_t kSHA1TextSize = 41; // 40 digits and the NUL
// Two lower-case hex digits per byte, then a NUL.
void Digest_HexText(const uint8_t* bytes, size_t count, char* text);
void MD5_HexText(const MD5Context& context, char text[kMD5TextSize]);
// The five words in order, each most significant byte first.
void SHA1_HexText(const SHA1Context& context, char text[kSHA1TextSize]);
// The result's 20 bytes, each word most significant byte first.
void SHA1_Bytes(const SHA1Context& context, uint8_t bytes[20]);

// HMAC (RFC 2104) over SHA-1: the 20-byte code of the message under the key.
void HMAC_SHA1(const void* key, size_t keyCount, const void* message, size_t messageCount, uint8_t code[20]);
