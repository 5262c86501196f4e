/*
 * Checks the MD5 and SHA-1 code against published vectors and against libcrypto. Each digest runs
 * through a context that is set up, fed any number of times, finished and then turned into hex
 * text, and the small helpers wrap that sequence for whole messages. Comparing the text forms lets
 * one comparison serve both algorithms. The last test covers what a SHA-1 context does once it is
 * finished or its length counter overflows.
 */
#include "Files/Support/Support_Digest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Md5Text(const void* bytes, size_t count) {
    MD5Context context;
    MD5_Init(context);
    MD5_Update(context, bytes, count);
    MD5_Final(context);
    char text[kMD5TextSize];
    MD5_HexText(context, text);
    return text;
}

std::string Sha1Text(const void* bytes, size_t count) {
    SHA1Context context;
    SHA1_Reset(context);
    SHA1_Input(context, bytes, count);
    // SHA1_Result reports failure for a corrupted context, so it is checked before the text is
    // used.
    EXPECT_TRUE(SHA1_Result(context));
    char text[kSHA1TextSize];
    SHA1_HexText(context, text);
    return text;
}

// libcrypto's digest of the bytes, in the same text form.
std::string Oracle(const EVP_MD* kind, const std::vector<uint8_t>& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &size, kind, nullptr), 1);
    // Two hex digits for each byte of the longest digest, and one place for the NUL.
    char text[2 * EVP_MAX_MD_SIZE + 1];
    Digest_HexText(digest, size, text);
    return text;
}

TEST(Digest, StandardVectors) {
    const std::string million(1000000, 'a');
    const std::pair<std::string, const char*> md5[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : md5)
        EXPECT_EQ(Md5Text(text.data(), text.size()), digest) << text;
    // The second message is 56 bytes long. With the 0x80 byte there is no room left in its block
    // for the 8-byte length, so padding spills into a second block.
    const std::pair<std::string, const char*> sha1[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const auto& [text, digest] : sha1)
        EXPECT_EQ(Sha1Text(text.data(), text.size()), digest) << text.substr(0, 20);
}

// Every length from 0 to 300 (the 55, 56 and 64-byte padding edges among them), whole and in random
// pieces, against libcrypto.
TEST(Digest, AgreesWithLibcryptoWholeAndInPieces) {
    std::mt19937 random(102);
    for (size_t size = 0; size <= 300; ++size) {
        std::vector<uint8_t> bytes(size);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        const std::string md5 = Oracle(EVP_md5(), bytes);
        const std::string sha1 = Oracle(EVP_sha1(), bytes);
        ASSERT_EQ(Md5Text(bytes.data(), size), md5) << size;
        ASSERT_EQ(Sha1Text(bytes.data(), size), sha1) << size;

        MD5Context m;
        SHA1Context s;
        MD5_Init(m);
        SHA1_Reset(s);
        for (size_t at = 0; at < size;) {
            // Pieces run from 0 to 69 bytes, so some are empty, some leave a block partly filled
            // and some are longer than a 64-byte block. The minimum keeps the last one inside the
            // data.
            const size_t piece = std::min<size_t>(random() % 70, size - at);
            MD5_Update(m, bytes.data() + at, piece);
            SHA1_Input(s, bytes.data() + at, piece);
            at += piece;
        }
        MD5_Final(m);
        ASSERT_TRUE(SHA1_Result(s));
        // Sized for the 40 digits of SHA-1, which also leaves room for the 32 of MD5.
        char text[kSHA1TextSize];
        MD5_HexText(m, text);
        EXPECT_EQ(text, md5) << "in pieces, " << size;
        SHA1_HexText(s, text);
        EXPECT_EQ(text, sha1) << "in pieces, " << size;
    }
}

TEST(Digest, InputAfterTheResultCorruptsTheContextAndKeepsTheDigest) {
    SHA1Context context;
    SHA1_Reset(context);
    SHA1_Input(context, "abc", 3);
    SHA1_Input(context, "ignored", 0); // a count of 0 does nothing
    ASSERT_TRUE(SHA1_Result(context));
    ASSERT_TRUE(SHA1_Result(context)) << "a second result keeps the digest";
    char text[kSHA1TextSize];
    SHA1_HexText(context, text);
    EXPECT_STREQ(text, "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Input after the result marks the context as corrupted. From then on SHA1_Result returns
    // false, but the digest already computed can still be read as text.
    SHA1_Input(context, "d", 1);
    EXPECT_TRUE(context.corrupted);
    EXPECT_FALSE(SHA1_Result(context));
    SHA1_HexText(context, text);
    EXPECT_STREQ(text, "a9993e364706816aba3e25717850c26c9cd0d89d");

    // The reset has to clear the corrupted mark too, since the next input is expected to succeed.
    SHA1_Reset(context);
    context.lengthLow = 0xFFFFFFF0u; // room for one more byte below 2^64 bits
    context.lengthHigh = 0xFFFFFFFFu;
    SHA1_Input(context, "a", 1);
    EXPECT_FALSE(context.corrupted);
    // The first byte took the low word from 0xFFFFFFF0 to 0xFFFFFFF8. Another 8 bits carry out of
    // both words and bring the length to 0.
    SHA1_Input(context, "b", 1);
    EXPECT_TRUE(context.corrupted) << "the length wrapped";
    EXPECT_FALSE(SHA1_Result(context));
}

} // namespace
