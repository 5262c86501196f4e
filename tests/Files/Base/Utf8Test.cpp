// The one set of UTF-8 rules: the lead byte decides the length, continuation bytes are not checked,
// and a text's terminating 0 is never stepped over.
#include <gtest/gtest.h>

#include <string>

#include "Files/Base/Utf8.h"

namespace {

struct DecodeCase {
    const char* text;
    uint16_t code;
    size_t length; // bytes taken
};

TEST(Utf8, DecodingTakesTheLengthTheLeadByteGives) {
    const DecodeCase cases[] = {
        {"A", 'A', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x07D8, 3}, // a four-byte form reads as three; its last byte is next
        {"\x80"
         "A",
         0x0001, 2},                 // a stray continuation byte leads two bytes
        {"\xA0\x80\x80", 0x0000, 3}, // leads from 0xA0 to 0xBF take three
        {"\xE2\x82", 0x2080, 2},     // cut short by the end: the missing byte reads 0
        {"\xC3", 0x00C0, 1},
        {"", 0, 0},
    };
    for (const DecodeCase& c : cases) {
        const char* p = c.text;
        EXPECT_EQ(Utf8_DecodeChar(p), c.code) << c.text;
        EXPECT_EQ(static_cast<size_t>(p - c.text), c.length) << c.text;
    }
}

TEST(Utf8, EncodingWritesTheLowSixteenBitsInOneToThreeBytes) {
    const std::pair<uint32_t, std::string> cases[] = {
        {'A', "A"},
        {0x7FF, "\xDF\xBF"},
        {0xE9, "\xC3\xA9"},
        {0x20AC, "\xE2\x82\xAC"},
        {0x1F600, "\xEF\x98\x80"},
    };
    for (const auto& [code, bytes] : cases) {
        char out[4] = {};
        char* end = out;
        Utf8_EncodeChar(end, code);
        EXPECT_EQ(std::string(out, end), bytes) << code;
        const char* p = out;
        EXPECT_EQ(Utf8_DecodeChar(p), code & 0xFFFF) << "round trip of " << code;
    }
}

} // namespace
