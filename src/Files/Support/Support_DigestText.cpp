/*
 * Turns finished digests into bytes and hex text; the SHA-1 path goes through SHA1_Bytes first, as
 * its digest is kept in words and not bytes.
 */
#include "Files/Support/Support_Digest.h"

void Digest_HexText(const uint8_t* bytes, size_t count, char* text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (size_t i = 0; i < count; ++i) {
        // High digit first: 0xA7 gives "a7".
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 15];
    }
    text[2 * count] = '\0';
}

void MD5_HexText(const MD5Context& context, char text[kMD5TextSize]) {
    Digest_HexText(context.digest, sizeof context.digest, text);
}

// Shifting by 24, 16, 8, 0 makes the order independent of the host's.
void SHA1_Bytes(const SHA1Context& context, uint8_t bytes[20]) {
    for (int w = 0; w < 5; ++w)
        for (int b = 0; b < 4; ++b)
            bytes[4 * w + b] = static_cast<uint8_t>(context.digest[w] >> (24 - 8 * b));
}

void SHA1_HexText(const SHA1Context& context, char text[kSHA1TextSize]) {
    uint8_t bytes[20];
    SHA1_Bytes(context, bytes);
    Digest_HexText(bytes, sizeof bytes, text);
}
