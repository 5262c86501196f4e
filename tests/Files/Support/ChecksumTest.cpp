/*
 * Checks the CRC-32 and Base64 helpers against fixed vectors and against independent
 * implementations, zlib's crc32 and the base64 command. Random input comes from generators with
 * fixed seeds, so a failure repeats on the next run. The Base64 functions write into buffers the
 * caller provides, so Encode and Decode wrap them and prefill the buffer with '#', which shows how
 * far the output reached.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_CRC32.h"
#include "support/TempFolder.h"

namespace {

std::vector<uint8_t> RandomBytes(std::mt19937& random, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

TEST(CRC32, IsTheComplementOfTheStandardCrc) {
    CRC32_InitTable();
    // The standard CRC of "abc" is 0x352441C2, and its complement is 0xCADBBE3D. Empty and null
    // input have the standard CRC 0, hence 0xFFFFFFFF.
    EXPECT_EQ(CRC32_String("abc"), 0xCADBBE3Du);
    EXPECT_EQ(CRC32_String(""), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_String(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_Compute("", 0), 0xFFFFFFFFu);
    std::mt19937 random(15);
    for (size_t size : {1, 7, 8, 9, 16, 31, 64, 65, 300, 4099, 1 << 20}) {
        const std::vector<uint8_t> bytes = RandomBytes(random, size);
        const uint32_t standard = static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(size)));
        EXPECT_EQ(CRC32_Compute(bytes.data(), size), ~standard) << size;
        const size_t cut = size / 3;
        // The uncomplemented result is the running state itself, so it can be passed on as the
        // start of the next piece. For size 1 the cut is 0 and the first piece is empty.
        EXPECT_EQ(CRC32_Update(bytes.data() + cut, size - cut, CRC32_Compute(bytes.data(), cut)), ~standard)
            << "in two pieces, " << size;
    }
}

std::string Encode(const std::string& bytes) {
    std::string text(Base64_EncodedSize(bytes.size()), '#');
    Base64_Encode(bytes.data(), bytes.size(), text.data());
    // Going through c_str() ends the text at the NUL that Base64_Encode has to write; without it
    // the '#' fill would show up in the comparison.
    return text.c_str();
}

TEST(Base64, EncodesWithPadding) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFB\xFF", "+/8="},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(Encode(bytes), text) << bytes;
}

// What Base64_Decode stores in a buffer of the given size, and whether the terminating NUL follows.
struct Decoded {
    std::string bytes;
    bool terminated;
};
// Works for a size up to 64, the real length of the buffer, and for expected bytes that hold no
// '#' and do not end in NUL.
Decoded Decode(const char* text, int size, bool terminate) {
    std::string out(64, '#');
    Base64_Decode(text, size, out.data(), terminate);
    const size_t end = out.find('#');
    std::string stored = out.substr(0, end);
    // A lone NUL gives empty bytes with terminated true, while an untouched buffer gives empty
    // bytes with terminated false.
    const bool terminated = !stored.empty() && stored.back() == '\0';
    if (terminated) stored.pop_back();
    return {stored, terminated};
}

TEST(Base64, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
    struct Case {
        const char* text;
        int size;
        bool terminate;
        const char* bytes;
        bool terminated;
    };
    const Case cases[] = {
        {"Zm9vYmFy", 64, true, "foobar", true}, {"Zm9vYmFy", 64, false, "foobar", false},
        {"Zm9v YmFy", 64, true, "foo", true},  // a blank ends it
        {"Zm9v\nYmFy", 64, true, "foo", true}, // so does a line break
        {"Zm9vYg==", 64, true, "foob", true},  // and the padding
        {"Zm9vY", 64, true, "foo", true},      // a lone last character gives nothing
        {"Zm9vYm", 64, true, "foob", true},     {"Zm9vYmF", 64, true, "fooba", true},
        {"Zm9vYmFy", 4, true, "foo", false}, // at most size - 1 bytes, no room for the NUL
        {"Zm9vYmFy", 5, true, "foob", false},   {"Zm9vYmFy", 1, true, "", false},
        {"Zm9vYmFy", 0, true, "", false},       {"", 64, true, "", true},
        {nullptr, 64, true, "", true},
    };
    for (const Case& c : cases) {
        // The null case needs its own label, because a std::string must not be built from a null
        // pointer.
        SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " size " + std::to_string(c.size));
        const Decoded out = Decode(c.text, c.size, c.terminate);
        EXPECT_EQ(out.bytes, c.bytes);
        EXPECT_EQ(out.terminated, c.terminated);
    }
}

TEST(Base64, AgreesWithCoreutilsAndRoundTrips) {
    std::mt19937 random(64);
    // 3001 is 3 * 1000 + 1, so the last group holds one byte and the text ends in two padding
    // characters.
    const std::vector<uint8_t> bytes = RandomBytes(random, 3001);
    const tarn::test::TempFolder folder;
    const std::string path = folder.Write("bytes.bin", std::string(bytes.begin(), bytes.end()));
    // -w0 turns off line wrapping; Encode produces one unbroken line.
    FILE* pipe = popen(("base64 -w0 '" + path + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string expected;
    char chunk[4096];
    while (const size_t n = fread(chunk, 1, sizeof chunk, pipe))
        expected.append(chunk, n);
    ASSERT_EQ(pclose(pipe), 0);
    const std::string text = Encode(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(text, expected);
    // One byte more than the data, because decoding stores at most size - 1 bytes even when no NUL
    // is asked for. The spare byte is dropped before the comparison.
    std::vector<uint8_t> back(bytes.size() + 1);
    Base64_Decode(text.c_str(), static_cast<int>(back.size()), back.data(), false);
    back.pop_back();
    EXPECT_EQ(back, bytes);
}

} // namespace
